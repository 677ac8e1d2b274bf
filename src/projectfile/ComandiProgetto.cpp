#include "projectfile/ComandiProgetto.h"

#include "core/Avvio.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/Notifiche.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/Scrittura.h"
#include "projectfile/ScritturaQuirela.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace caldavia {

namespace {

const QString SenzaNome = QStringLiteral("(senza nome)");

void ricordaCartellaSalvataggio(const QString& percorso)
{
    ScriviImpostazione(Impostazioni(), QStringLiteral("Settings"), QStringLiteral("SaveQRLDir"), CartellaDelFile(percorso));
}

// What the writer is handed by the commands: the windows and the state.
ContestoSalvataggio contestoSalvataggio() { return {Finestre(), Stato()}; }

bool esportazioneQuirela(const QString& percorso)
{
    return QFileInfo(percorso).suffix().compare(QLatin1String("qrl"), Qt::CaseInsensitive) == 0;
}

// The project's name with the extension "qrl" in place of its own.
QString nomeEsportazione(const Progetto& p)
{
    if (p.NomeProgetto == SenzaNome || p.NomeProgetto.isEmpty())
        return QStringLiteral("*.qrl");
    const QFileInfo info(p.NomeProgetto);
    return (info.suffix().isEmpty() ? info.fileName() : info.completeBaseName()) + QStringLiteral(".qrl");
}

} // namespace

QStringList FiltriSalvaProgetto()
{
    return {QStringLiteral("Progetto Caldavia 6 (*.fvn)"), QStringLiteral("Progetto Caldavia 6 con grafici (*.fvn)"),
            QStringLiteral("File XML (*.xml)"), QStringLiteral("Tutti (*.*)")};
}

bool menu_salva_Click(DocumentoProgetto& documento)
{
    Progetto& p = documento.Aperto();
    // A project without a file of its own is saved through Save As (the
    // Save entry is disabled then, but a caller may still get here).
    if (p.ProgettoMaiSalvato)
        return SalvaProgettoConNome(documento) == EsitoSalvataggio::Salvato;
    p.ProgettoModificato = true;
    return SalvaProgettoXML(documento, p.PercorsoProgetto, contestoSalvataggio(), false, false);
}

EsitoSalvataggio SalvaProgettoConNome(DocumentoProgetto& documento)
{
    Progetto& p = documento.Aperto();
    CambiaCartellaLavoro(Impostazioni());
    RichiestaDialogoFile richiesta;
    richiesta.salva = true;
    richiesta.titolo = QStringLiteral("Salva progetto");
    richiesta.filtri = FiltriSalvaProgetto();
    richiesta.filtro = 1;
    richiesta.nomeFile = QStringLiteral("*.fvn");
    richiesta.estensionePredefinita = QStringLiteral("fvn");
    CambiaCartellaCorrente(Impostazioni().SaveQRLDir);
    if (p.NomeProgetto != SenzaNome)
        richiesta.nomeFile = p.NomeProgetto;
    richiesta.cartellaIniziale = Impostazioni().SaveQRLDir;

    Stato().SalvataggioConNomeEseguito = false;
    const std::optional<SceltaDialogoFile> scelta = MostraDialogoFile({Stato(), Finestre(), documento.Aperto()}, richiesta);
    if (!scelta)
        return EsitoSalvataggio::Annullato;

    const QString percorso = scelta->percorso;
    const bool xmlSemplice = scelta->filtro == 3;
    if (!SalvaProgettoXML(documento, percorso, contestoSalvataggio(), scelta->filtro == 2, xmlSemplice))
        return EsitoSalvataggio::Fallito;
    ricordaCartellaSalvataggio(percorso);
    if (xmlSemplice)
        return EsitoSalvataggio::Esportato;

    p.PercorsoProgetto = percorso;
    p.ProgettoModificato = false;
    p.ProgettoMaiSalvato = false;
    Comandi().Voce(QStringLiteral("menu_salva")).ImpostaAbilitata(true);
    Stato().SalvataggioConNomeEseguito = true;
    p.NomeProgetto = QFileInfo(percorso).fileName();
    if (Finestre().AggiornaTitoli)
        Finestre().AggiornaTitoli();
    return EsitoSalvataggio::Salvato;
}

bool ConfermaAbbandonoProgetto(DocumentoProgetto& documento)
{
    Progetto& p = documento.Aperto();
    if (!p.ProgettoModificato)
        return true;
    switch (DomandaSalvataggio(DomandaSalvaProgetto(p))) {
    case RispostaMessaggio::Si:
        if (p.ProgettoMaiSalvato)
            return SalvaProgettoConNome(documento) == EsitoSalvataggio::Salvato;
        return menu_salva_Click(documento);
    case RispostaMessaggio::No:
        return true;
    default:
        return false;
    }
}

void menu_nuovo_Click(DocumentoProgetto& documento)
{
    if (!ConfermaAbbandonoProgetto(documento))
        return;
    sbStatusBar().ImpostaTesto(1, QStringLiteral("Inizializzazione progetto in corso..."));
    Puntatore::Clessidra();
    QCoreApplication::processEvents();
    // The new project opens in the project window: made and shown first (it
    // is not there when no project was open), then refilled by the reset.
    if (Finestre().MostraEditor)
        Finestre().MostraEditor();
    NuovoProgetto(documento);
    AbilitaMenuProgetto(Comandi());
    RipristinaPuntatore(sbStatusBar());
    documento.Aperto().PercorsoProgetto = SenzaNome;
}

void mnuFileOpen_Click(DocumentoProgetto& documento)
{
    if (Finestre().FileStatusPiantaAttiva && Finestre().FileStatusPiantaAttiva() == 2)
        documento.Aperto().ProgettoModificato = true;
    if (!ConfermaAbbandonoProgetto(documento))
        return;
    ApriProgetto(documento);
}

void mnuFileMRU_Click(DocumentoProgetto& documento, int indice)
{
    if (indice < 1 || indice > 6)
        return;
    const QString percorso = Impostazioni().FileRecenti[size_t(indice)];
    if (percorso.isEmpty())
        return;
    QFile file(percorso);
    if (QFileInfo(percorso).isDir() || !file.open(QIODevice::ReadOnly)) {
        MessaggioInformazione(QStringLiteral("File non trovato."));
        if (!QFileInfo::exists(percorso))
            RimuoviFileRecente(Comandi(), Impostazioni(), Stato(), indice);
        return;
    }
    file.close();
    if (!ConfermaAbbandonoProgetto(documento))
        return;
    Stato().AperturaProgettoQuirela = esportazioneQuirela(percorso);
    CaricaProgetto(documento, percorso);
    Stato().AperturaProgettoQuirela = false;
}

void mnuFileExportQuirela_Click(DocumentoProgetto& documento)
{
    CambiaCartellaCorrente(Impostazioni().SaveQRLDir);
    RichiestaDialogoFile richiesta;
    richiesta.salva = true;
    richiesta.titolo = QStringLiteral("Esportazione archivio Quirela");
    richiesta.filtri = {QStringLiteral("Progetto Quirela Professional 6 (*.qrl)"), QStringLiteral("Tutti (*.*)")};
    richiesta.filtro = 1;
    richiesta.nomeFile = nomeEsportazione(documento.Aperto());
    richiesta.estensionePredefinita = QStringLiteral("qrl");
    richiesta.cartellaIniziale = Impostazioni().SaveQRLDir;
    const std::optional<SceltaDialogoFile> scelta = MostraDialogoFile({Stato(), Finestre(), documento.Aperto()}, richiesta);
    if (!scelta)
        return;
    if (EsportaProgettoQuirela(documento.Aperto(), scelta->percorso, contestoSalvataggio()))
        ricordaCartellaSalvataggio(scelta->percorso);
}

void PulsanteSalva_Click(DocumentoProgetto& documento)
{
    Progetto& p = documento.Aperto();
    if (p.NomeProgetto != SenzaNome && !p.ProgettoMaiSalvato)
        menu_salva_Click(documento);
    else
        SalvaProgettoConNome(documento);
}

void RegistraComandiProgetto(RegistroComandi& comandi, DocumentoProgetto& documento)
{
    ServiziAvvio& s = Servizi();
    s.SalvaProgetto = [&documento] { menu_salva_Click(documento); };
    s.SalvaProgettoConNome = [&documento] { SalvaProgettoConNome(documento); };
    s.CaricaProgetto = [&documento](const QString& percorso) {
        return CodiceApertura(CaricaProgetto(documento, percorso));
    };

    const QString origine = QStringLiteral("progetto");
    comandi.Ritira(origine);
    comandi.Registra(QStringLiteral("menu_nuovo"), [&documento] { menu_nuovo_Click(documento); }, origine);
    comandi.Registra(QStringLiteral("mnuFileOpen"), [&documento] { mnuFileOpen_Click(documento); }, origine);
    comandi.Registra(QStringLiteral("menu_salva"), [&documento] { menu_salva_Click(documento); }, origine);
    comandi.Registra(QStringLiteral("menu_salvan"), [&documento] { SalvaProgettoConNome(documento); }, origine);
    comandi.Registra(QStringLiteral("mnuFileExportQuirela"), [&documento] { mnuFileExportQuirela_Click(documento); },
                     origine);
    for (int k = 1; k <= 6; ++k)
        comandi.Registra(NomeVoceMRU(k), [&documento, k] { mnuFileMRU_Click(documento, k); }, origine);

    // The recent-file entries follow the settings once they are read.
    static bool agganciato = false;
    if (!agganciato) {
        agganciato = true;
        QObject::connect(&AvvisiDelleImpostazioni(), &AvvisiImpostazioni::lette, &AvvisiDelleImpostazioni(),
                         [] { AggiornaMenuFileRecenti(Comandi(), Impostazioni(), Stato()); });
    }
}

} // namespace caldavia
