#pragma once
// What the sections of the calculation report share: the paragraph styles,
// the key/value table and the number text.
#include "core/ProgettoModello.h"
#include "platform/DocumentoReport.h"
#include "reports/Stampa.h"

#include <QImage>
#include <QString>
#include <utility>
#include <vector>

namespace caldavia {

// Line spacing 100 %, report font, bold, at the size given; centred unless
// told otherwise.
void TitoloRelazione(DocumentoStampa stampa, const QString& testo, double punti,
                     AllineamentoReport allineamento = AllineamentoReport::Centro);
// Bold, left, 12 points.
void IntestazioneSezione(DocumentoStampa stampa, const QString& testo);
// A two-column body table with a 3000-twip label column; the picture row
// last, when there is a picture.
void TabellaChiaveValore(DocumentoStampa stampa, const std::vector<std::pair<QString, QString>>& righe,
                         const QString& etichettaImmagine = QString(), const QImage& immagine = QImage());
QString Num(double valore, const char* maschera);
// The lines of the pipes section: label and value, those that apply.
std::vector<std::pair<QString, QString>> RigheTubazioni(const DatiGenerali& g);

// Powers: thousands grouped, the minus sign kept, zero as "-"; heat
// transfer coefficients: two decimals, the sign kept, zero as "-".
inline constexpr const char* MascheraPotenza = "###,###,###,###,##0;-###,###,###,###,##0;\\-";
inline constexpr const char* MascheraCoefficiente = "##########0.00;-##########0.00;\\-";

} // namespace caldavia
