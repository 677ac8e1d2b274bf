#include "exports/ComandiEsportazioni.h"

#include "core/ComandiFile.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "exports/Cened.h"
#include "exports/Sace.h"
#include "exports/Sicee.h"
#include "exports/Sicilia.h"

#include <functional>

namespace caldavia {

namespace {

// The save dialog of the three XML exports, in the remembered folders,
// proposing the project's name with "xml" for its last three characters.
void esportazioneXml(const QString& titolo, const std::function<EsitoEsportazioneRegionale(const QString&)>& scrittore)
{
    CambiaCartellaLavoro();
    RichiestaDialogoFile richiesta;
    richiesta.salva = true;
    richiesta.titolo = titolo;
    richiesta.filtri = {QStringLiteral("File XML (*.xml)"), QStringLiteral("Tutti (*.*)")};
    richiesta.filtro = 1;
    richiesta.nomeFile = QStringLiteral("*.xml");
    if (!Impostazioni().SaveQRLDir.isEmpty())
        CambiaCartellaCorrente(Impostazioni().SaveQRLDir);
    const QString& nome = ProgettoCorrente().NomeProgetto;
    if (nome != QLatin1String("(senza nome)"))
        richiesta.nomeFile = nome.left(nome.size() - 3) + QStringLiteral("xml");
    richiesta.cartellaIniziale = Impostazioni().SaveQRLDir;
    const std::optional<SceltaDialogoFile> scelta = MostraDialogoFile(richiesta);
    if (!scelta)
        return;
    MostraEsitoEsportazione(scrittore(scelta->percorso));
}

} // namespace

void MostraEsitoEsportazione(const EsitoEsportazioneRegionale& esito)
{
    if (esito.messaggio.isEmpty())
        return;
    const IconaMessaggio icona = esito.icona == IconaMessaggio::Nessuna ? IconaMessaggio::Esclamazione : esito.icona;
    MostraMessaggio(esito.messaggio, icona, PulsantiMessaggio::Ok, RispostaMessaggio::Ok);
}

void mnuToolsExportCened_Click() { esportazioneXml(QStringLiteral("Esporta file per Cened+"), EsportaXMLCened); }
void mnuToolsExportSACE_Click() { esportazioneXml(QStringLiteral("Esporta file per SACE"), EsportaXMLSACE); }
void mnuToolsExportSICEE_Click() { esportazioneXml(QStringLiteral("Esporta file per SICEE"), EsportaXMLSICEE); }

void menuSiciliaExportExcel_Click()
{
    RichiestaDialogoFile richiesta;
    richiesta.salva = true;
    richiesta.titolo = QStringLiteral("Esporta dati in formato Excel");
    richiesta.filtri = {QStringLiteral("File Excel (*.xls)"), QStringLiteral("Tutti (*.*)")};
    richiesta.filtro = 1;
    richiesta.estensionePredefinita = QStringLiteral("xls");
    const std::optional<SceltaDialogoFile> scelta = MostraDialogoFile(richiesta);
    if (!scelta)
        return;
    MostraEsitoEsportazione(EsportaExcelSicilia(scelta->percorso));
}

bool EseguiComandoEsportazione(const QString& nome)
{
    const std::pair<const char*, void (*)()> comandi[] = {
        {"mnuToolsExportCened", mnuToolsExportCened_Click},
        {"mnuToolsExportSACE", mnuToolsExportSACE_Click},
        {"mnuToolsExportSICEE", mnuToolsExportSICEE_Click},
        {"menuSiciliaExportExcel", menuSiciliaExportExcel_Click},
    };
    for (const auto& [voce, comando] : comandi)
        if (nome == QLatin1String(voce)) {
            comando();
            return true;
        }
    return false;
}

} // namespace caldavia
