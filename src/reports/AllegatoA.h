#pragma once
// The energy qualification certificate, form "Allegato A" of D.Lgs. 311/06
// ("Attestato di qualificazione energetica"): the form with its numbered
// fields (1) to (32) filled from the project, its results of the last
// calculation and the designer's settings, the technical standards and the
// signature; then, on a new page, the compilation notes.
#include "core/Progetto.h"
#include "reports/Stampa.h"

#include <QDate>
#include <QString>

namespace caldavia {

struct ImpostazioniUtente;

// The whole certificate at the cursor of the open report document (the
// engine starts it and ends it); place and date of dataStampa in the
// signature when the settings' StampaData is 1.
void StampaAllegatoA(DocumentoStampa stampa, const Progetto& p, const ImpostazioniUtente& impostazioni,
                     const QDate& dataStampa);

// The table text of the twelve technical standards: "400|=" + (W − 400) +
// "¶", then one row a standard, a bullet in the narrow column; W is the
// printable width given (LarghezzaStampabile).
QString ElencoNorme(int32_t larghezzaStampabile);

// The texts of fields (14) and (16) by their codes; "" for a code outside
// its list. The terminals come from the first list when the
// height band is 1, from the second otherwise.
QString TestoTerminaleErogazione(int16_t tipoAltezzaInterna, int16_t terminale);
QString TestoRegolazione(int16_t tipo);
QString TestoCaratteristicheRegolatore(int16_t caratteristiche);

} // namespace caldavia
