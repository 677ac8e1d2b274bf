/*
 * Runs the project's file commands: new, open, recent files, save, save as and the Quirela export.
 * New, open and recent files first pass through ConfermaAbbandonoProgetto, which may itself save
 * and which stops the command unless the open project can be dropped. Saving goes straight to the
 * project's own file when it has one and through the Save As dialog otherwise, with
 * ProgettoMaiSalvato telling the two apart. RegistraComandiProgetto ties these functions to the
 * command registry and the start-up services, and the document and the instances behind the
 * context must outlive those handlers.
 */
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

// Placeholder compared with NomeProgetto to recognise an unnamed project, so the text stored there
// has to match it exactly.
const QString SenzaNome = QStringLiteral("(senza nome)");

// Saves remember their folder under SaveQRLDir, apart from the OpenQRLDir that ApriProgetto keeps
// for openings.
void ricordaCartellaSalvataggio(ImpostazioniUtente& impostazioni, const QString& percorso)
{
    ScriviImpostazione(impostazioni, QStringLiteral("Settings"), QStringLiteral("SaveQRLDir"), CartellaDelFile(percorso));
}

bool esportazioneQuirela(const QString& percorso)
{
    // Only the part after the last dot counts, in any case: "casa.QRL" matches, "casa.qrl.fvn"
    // does not.
    return QFileInfo(percorso).suffix().compare(QLatin1String("qrl"), Qt::CaseInsensitive) == 0;
}

// The project's name with the extension "qrl" in place of its own.
QString nomeEsportazione(const Progetto& p)
{
    // An unnamed project offers the pattern instead of a file name.
    if (p.NomeProgetto == SenzaNome || p.NomeProgetto.isEmpty())
        return QStringLiteral("*.qrl");
    const QFileInfo info(p.NomeProgetto);
    // Only the last extension is replaced: "casa.v2.fvn" gives "casa.v2.qrl", and "casa" gives
    // "casa.qrl".
    return (info.suffix().isEmpty() ? info.fileName() : info.completeBaseName()) + QStringLiteral(".qrl");
}

} // namespace

ContestoApertura ContestoComandiProgetto::Apertura() const
{
    // The members are filled by position, so this order has to follow the declaration of
    // ContestoApertura.
    return {impostazioni, stato, comandi, barra, finestre};
}

ContestoSalvataggio ContestoComandiProgetto::Salvataggio() const
{
    return {impostazioni, stato, comandi, barra, finestre, servizi};
}

QStringList FiltriSalvaProgetto()
{
    // SalvaProgettoConNome tests the chosen filter by its place here, counted from 1: 2 writes the
    // charts and 3 a plain XML file, while 1 and 4 write the ordinary project. Moving an entry
    // means changing those tests too.
    return {QStringLiteral("Progetto Caldavia 6 (*.fvn)"), QStringLiteral("Progetto Caldavia 6 con grafici (*.fvn)"),
            QStringLiteral("File XML (*.xml)"), QStringLiteral("Tutti (*.*)")};
}

bool menu_salva_Click(DocumentoProgetto& documento, const ContestoComandiProgetto& contesto)
{
    Progetto& p = documento.Aperto();
    // A project without a file of its own is saved through Save As (the
    // Save entry is disabled then, but a caller may still get here).
    if (p.ProgettoMaiSalvato)
        return SalvaProgettoConNome(documento, contesto) == EsitoSalvataggio::Salvato;
    p.ProgettoModificato = true;
    // The last two arguments ask for charts and for plain XML, as in Save As. Both are false here,
    // so a project saved with charts through Save As is written without them by a later plain
    // save.
    return SalvaProgettoXML(documento, p.PercorsoProgetto, contesto.Salvataggio(), false, false);
}

EsitoSalvataggio SalvaProgettoConNome(DocumentoProgetto& documento, const ContestoComandiProgetto& contesto)
{
    Progetto& p = documento.Aperto();
    ImpostazioniUtente& impostazioni = contesto.impostazioni;
    StatoApplicazione& stato = contesto.stato;
    CambiaCartellaLavoro(impostazioni);
    RichiestaDialogoFile richiesta;
    richiesta.salva = true;
    richiesta.titolo = QStringLiteral("Salva progetto");
    richiesta.filtri = FiltriSalvaProgetto();
    richiesta.filtro = 1;
    richiesta.nomeFile = QStringLiteral("*.fvn");
    richiesta.estensionePredefinita = QStringLiteral("fvn");
    CambiaCartellaCorrente(impostazioni.SaveQRLDir);
    // A named project offers its own name in place of the pattern.
    if (p.NomeProgetto != SenzaNome)
        richiesta.nomeFile = p.NomeProgetto;
    richiesta.cartellaIniziale = impostazioni.SaveQRLDir;

    // Cleared before the dialog, so that a cancelled or failed save, or an XML export, leaves it
    // false; it turns true only once the project has its new file.
    stato.SalvataggioConNomeEseguito = false;
    const std::optional<SceltaDialogoFile> scelta =
        MostraDialogoFile({stato, contesto.finestre, documento.Aperto()}, richiesta);
    if (!scelta)
        return EsitoSalvataggio::Annullato;

    const QString percorso = scelta->percorso;
    const bool xmlSemplice = scelta->filtro == 3;
    if (!SalvaProgettoXML(documento, percorso, contesto.Salvataggio(), scelta->filtro == 2, xmlSemplice))
        return EsitoSalvataggio::Fallito;
    ricordaCartellaSalvataggio(impostazioni, percorso);
    // An XML file is an export: the project keeps its path, name and modified state, and only the
    // folder is remembered.
    if (xmlSemplice)
        return EsitoSalvataggio::Esportato;

    // From here the chosen file is the project's own, and a plain save writes to it without
    // asking.
    p.PercorsoProgetto = percorso;
    p.ProgettoModificato = false;
    p.ProgettoMaiSalvato = false;
    contesto.comandi.Voce(QStringLiteral("menu_salva")).ImpostaAbilitata(true);
    stato.SalvataggioConNomeEseguito = true;
    p.NomeProgetto = QFileInfo(percorso).fileName();
    if (contesto.finestre.AggiornaTitoli)
        contesto.finestre.AggiornaTitoli();
    return EsitoSalvataggio::Salvato;
}

// Returns true when the open project may be replaced: it is unmodified, it was saved now, or the
// user declined to save it.
bool ConfermaAbbandonoProgetto(DocumentoProgetto& documento, const ContestoComandiProgetto& contesto)
{
    Progetto& p = documento.Aperto();
    if (!p.ProgettoModificato)
        return true;
    switch (DomandaSalvataggio(DomandaSalvaProgetto(p))) {
    case RispostaMessaggio::Si:
        // Only Salvato lets the caller go on. Cancelling the dialog, a failed save or an export to
        // plain XML all keep the project open.
        if (p.ProgettoMaiSalvato)
            return SalvaProgettoConNome(documento, contesto) == EsitoSalvataggio::Salvato;
        return menu_salva_Click(documento, contesto);
    case RispostaMessaggio::No:
        return true;
    // Any answer other than yes or no, such as cancel, stops the command.
    default:
        return false;
    }
}

void menu_nuovo_Click(DocumentoProgetto& documento, const ContestoComandiProgetto& contesto)
{
    if (!ConfermaAbbandonoProgetto(documento, contesto))
        return;
    contesto.barra.ImpostaTesto(1, QStringLiteral("Inizializzazione progetto in corso..."));
    Puntatore::Clessidra();
    // Lets the status text and the pointer show before the reset holds the event loop.
    QCoreApplication::processEvents();
    // The new project opens in the project window: made and shown first (it
    // is not there when no project was open), then refilled by the reset.
    if (contesto.finestre.MostraEditor)
        contesto.finestre.MostraEditor();
    NuovoProgetto(documento);
    AbilitaMenuProgetto(contesto.comandi);
    RipristinaPuntatore(contesto.barra);
    // Until a save as or an opening stores a real path, this holds the placeholder and not a file.
    documento.Aperto().PercorsoProgetto = SenzaNome;
}

void mnuFileOpen_Click(DocumentoProgetto& documento, const ContestoComandiProgetto& contesto)
{
    // A status of 2 from the active plan counts as a change to the project, so the question below
    // is asked even if nothing else was modified.
    if (contesto.finestre.FileStatusPiantaAttiva && contesto.finestre.FileStatusPiantaAttiva() == 2)
        documento.Aperto().ProgettoModificato = true;
    if (!ConfermaAbbandonoProgetto(documento, contesto))
        return;
    ApriProgetto(documento, contesto.Apertura());
}

void mnuFileMRU_Click(DocumentoProgetto& documento, const ContestoComandiProgetto& contesto, int indice)
{
    // Entries count from 1 to 6 and index FileRecenti directly, without a shift to zero.
    if (indice < 1 || indice > 6)
        return;
    const QString percorso = contesto.impostazioni.FileRecenti[size_t(indice)];
    if (percorso.isEmpty())
        return;
    // The file is tried before the question about saving, so nobody is asked to save for a file
    // that cannot be opened.
    QFile file(percorso);
    if (QFileInfo(percorso).isDir() || !file.open(QIODevice::ReadOnly)) {
        MessaggioInformazione(QStringLiteral("File non trovato."));
        // Only a missing file leaves the list; a folder or a file that exists but cannot be opened
        // keeps its entry.
        if (!QFileInfo::exists(percorso))
            RimuoviFileRecente(contesto.comandi, contesto.impostazioni, contesto.stato, indice);
        return;
    }
    file.close();
    if (!ConfermaAbbandonoProgetto(documento, contesto))
        return;
    // With no dialog filter to go by, the extension decides how the file is read. The flag is
    // cleared after the load so that it does not carry over to the next one.
    contesto.stato.AperturaProgettoQuirela = esportazioneQuirela(percorso);
    CaricaProgetto(documento, percorso, contesto.Apertura());
    contesto.stato.AperturaProgettoQuirela = false;
}

void mnuFileExportQuirela_Click(DocumentoProgetto& documento, const ContestoComandiProgetto& contesto)
{
    CambiaCartellaCorrente(contesto.impostazioni.SaveQRLDir);
    RichiestaDialogoFile richiesta;
    richiesta.salva = true;
    richiesta.titolo = QStringLiteral("Esportazione archivio Quirela");
    richiesta.filtri = {QStringLiteral("Progetto Quirela Professional 6 (*.qrl)"), QStringLiteral("Tutti (*.*)")};
    richiesta.filtro = 1;
    richiesta.nomeFile = nomeEsportazione(documento.Aperto());
    richiesta.estensionePredefinita = QStringLiteral("qrl");
    richiesta.cartellaIniziale = contesto.impostazioni.SaveQRLDir;
    const std::optional<SceltaDialogoFile> scelta =
        MostraDialogoFile({contesto.stato, contesto.finestre, documento.Aperto()}, richiesta);
    if (!scelta)
        return;
    // The export leaves the project's path, name and modified state alone here; only its folder is
    // remembered, and only on success.
    if (EsportaProgettoQuirela(documento.Aperto(), scelta->percorso, contesto.Salvataggio()))
        ricordaCartellaSalvataggio(contesto.impostazioni, scelta->percorso);
}

void PulsanteSalva_Click(DocumentoProgetto& documento, const ContestoComandiProgetto& contesto)
{
    Progetto& p = documento.Aperto();
    if (p.NomeProgetto != SenzaNome && !p.ProgettoMaiSalvato)
        menu_salva_Click(documento, contesto);
    else
        SalvaProgettoConNome(documento, contesto);
}

void RegistraComandiProgetto(DocumentoProgetto& documento, const ContestoComandiProgetto& contesto,
                             ServiziAvvio& avvio)
{
    // The handlers keep their own copy of the context: references to the
    // instances it names.
    avvio.SalvaProgetto = [&documento, contesto] { menu_salva_Click(documento, contesto); };
    avvio.SalvaProgettoConNome = [&documento, contesto] { SalvaProgettoConNome(documento, contesto); };
    // This path loads without asking about unsaved changes and leaves AperturaProgettoQuirela as
    // its caller set it. A refused file returns 0 like an opened one, since its message has been
    // shown; 1 means it could not be read.
    avvio.CaricaProgetto = [&documento, contesto](const QString& percorso) {
        return CodiceApertura(CaricaProgetto(documento, percorso, contesto.Apertura()));
    };

    RegistroComandi& comandi = contesto.comandi;
    const QString origine = QStringLiteral("progetto");
    // Withdrawing this origin first lets the function run again without entries of an earlier
    // registration staying behind.
    comandi.Ritira(origine);
    comandi.Registra(QStringLiteral("menu_nuovo"), [&documento, contesto] { menu_nuovo_Click(documento, contesto); },
                     origine);
    comandi.Registra(QStringLiteral("mnuFileOpen"), [&documento, contesto] { mnuFileOpen_Click(documento, contesto); },
                     origine);
    comandi.Registra(QStringLiteral("menu_salva"), [&documento, contesto] { menu_salva_Click(documento, contesto); },
                     origine);
    comandi.Registra(QStringLiteral("menu_salvan"),
                     [&documento, contesto] { SalvaProgettoConNome(documento, contesto); }, origine);
    comandi.Registra(QStringLiteral("mnuFileExportQuirela"),
                     [&documento, contesto] { mnuFileExportQuirela_Click(documento, contesto); }, origine);
    // Each handler copies k, so every entry keeps its own number after the loop ends.
    for (int k = 1; k <= 6; ++k)
        comandi.Registra(NomeVoceMRU(k), [&documento, contesto, k] { mnuFileMRU_Click(documento, contesto, k); },
                         origine);

    // The recent-file entries follow the settings once they are read (the
    // notices of the start-up services' channel): one connection, that of the
    // last registration, which ends with its registry.
    static QMetaObject::Connection lette;
    // On the first registration the handle is still empty and disconnecting it does nothing.
    QObject::disconnect(lette);
    if (avvio.avvisiImpostazioni)
        lette = QObject::connect(avvio.avvisiImpostazioni, &AvvisiImpostazioni::lette, &comandi.Avvisi(),
                                 [contesto] {
                                     AggiornaMenuFileRecenti(contesto.comandi, contesto.impostazioni, contesto.stato);
                                 });
}

} // namespace caldavia
