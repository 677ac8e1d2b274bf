#pragma once
// The designer's declaration ("Dichiarazione di rispondenza"): the designer
// of the settings declares that the project complies with the decree
// implementing directive 2002/91/CE and with law 10/1991, and lists the laws
// that apply. It reads nothing of the project.
#include "reports/Stampa.h"

#include <QDate>
#include <QString>

namespace caldavia {

struct ImpostazioniUtente;

// The whole declaration at the cursor of the open report document (the
// engine starts it and ends it): the designer's data of the settings, the
// date of dataStampa when the settings' StampaData is 1.
void StampaDichiarazioneRispondenza(DocumentoStampa stampa, const ImpostazioniUtente& impostazioni,
                                    const QDate& dataStampa);

// The table text of the ten laws: "400|=" + (W − 400) + "¶", then one row a
// law, a bullet in the narrow column; W is the printable width given
// (LarghezzaStampabile).
QString ElencoLeggi(int32_t larghezzaStampabile);

} // namespace caldavia
