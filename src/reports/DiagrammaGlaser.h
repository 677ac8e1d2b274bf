#pragma once
// The Glaser diagram page of an opaque structure type ("Diagramma di
// Glaser"): the cross-section of its layers with the saturation and vapour
// pressure lines of its winter profile, its identification, the boundary
// conditions and the table of the profile's points.
//
// Positions on the page are millimetres from the top-left corner of the
// printable area; the shapes are recorded as one vector drawing in twips of
// that frame and placed on the page, the texts go through the document.
#include "core/Impostazioni.h"
#include "core/ProgettoModello.h"
#include "platform/DocumentoReport.h"
#include "reports/Stampa.h"

#include <QLineF>
#include <QPainter>
#include <array>
#include <cstdint>
#include <vector>

namespace caldavia {

// 144·mm/2.54 twips.
double TwipsDaMm(double mm);
// The document's cursor at mm from the left or top margin.
void PosizionaX(DocumentoReport& d, double mm);
void PosizionaY(DocumentoReport& d, double mm);
// On a painter in twips of the printable area: the rectangle between two
// corners with the current pen and brush, the line between two points
// with the current pen.
void RettangoloMm(QPainter& p, double x1, double y1, double x2, double y2);
void FormaMm(QPainter& p, double x1, double y1, double x2, double y2);

struct ProfiloGlaser;

// The lines of the diagram in mm: a pressure p at 115 - 80 (p - pmin) /
// |pmax - pmin| (pmin at 115, pmax at 35; all at 115 when pmax = pmin),
// through the inside air (40 to 46), the inner film (to 50), the layers (of
// the widths given by slot, from 50), the outer film (4) and the outside air
// (6). No lines without a profile; no vapour line without vapour data.
struct LineeDiagrammaGlaser {
    double pmin = 0, pmax = 0;
    std::vector<QLineF> saturazione, vapore;
};
LineeDiagrammaGlaser LineeGlaser(const ProfiloGlaser& profilo, const std::array<double, 11>& larghezze);

// The page, on a page just begun; numero is the type's slot in the catalogue.
void StampaDiagrammaGlaser(DocumentoStampa stampa, const StrutturaEdiliziaTipo& struttura, int16_t numero,
                           const ImpostazioniUtente& impostazioni);

} // namespace caldavia
