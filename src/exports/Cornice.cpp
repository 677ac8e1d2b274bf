/*
 * Runs what the XML exports have in common and turns every outcome into an
 * EsitoEsportazioneRegionale. EsportaDocumentoXml holds a StatoEsportazione for its whole run, has
 * ConfermaERicalcola bring the open project up to date, lets the caller's builder write the root
 * element into a ScrittoreXml in memory, and hands the finished bytes to ScriviFileEsportazione.
 * The file is touched only at that last step, so a refusal before it leaves the disk as it was.
 * AvvisoValoriVuoti gives the exports the text they attach to a successful outcome.
 */
#include "exports/Cornice.h"

#include "calc/Calcolo.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "exports/Configurazione.h"
#include "exports/TestiEsportazione.h"
#include "platform/FileIntero.h"

#include <QCoreApplication>
#include <QDir>
#include <exception>

namespace caldavia {

EsitoEsportazioneRegionale EsitoEsportazioneRegionale::Scritto(const QString& avviso)
{
    // The icon follows the notice: a notice brings the exclamation mark, an empty one no icon, so
    // a caller can pass the result of AvvisoValoriVuoti without testing it.
    return {true, avviso, avviso.isEmpty() ? IconaMessaggio::Nessuna : IconaMessaggio::Esclamazione};
}

EsitoEsportazioneRegionale EsitoEsportazioneRegionale::Rifiutato(const QString& messaggio, IconaMessaggio icona)
{
    return {false, messaggio, icona};
}

// messaggiSospesi_ takes the old flag in the initializer list, before the body sets it, so an
// export started with messages already suspended leaves them suspended at its end.
StatoEsportazione::StatoEsportazione(StatoApplicazione& stato, BarraStato& barra)
    : stato_(stato), barra_(barra), messaggiSospesi_(stato.MessaggiSospesi)
{
    stato_.MessaggiSospesi = true;
    Puntatore::Clessidra();
    MostraAvanzamento(barra_, 25);
    // The pass of events lets the panel be painted before the calculation blocks the thread. It
    // needs an application object, so it is skipped when none exists.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

StatoEsportazione::~StatoEsportazione()
{
    NascondiAvanzamento(barra_);
    Puntatore::Predefinito();
    stato_.MessaggiSospesi = messaggiSospesi_;
}

// A registry without the entry counts as the calculation not being available.
bool CalcoloDisponibile(const RegistroComandi& comandi)
{
    const VoceMenu* calcolo = comandi.TrovaVoce(QStringLiteral("menu_fabbisogno"));
    return calcolo && calcolo->Abilitata();
}

void ConfermaERicalcola(const ContestoEsportazione& contesto)
{
    // The inputs must reach the model before the calculation, or the file would carry results of
    // the old values. The service is optional and is tested before the call.
    if (contesto.finestre.ConfermaInputEditor)
        contesto.finestre.ConfermaInputEditor();
    if (CalcoloDisponibile(contesto.comandi))
        esegui_calcoli(contesto.documento, contesto.impostazioni, contesto.servizi);
}

// Success carries no notice here; the exports add their own afterwards. On failure the message
// joins the path and the cause filled in by ScriviFileIntero.
EsitoEsportazioneRegionale ScriviFileEsportazione(const QString& percorso, const QByteArray& dati)
{
    QString causa;
    if (ScriviFileIntero(percorso, dati, &causa))
        return EsitoEsportazioneRegionale::Scritto();
    return EsitoEsportazioneRegionale::Rifiutato(QStringLiteral("Attenzione! Errore durante il salvataggio di ")
                                                     + QDir::toNativeSeparators(percorso) + QStringLiteral(".\n\n")
                                                     + causa,
                                                 IconaMessaggio::Critica);
}

EsitoEsportazioneRegionale EsportaDocumentoXml(const ContestoEsportazione& contesto, const QString& percorso,
                                               const CostruttoreRadice& radice)
{
    // Declared outside the try block, so its destructor runs after the outcome is built, on the
    // early returns and on the catch path alike.
    StatoEsportazione stato(contesto.stato, contesto.barra);
    Progetto& p = contesto.documento.Aperto();
    try {
        ConfermaERicalcola(contesto);
        // A calculation stopped for the climate data writes no file of zeros.
        if (!p.CalcoloInterrotto.isEmpty())
            return EsitoEsportazioneRegionale::Rifiutato(p.CalcoloInterrotto);

        ScrittoreXml x;
        x.Dichiarazione();
        x.FineRiga();
        const QDate data = AdessoEsportazioni(contesto.ambiente).date();
        const QTime ora = AdessoEsportazioni(contesto.ambiente).time();
        x.Commento(CommentoEsportazione(contesto.stato.EsportazioneQuirela, data, ora));
        x.FineRiga();
        // A message from the builder ends the export here: what it has already put into x is
        // dropped with the writer and percorso is not opened.
        if (const std::optional<QString> errore = radice(p, x))
            return EsitoEsportazioneRegionale::Rifiutato(*errore);
        x.FineRiga();

        MostraAvanzamento(contesto.barra, 75);
        Puntatore::Clessidra();
        EsitoEsportazioneRegionale esito = ScriviFileEsportazione(percorso, x.Prendi());
        // The panel reaches 100 only for a file really written; after a failure it goes from 75
        // straight to being emptied.
        if (esito.scritto)
            MostraAvanzamento(contesto.barra, 100);
        return esito;
    } catch (const std::exception& e) {
        // Exceptions from the commit, the calculation, the builder or the writing end as a
        // refusal, so callers have one kind of failure to handle. what() is read as text in the
        // local 8-bit encoding.
        return EsitoEsportazioneRegionale::Rifiutato(QStringLiteral("Attenzione! Esportazione non riuscita: ")
                                                         + QString::fromLocal8Bit(e.what()),
                                                     IconaMessaggio::Critica);
    }
}

QString AvvisoValoriVuoti(const AmbienteEsportazioni& ambiente, const QStringList& vuoti)
{
    // The empty result is what makes Scritto choose no icon.
    if (vuoti.isEmpty())
        return {};
    return QStringLiteral("Attenzione! Il file è stato scritto, ma questi valori di configurazione sono vuoti: ")
        + vuoti.join(QStringLiteral(", "))
        + QStringLiteral(".\nIl sistema regionale potrebbe rifiutare il file. I valori si impostano nel file\n")
        + QDir::toNativeSeparators(PercorsoConfigurazione(ambiente));
}

} // namespace caldavia
