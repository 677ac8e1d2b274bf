#pragma once
// The contents of the results window's pages, without a window: the grids'
// cells (platform/CelleGriglia.h), the labels, the captions of the tab
// controls and what is shown or enabled. The fills below the window write
// them from the project and its results; the window shows them.
#include "core/RisultatiProgetto.h"
#include "platform/Colori.h"

#include <QString>
#include <QStringList>

namespace caldavia {

inline constexpr int32_t ColoreNero = RGBColore(0, 0, 0);
inline constexpr int32_t ColoreRosso = RGBColore(255, 0, 0);

struct Etichetta {
    QString Caption;
    bool Bold = false;
    int32_t ForeColor = ColoreNero;
    bool Visible = true;
    bool Enabled = true;
};

// Widths of the results window's grids, twips.
inline constexpr int LarghezzaTitoliDispersioni = 1500;
inline constexpr int LarghezzaColonnaRisultati = 1100;
inline constexpr int LarghezzaTitoliMensili = 1700;

class CelleGriglia;

// A notes page: one column as wide as the grid, one row per note (texts 1 to
// numero of the list) on backgrounds alternating between the system colours
// of highlighted text and of button faces; without notes the single row
// "Nessuna".
void RiempiNote(CelleGriglia& griglia, const ListaAvvisi& note, int numero, int larghezzaTwips);
void RiempiNote(CelleGriglia& griglia, const QStringList& note, int larghezzaTwips);

// The notes of the heat-loss page: the warnings of the design heat loss, then
// those of the energy need that the first list does not hold already.
QStringList NoteDispersioni(const RisultatiProgetto& r);

// The month order of the heating season: August to July.
inline constexpr int MesiStagioneRiscaldamento[12] = {8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7};

// The month's name as a column head ("Ottobre").
QString NomeMeseIntestazione(int mese);

} // namespace caldavia
