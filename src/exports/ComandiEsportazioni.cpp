/*
 * Links menu entries to the export writers, which arrive here as plain functions taking a context
 * and a path. The three XML commands share one helper and differ only in title and writer, while
 * the Excel command sets up its own request. In each, control runs from the dialog to the writer
 * and then to the message box, and leaving the dialog without a choice ends the command before its
 * writer runs. No state is kept here between commands, since everything comes from the context.
 */
#include "exports/ComandiEsportazioni.h"

#include "core/Comandi.h"
#include "core/ComandiFile.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "exports/Cened.h"
#include "exports/Sace.h"
#include "exports/Sicee.h"
#include "exports/Sicilia.h"

namespace caldavia {

namespace {

// The save dialog of the three XML exports, in the remembered folders,
// proposing the project's name with "xml" for its last three characters.
void esportazioneXml(const ContestoEsportazione& contesto, const QString& titolo,
                     EsitoEsportazioneRegionale (*scrittore)(const ContestoEsportazione&, const QString&))
{
    const QString& cartella = contesto.impostazioni.SaveQRLDir;
    // The working folder is changed first, so that a remembered export folder, when there is one,
    // has the last word.
    CambiaCartellaLavoro(contesto.impostazioni);
    RichiestaDialogoFile richiesta;
    richiesta.salva = true;
    richiesta.titolo = titolo;
    richiesta.filtri = {QStringLiteral("File XML (*.xml)"), QStringLiteral("Tutti (*.*)")};
    richiesta.filtro = 1;
    richiesta.nomeFile = QStringLiteral("*.xml");
    if (!cartella.isEmpty())
        CambiaCartellaCorrente(cartella);
    const QString& nome = contesto.documento.Aperto().NomeProgetto;
    // A project still without a name keeps the "*.xml" pattern. Otherwise the last three
    // characters are cut, so "Villa.abc" proposes "Villa.xml"; this counts on a three-letter
    // extension.
    if (nome != QLatin1String("(senza nome)"))
        richiesta.nomeFile = nome.left(nome.size() - 3) + QStringLiteral("xml");
    richiesta.cartellaIniziale = cartella;
    const std::optional<SceltaDialogoFile> scelta = MostraDialogoFile({contesto.stato, contesto.finestre, contesto.documento.Aperto()}, richiesta);
    if (!scelta)
        return;
    MostraEsitoEsportazione(scrittore(contesto, scelta->percorso));
}

} // namespace

void MostraEsitoEsportazione(const EsitoEsportazioneRegionale& esito)
{
    if (esito.messaggio.isEmpty())
        return;
    // An outcome that carries a message but no icon is shown with the exclamation mark.
    const IconaMessaggio icona = esito.icona == IconaMessaggio::Nessuna ? IconaMessaggio::Esclamazione : esito.icona;
    MostraMessaggio(esito.messaggio, icona, PulsantiMessaggio::Ok, RispostaMessaggio::Ok);
}

void mnuToolsExportCened_Click(const ContestoEsportazione& contesto)
{
    esportazioneXml(contesto, QStringLiteral("Esporta file per Cened+"), EsportaXMLCened);
}
void mnuToolsExportSACE_Click(const ContestoEsportazione& contesto)
{
    esportazioneXml(contesto, QStringLiteral("Esporta file per SACE"), EsportaXMLSACE);
}
void mnuToolsExportSICEE_Click(const ContestoEsportazione& contesto)
{
    esportazioneXml(contesto, QStringLiteral("Esporta file per SICEE"), EsportaXMLSICEE);
}

void menuSiciliaExportExcel_Click(const ContestoEsportazione& contesto)
{
    // Unlike the XML commands, this one neither changes folder nor proposes a name, and it gives
    // the dialog "xls" as the default extension.
    RichiestaDialogoFile richiesta;
    richiesta.salva = true;
    richiesta.titolo = QStringLiteral("Esporta dati in formato Excel");
    richiesta.filtri = {QStringLiteral("File Excel (*.xls)"), QStringLiteral("Tutti (*.*)")};
    richiesta.filtro = 1;
    richiesta.estensionePredefinita = QStringLiteral("xls");
    const std::optional<SceltaDialogoFile> scelta = MostraDialogoFile({contesto.stato, contesto.finestre, contesto.documento.Aperto()}, richiesta);
    if (!scelta)
        return;
    MostraEsitoEsportazione(EsportaExcelSicilia(contesto, scelta->percorso));
}

void RegistraComandiEsportazione(RegistroComandi& comandi, std::function<ContestoEsportazione()> contesto)
{
    const std::pair<const char*, void (*)(const ContestoEsportazione&)> voci[] = {
        {"mnuToolsExportCened", mnuToolsExportCened_Click},
        {"mnuToolsExportSACE", mnuToolsExportSACE_Click},
        {"mnuToolsExportSICEE", mnuToolsExportSICEE_Click},
        {"menuSiciliaExportExcel", menuSiciliaExportExcel_Click},
    };
    const QString origine = QStringLiteral("esportazioni");
    // Withdrawing by origin must come before the loop, because the new entries are registered
    // under that same origin.
    comandi.Ritira(origine);
    // Each handler holds its own copy of the contesto function and calls it at every click, so the
    // context is never the one of registration time.
    for (const auto& [voce, comando] : voci)
        comandi.Registra(QLatin1String(voce), [contesto, comando = comando] { comando(contesto()); }, origine);
}

} // namespace caldavia
