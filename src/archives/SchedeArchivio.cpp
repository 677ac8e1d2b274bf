/*
 * Decides which tabs an archive window has from its record count, and words the status message for
 * a refused catalogue number. The message is built first as text, and an empty text leaves the
 * status bar alone.
 */
#include "archives/SchedeArchivio.h"

#include "core/BarraStato.h"
#include "core/StatoApplicazione.h"
#include "platform/TestoNumeri.h"

namespace caldavia {

void ImpostaSchedeArchivio(int numeroRecord, SchedeArchivio& schede)
{
    if (numeroRecord == 0) {
        schede.didascalie = QStringLiteral("Elenco");
        schede.schedaVisibile = false;
        schede.posizione.clear();
        // The "Scheda" tab is gone, so the current tab must go back to the list.
        schede.schedaCorrente = 0;
    } else {
        schede.didascalie = QStringLiteral("Elenco|Scheda");
        schede.schedaVisibile = true;
    }
}

QString TestoMessaggioCodiceArchivio(float numero, int motivo, int tipo)
{
    // Each word carries its own spaces: kind 0, number 12 and reason 1 join into "Numero materiale
    // 12 inesistente".
    static const char* tipi[] = {" materiale ", " dati climatici ", " struttura edilizia ", " ponte termico "};
    const QString parola = tipo >= 0 && tipo <= 3 ? QString::fromLatin1(tipi[tipo]) : QString();
    QString ragione;
    if (motivo == 0)
        ragione = QStringLiteral(" non valido");
    else if (motivo == 1)
        ragione = QStringLiteral(" inesistente");
    else
        return {};
    return QStringLiteral("Numero") + parola + TestoFloatBreve(numero).trimmed() + ragione;
}

void MessaggioCodiceArchivio(BarraStato& barra, const StatoApplicazione& stato, float numero, int motivo, int tipo)
{
    const QString t = TestoMessaggioCodiceArchivio(numero, motivo, tipo);
    if (!t.isEmpty())
        MostraMessaggioStato(barra, stato, t);
}

} // namespace caldavia
