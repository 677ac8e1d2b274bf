/*
 * Enters three legal documents in the print catalogue and supplies the text helpers they share.
 * Each registered function reads the project, settings and report date when its document is
 * printed, not when it is registered.
 */
#include "reports/DocumentiLegali.h"

#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "reports/AllegatoA.h"
#include "reports/Catalogo.h"
#include "reports/DichiarazioneRispondenza.h"
#include "reports/Stampa.h"
#include "reports/TargaEnergetica.h"

namespace caldavia {

void RegistraDocumentiLegali(DocumentoProgetto& documento, ImpostazioniUtente& impostazioni,
                             const StatoApplicazione& stato, RegistroComandi& comandi)
{
    // The functions hold references, so the project document, settings, state and registry must
    // outlive the registrations.
    RegistraStampa(DocumentoCatalogo::TargaEnergetica,
                   [&documento, &impostazioni, &stato, &comandi](DocumentoStampa stampa) {
                       StampaTargaEnergetica(stampa, documento.Aperto(), impostazioni, stato.DataStampa, comandi);
                   });
    RegistraStampa(DocumentoCatalogo::DichiarazioneRispondenza, [&impostazioni, &stato](DocumentoStampa stampa) {
        StampaDichiarazioneRispondenza(stampa, impostazioni, stato.DataStampa);
    });
    RegistraStampa(DocumentoCatalogo::AllegatoA, [&documento, &impostazioni, &stato](DocumentoStampa stampa) {
        StampaAllegatoA(stampa, documento.Aperto(), impostazioni, stato.DataStampa);
    });
}

QString ArticoloOrdine(const QString& ordine)
{
    // Capitals only: "Ingegneri" gives "degli", "Geometri" gives "dei".
    static const QString vocali = QStringLiteral("AEIOU");
    return !ordine.isEmpty() && vocali.contains(ordine.front()) ? QStringLiteral("degli") : QStringLiteral("dei");
}

QString DataDocumento(const QDate& data)
{
    if (!data.isValid())
        return {};
    // NomeMese takes a day count from 30 December 1899; 5 March 2009 is 39877.
    const double seriale = double(QDate(1899, 12, 30).daysTo(data));
    return QString::number(data.day()) + u' ' + NomeMese(seriale) + u' '
           + QStringLiteral("%1").arg(data.year(), 4, 10, QLatin1Char('0'));
}

void StampaTabellaTesto(DocumentoStampa stampa, const QString& tabella)
{
    stampa.stato.TabellaStampa = tabella;
    // The first ¶ parts format from rows: "400|=9600¶a)|x¶" gives "400|=9600" and "a)|x¶". Without
    // one, the whole text is the format and no rows follow.
    const qsizetype fine = tabella.indexOf(QChar(0x00B6));
    const QString formato = fine < 0 ? tabella : tabella.left(fine);
    const QString corpo = fine < 0 ? QString() : tabella.mid(fine + 1);
    stampa.documento.AggiungiTabella(formato, QString(), corpo);
}


} // namespace caldavia
