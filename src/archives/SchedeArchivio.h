#pragma once
// Two small services of the archive windows: the pages of a window from its
// record count, and the status message for a catalogue number that is not
// valid or names nothing.
#include <QString>

namespace caldavia {

class BarraStato;
struct StatoApplicazione;

// The tab control, record sheet and position box of an archive window.
struct SchedeArchivio {
    QString didascalie = QStringLiteral("Elenco|Scheda"); // captions, "|" between tabs
    int schedaCorrente = 0;
    bool schedaVisibile = true; // the record sheet (VSViewPort1)
    QString posizione;          // the position box (Text2)
};

// With no records: one tab "Elenco", no sheet, empty position, first tab.
// Otherwise "Elenco|Scheda" and the sheet shown; the current tab is kept.
void ImpostaSchedeArchivio(int numeroRecord, SchedeArchivio& schede);

// "Numero" + kind word + number + reason, as MessaggioCodiceArchivio shows it;
// "" when motivo is neither 0 (" non valido") nor 1 (" inesistente").
// tipo: 0 material, 1 climate data, 2 building structure, 3 thermal bridge.
QString TestoMessaggioCodiceArchivio(float numero, int motivo, int tipo);
// Shows that text in barra (not while the state's messages are suspended).
void MessaggioCodiceArchivio(BarraStato& barra, const StatoApplicazione& stato, float numero, int motivo, int tipo);

} // namespace caldavia
