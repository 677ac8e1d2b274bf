// The File menu's project commands: recent files, Save As and its variants,
// the question before dropping changes, New, the recent-file open, and the
// export for Quirela Professional with the merge of the rooms into zones.
#include "ambiente_prova.h"
#include "dialogo_file_prova.h"
#include "test_scrittura_prova.h"

#include "core/Avvio.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/ComandiFile.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/ComandiProgetto.h"
#include "projectfile/Scrittura.h"
#include "projectfile/ScritturaQuirela.h"
#include "support/contesto_progetto.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// Value the merge test writes into in_uso to make a room, zone or structure count as in use for
// InUso.
const QString S = QStringLiteral("S");

// Reads recent-file slot k from the stored settings, not from Impostazioni() in memory, so a test
// can check both copies. A key that is absent reads as an empty string.
QString Impostazione(int k)
{
    return ApriImpostazioni()->value(QStringLiteral("Settings/Recent%1").arg(k)).toString();
}

// Fixture for the project commands. DialogoFileProva stands in for the file dialog: Scegli and
// Annulla queue the next answer, and richieste records what the command asked for. The commands
// also work on program-wide state (Comandi(), Impostazioni(), Stato(), Servizi()), so SetUp brings
// it to a known start and TearDown with the guards puts it back. Members are destroyed in reverse
// order, so documento_ outlives the guards declared after it.
class ComandiProgettoTest : public ::testing::Test, public DialogoFileProva {
protected:
    // The test's own document, handed to what it tests.
    prova::DocumentoDiProva documento_;
    // The hooks this test replaces, put back when it ends.
    GuardiaValore<ServiziFinestre> finestre_{Finestre()};
    // Has to be built before SetUp registers the commands, because the value it puts back is the
    // one it finds at construction.
    GuardiaValore<ServiziAvvio> servizi_{Servizi()};
    // The program's instances, handed to the commands as app/ hands them.
    const ContestoComandiProgetto contesto_ = ComandiProgettoDelProgramma();
    void SetUp() override
    {
        // A default-constructed QLocale is a copy of the current default, which TearDown needs to
        // restore it.
        localePrecedente_ = QLocale();
        // The C locale fixes the decimal point, so code that formats or parses numbers through the
        // default locale gives the same result on each machine.
        QLocale::setDefault(QLocale::c());
        cartellaPrecedente_ = QDir::currentPath();
        AmbienteNuovo();
        // Impostazione() reads this store, so a slot left by an earlier run would be mistaken for
        // one written by the test.
        ApriImpostazioni()->clear();
        // Connects the menu entries and the core services to this test's document. Tests that go
        // through Comandi().Esegui or Servizi() depend on it.
        RegistraComandiProgetto(documento_, contesto_, Servizi());
        AggiornaMenuFileRecenti(Comandi(), Impostazioni(), Stato());
        InstallaDialogoFile();
        // Last step: the tests start from a blank project named "(senza nome)", with no changes
        // pending.
        NuovoProgetto(documento_);
    }
    // Undoes by hand what the guards do not cover: the settings in memory and on store, the export
    // flag, the current folder and the locale. The next test shares them.
    void TearDown() override
    {
        Impostazioni().FileRecenti = {};
        Stato().EsportazioneQuirela = false;
        ApriImpostazioni()->clear();
        RipristinaImpostazioniPredefinite(Impostazioni());
        // Done here, while cartella_ still exists: some platforms refuse to delete a temporary
        // folder that is the current one.
        QDir::setCurrent(cartellaPrecedente_);
        QLocale::setDefault(localePrecedente_);
    }

    // Builds a path inside the temporary folder without creating anything, so it also serves for
    // files that must be missing.
    QString File(const QString& nome) const { return cartella_.filePath(nome); }

    // Deletes the folder and its contents on destruction, so the tests need not clean up the files
    // they write.
    QTemporaryDir cartella_;
    QLocale localePrecedente_;
    QString cartellaPrecedente_;
};

// ---- recent files ------------------------------------------------------------

TEST_F(ComandiProgettoTest, RecentFilesFillTheFirstFreeSlotThenShift)
{
    // While there is room, a new path goes to the first empty slot, so the oldest stays on top: 1,
    // 2 and 3 land in slots 1, 2 and 3.
    for (int k = 1; k <= 3; ++k)
        AggiungiFileRecente(Comandi(), Impostazioni(), Stato(), QStringLiteral("/p/%1.fvn").arg(k));
    AggiungiFileRecente(Comandi(), Impostazioni(), Stato(), QStringLiteral("/p/2.fvn"));      // listed: nothing moves
    AggiungiFileRecente(Comandi(), Impostazioni(), Stato(), QStringLiteral("/p/4.fvn"));
    EXPECT_EQ(Impostazioni().FileRecenti[4], QStringLiteral("/p/4.fvn"));
    EXPECT_EQ(Impostazioni().FileRecenti[2], QStringLiteral("/p/2.fvn"));
    EXPECT_EQ(Impostazione(4), QStringLiteral("/p/4.fvn"));
    VoceMenu& voce = caldavia::Comandi().Voce(NomeVoceMRU(4));
    // The caption carries the slot digit as its mnemonic, then the path, then a tag after the bar.
    // PercorsoDaCaptionFileRecente has to strip both ends to get the path back.
    EXPECT_EQ(voce.Caption(), QStringLiteral("&4 /p/4.fvn|#progettofalvena"));
    EXPECT_TRUE(voce.Visibile());
    // An empty slot keeps its menu entry but hidden. The separator mnuFileBar5 shows as soon as
    // the list has a path.
    EXPECT_FALSE(caldavia::Comandi().Voce(NomeVoceMRU(5)).Visibile());
    EXPECT_TRUE(caldavia::Comandi().Voce(QStringLiteral("mnuFileBar5")).Visibile());

    AggiungiFileRecente(Comandi(), Impostazioni(), Stato(), QStringLiteral("/P/4.fvn")); // another letter case is another path
    AggiungiFileRecente(Comandi(), Impostazioni(), Stato(), QStringLiteral("/p/6.fvn"));
    // The sixth slot was filled by /p/6.fvn, so the list is full. The new path takes slot 1, the
    // others move down by one and /p/6.fvn, last in the list, drops out.
    AggiungiFileRecente(Comandi(), Impostazioni(), Stato(), QStringLiteral("/p/7.fvn"));
    const QStringList attesi{"/p/7.fvn", "/p/1.fvn", "/p/2.fvn", "/p/3.fvn", "/p/4.fvn", "/P/4.fvn"};
    // Slots count from 1 and attesi from 0, hence k - 1. Memory, stored settings and menu caption
    // must agree for the six slots.
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(Impostazioni().FileRecenti[size_t(k)], attesi[k - 1]) << k;
        EXPECT_EQ(Impostazione(k), attesi[k - 1]) << k;
        EXPECT_EQ(PercorsoDaCaptionFileRecente(caldavia::Comandi().Voce(NomeVoceMRU(k)).Caption()), attesi[k - 1]);
    }
}

// Clicks on entries whose file is gone, and follows the list as it closes the gaps down to empty.
TEST_F(ComandiProgettoTest, MissingRecentFileLeavesTheList)
{
    const QString esiste = File(QStringLiteral("c.fvn"));
    ASSERT_TRUE(SalvaProgettoXML(documento_.Documento(), esiste, prova::SalvataggioDelProgramma()));
    // Starts the list afresh, so that a, b and c take slots 1, 2 and 3 whatever the save did to
    // it. Of the three, c.fvn alone exists on disk.
    Impostazioni().FileRecenti = {};
    for (const QString& p : {File(QStringLiteral("a.fvn")), File(QStringLiteral("b.fvn")), esiste})
        AggiungiFileRecente(Comandi(), Impostazioni(), Stato(), p);

    CatturaMessaggi cattura;
    // Slot 2 is b.fvn, which is missing: one message, then c.fvn moves up from slot 3 to slot 2
    // and slot 3 becomes empty, in memory, in the store and in the menu.
    mnuFileMRU_Click(documento_.Documento(), contesto_, 2);
    ASSERT_EQ(cattura.messaggi.size(), 1u);
    EXPECT_EQ(cattura.messaggi[0].testo, QStringLiteral("File non trovato."));
    EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Informazione);
    EXPECT_EQ(Impostazioni().FileRecenti[1], File(QStringLiteral("a.fvn")));
    EXPECT_EQ(Impostazioni().FileRecenti[2], esiste);
    EXPECT_EQ(Impostazioni().FileRecenti[3], QString());
    EXPECT_EQ(Impostazione(2), esiste);
    EXPECT_EQ(Impostazione(3), QString());
    EXPECT_FALSE(caldavia::Comandi().Voce(NomeVoceMRU(3)).Visibile());

    // Slot 1 is a.fvn, also missing. Its removal brings c.fvn into slot 1, which is why the same
    // click is repeated below.
    mnuFileMRU_Click(documento_.Documento(), contesto_, 1);
    mnuFileMRU_Click(documento_.Documento(), contesto_, 1); // the file that exists opens
    EXPECT_EQ(documento_.Aperto().PercorsoProgetto, esiste);
    EXPECT_EQ(Impostazioni().FileRecenti[1], esiste);
    // The entry that has just opened is now stale as well. Removing it empties the list, and the
    // separator goes with it.
    QFile::remove(esiste);
    mnuFileMRU_Click(documento_.Documento(), contesto_, 1);
    EXPECT_EQ(Impostazioni().FileRecenti[1], QString());
    EXPECT_FALSE(caldavia::Comandi().Voce(QStringLiteral("mnuFileBar5")).Visibile());
}

TEST_F(ComandiProgettoTest, RecentFileWithTheQrlExtensionOpensAsACompanionProject)
{
    // The capital letters matter: the extension must be recognised whatever its case, or the file
    // would be read as an ordinary project.
    const QString percorso = File(QStringLiteral("casa.QRL"));
    ASSERT_TRUE(EsportaProgettoQuirela(documento_.Aperto(), percorso, prova::SalvataggioDelProgramma()));
    AggiungiFileRecente(Comandi(), Impostazioni(), Stato(), percorso);
    CatturaMessaggi cattura;
    mnuFileMRU_Click(documento_.Documento(), contesto_, 1);
    // The project takes the file's name with the extension changed, so that a later save does not
    // propose the companion file.
    EXPECT_EQ(documento_.Aperto().NomeProgetto, QStringLiteral("casa.fvn"));
    EXPECT_TRUE(documento_.Aperto().ProgettoMaiSalvato); // a companion project is saved under a name of its own
    // The flag is program-wide: left raised, it would still be set when the next, ordinary project
    // is opened.
    EXPECT_FALSE(Stato().AperturaProgettoQuirela);
}

// ---- Save As -----------------------------------------------------------------

TEST_F(ComandiProgettoTest, SaveAsOffersTheNameAndWritesTheChosenVariant)
{
    Annulla();
    EXPECT_EQ(SalvaProgettoConNome(documento_.Documento(), contesto_),
              EsitoSalvataggio::Annullato);
    ASSERT_EQ(richieste.size(), 1u);
    EXPECT_EQ(richieste[0].titolo, QStringLiteral("Salva progetto"));
    // The order of the filters is part of the behaviour: the dialog answers with a position
    // counted from 1, and the command picks the variant from it. Here 3 is plain XML and 4 is
    // "Tutti".
    EXPECT_EQ(richieste[0].filtri,
              (QStringList{"Progetto Caldavia 6 (*.fvn)", "Progetto Caldavia 6 con grafici (*.fvn)", "File XML (*.xml)",
                           "Tutti (*.*)"}));
    // A project without a name proposes a pattern, not "(senza nome)", which is a label and no
    // file name.
    EXPECT_EQ(richieste[0].nomeFile, QStringLiteral("*.fvn"));
    EXPECT_EQ(richieste[0].estensionePredefinita, QStringLiteral("fvn"));
    EXPECT_TRUE(richieste[0].salva);
    // Cancelling leaves both the name and the state as they were.
    EXPECT_EQ(documento_.Aperto().NomeProgetto, QStringLiteral("(senza nome)"));
    EXPECT_FALSE(Stato().SalvataggioConNomeEseguito);

    // Marked as changed first, so that the cleared flag checked after the save is the work of the
    // save.
    SegnaProgettoModificato(documento_.Documento());
    const QString percorso = File(QStringLiteral("Villa.fvn"));
    Scegli(percorso, 1);
    EXPECT_EQ(SalvaProgettoConNome(documento_.Documento(), contesto_),
              EsitoSalvataggio::Salvato);
    EXPECT_TRUE(LeggiFile(percorso).startsWith("<!--"));
    EXPECT_EQ(documento_.Aperto().NomeProgetto, QStringLiteral("Villa.fvn"));
    EXPECT_EQ(documento_.Aperto().PercorsoProgetto, percorso);
    EXPECT_FALSE(documento_.Aperto().ProgettoModificato);
    EXPECT_FALSE(documento_.Aperto().ProgettoMaiSalvato);
    EXPECT_TRUE(Stato().SalvataggioConNomeEseguito);
    EXPECT_TRUE(caldavia::Comandi().Voce(QStringLiteral("menu_salva")).Abilitata());
    // The chosen folder is remembered; the next dialog must open there, as the second save checks
    // with cartellaIniziale.
    EXPECT_EQ(Impostazioni().SaveQRLDir, QDir(cartella_.path()).absolutePath());
    EXPECT_EQ(Impostazioni().FileRecenti[1], percorso);

    // A saved project proposes its name; "Tutti" writes the ordinary file.
    Scegli(File(QStringLiteral("copia")), 4);
    EXPECT_EQ(SalvaProgettoConNome(documento_.Documento(), contesto_),
              EsitoSalvataggio::Salvato);
    EXPECT_EQ(richieste.back().nomeFile, QStringLiteral("Villa.fvn"));
    EXPECT_EQ(richieste.back().cartellaIniziale, Impostazioni().SaveQRLDir);
    // With "Tutti" the name is used as typed: the file is "copia", with no extension added.
    EXPECT_TRUE(LeggiFile(File(QStringLiteral("copia"))).contains("<ProgettoFalvena10>"));
    EXPECT_EQ(documento_.Aperto().NomeProgetto, QStringLiteral("copia"));
}

TEST_F(ComandiProgettoTest, PlainXmlFromSaveAsIsAnExport)
{
    SegnaProgettoModificato(documento_.Documento());
    // The name ends in .fvn but filter 3 is chosen. The filter wins: dati.xml is written and
    // dati.fvn must not appear.
    Scegli(File(QStringLiteral("dati.fvn")), 3);
    EXPECT_EQ(SalvaProgettoConNome(documento_.Documento(), contesto_),
              EsitoSalvataggio::Esportato);
    EXPECT_TRUE(QFile::exists(File(QStringLiteral("dati.xml"))));
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("dati.fvn"))));
    // An export does not become the open project. Name, pending changes and recent files stay, so
    // the user is still asked to save before the project is dropped.
    EXPECT_EQ(documento_.Aperto().NomeProgetto, QStringLiteral("(senza nome)"));
    EXPECT_TRUE(documento_.Aperto().ProgettoModificato);
    EXPECT_TRUE(documento_.Aperto().ProgettoMaiSalvato);
    EXPECT_FALSE(Stato().SalvataggioConNomeEseguito);
    EXPECT_EQ(Impostazioni().FileRecenti[1], QString());
}

// New, answered Yes, leads to a Save As that cannot write. New must then stop, or the unsaved
// project would be lost.
TEST_F(ComandiProgettoTest, FailedSaveAsChangesNothingAndStopsTheCommand)
{
    Scegli(File(QStringLiteral("Villa.fvn")));
    ASSERT_EQ(SalvaProgettoConNome(documento_.Documento(), contesto_),
              EsitoSalvataggio::Salvato);
    SegnaProgettoModificato(documento_);
    const QString percorsoPrima = documento_.Aperto().PercorsoProgetto;

    CatturaMessaggi cattura({RispostaMessaggio::Si});
    documento_.Aperto().ProgettoMaiSalvato = true; // Yes leads to Save As
    // The folder "manca" does not exist, so the write fails after the dialog has accepted the
    // path.
    Scegli(File(QStringLiteral("manca/altro.fvn")));
    menu_nuovo_Click(documento_.Documento(), contesto_);
    ASSERT_EQ(cattura.messaggi.size(), 2u); // the question, then what failed
    EXPECT_EQ(cattura.messaggi[1].icona, IconaMessaggio::Critica);
    // The first save had raised this flag, so the failed attempt must have lowered it again.
    EXPECT_FALSE(Stato().SalvataggioConNomeEseguito);
    EXPECT_EQ(documento_.Aperto().NomeProgetto, QStringLiteral("Villa.fvn")); // the project is still there
    EXPECT_EQ(documento_.Aperto().PercorsoProgetto, percorsoPrima);
    EXPECT_TRUE(documento_.Aperto().ProgettoModificato);
}

// ---- the question before dropping changes ------------------------------------

TEST_F(ComandiProgettoTest, NewProjectAsksBeforeDroppingChanges)
{
    // One answer to the question, what the file dialog then does, and whether New goes ahead.
    struct Caso {
        RispostaMessaggio risposta;
        bool dialogoAnnullato;
        bool nuovo; // a blank project afterwards
    };
    // Cancel keeps the project, No drops it without saving. Yes depends on the dialog: cancelled,
    // the project stays; with a file chosen, it is saved and then replaced.
    for (const Caso c : {Caso{RispostaMessaggio::Annulla, false, false}, Caso{RispostaMessaggio::No, false, true},
                         Caso{RispostaMessaggio::Si, true, false}, Caso{RispostaMessaggio::Si, false, true}}) {
        NuovoProgetto(documento_);
        // A mark in the data: if it is empty after the command, the project was replaced.
        documento_.Aperto().DatiGenerali.progetto = QStringLiteral("in corso");
        SegnaProgettoModificato(documento_);
        richieste.clear();
        // With Cancel or No the dialog does not open, so the queued answer stays unused and would
        // be taken by the next round.
        risposte.clear();
        if (c.dialogoAnnullato)
            Annulla();
        else
            Scegli(File(QStringLiteral("nuovo.fvn")));
        CatturaMessaggi cattura({c.risposta});
        menu_nuovo_Click(documento_.Documento(), contesto_);
        ASSERT_GE(cattura.messaggi.size(), 1u);
        const Messaggio& domanda = cattura.messaggi[0];
        EXPECT_EQ(domanda.testo, QStringLiteral("Il progetto \"(senza nome)\" è cambiato.\n\nSalvare i cambiamenti?"));
        EXPECT_EQ(domanda.icona, IconaMessaggio::Esclamazione);
        EXPECT_EQ(domanda.pulsanti, PulsantiMessaggio::SiNoAnnulla);
        EXPECT_EQ(documento_.Aperto().DatiGenerali.progetto.isEmpty(), c.nuovo) << int(c.risposta);
        // The project has no name yet, so Yes has to go through Save As; the other answers must
        // not open the dialog.
        EXPECT_EQ(richieste.size(), c.risposta == RispostaMessaggio::Si ? 1u : 0u);
        if (c.nuovo) {
            EXPECT_EQ(documento_.Aperto().PercorsoProgetto, QStringLiteral("(senza nome)"));
            EXPECT_TRUE(caldavia::Comandi().Voce(QStringLiteral("menu_fabbisogno")).Abilitata());
            EXPECT_FALSE(documento_.Aperto().ProgettoModificato);
        }
    }
    // Without changes there is no question.
    CatturaMessaggi cattura;
    // The last round ended with a fresh, unchanged project, so New goes ahead in silence.
    menu_nuovo_Click(documento_.Documento(), contesto_);
    EXPECT_TRUE(cattura.messaggi.empty());
}

TEST_F(ComandiProgettoTest, OpenCountsAChangedDrawingOfTheEditor)
{
    // The project itself is unchanged at this point: the question can come only from the status of
    // the drawing, which the hook reports as 2.
    Finestre().FileStatusPiantaAttiva = [] { return 2; };
    CatturaMessaggi cattura({RispostaMessaggio::Annulla});
    mnuFileOpen_Click(documento_.Documento(), contesto_);
    ASSERT_EQ(cattura.messaggi.size(), 1u);
    // Cancel stops the command before it shows the file dialog.
    EXPECT_TRUE(richieste.empty());
    Finestre().FileStatusPiantaAttiva = [] { return -1; };
    // With the hook at -1 and this flag down, neither source of changes is left and Open goes
    // straight to the dialog. The message count stays at 1 because the same capture is still in
    // place.
    documento_.Aperto().ProgettoModificato = false;
    Annulla();
    mnuFileOpen_Click(documento_.Documento(), contesto_);
    EXPECT_EQ(cattura.messaggi.size(), 1u);
    ASSERT_EQ(richieste.size(), 1u);
    EXPECT_EQ(richieste[0].titolo, QStringLiteral("Apri progetto"));
}

TEST_F(ComandiProgettoTest, SaveButtonSavesANamedProjectAndAsksForANameOtherwise)
{
    // The unnamed project needs a dialog. Since this one is cancelled it stays unnamed, and the
    // second click asks again.
    Annulla();
    PulsanteSalva_Click(documento_.Documento(), contesto_);
    EXPECT_EQ(richieste.size(), 1u);
    Scegli(File(QStringLiteral("p.fvn")));
    PulsanteSalva_Click(documento_.Documento(), contesto_);
    SegnaProgettoModificato(documento_);
    // The project now has a path, so this click saves without a dialog: three clicks, two
    // requests.
    PulsanteSalva_Click(documento_.Documento(), contesto_);
    EXPECT_EQ(richieste.size(), 2u);
    EXPECT_FALSE(documento_.Aperto().ProgettoModificato);
    // The toolbar's New and Open run their entries; its Save is the main
    // window's (tests/app).
    for (const char* nome : {"menu_nuovo", "mnuFileOpen", "menu_salva", "menu_salvan", "mnuFileExportQuirela",
                             "mnuFileMRU(6)", "New", "Open"})
        EXPECT_TRUE(ComandoDisponibile(Comandi(), QString::fromLatin1(nome))) << nome;
    // The project commands must not claim Exit: its entry has no handler here.
    EXPECT_TRUE(Comandi().OrigineGestore(QStringLiteral("mnuFileExit")).isEmpty());
    EXPECT_EQ(Comandi().OrigineGestore(QStringLiteral("mnuFileMRU(3)")), QStringLiteral("progetto"));
    // Slot 3 holds no path in this test; the command still counts as run.
    EXPECT_TRUE(Comandi().Esegui(QStringLiteral("mnuFileMRU(3)")));
}

TEST_F(ComandiProgettoTest, CoreServicesRunTheCommands)
{
    Scegli(File(QStringLiteral("servizio.fvn")));
    // The services take no document: they act on the one handed over at registration in SetUp.
    Servizi().SalvaProgettoConNome();
    EXPECT_TRUE(Stato().SalvataggioConNomeEseguito);
    SegnaProgettoModificato(documento_.Documento());
    Servizi().SalvaProgetto();
    EXPECT_FALSE(documento_.Aperto().ProgettoModificato);
    CatturaMessaggi cattura;
    // 0 means the project was loaded; a file that does not exist gives another value.
    EXPECT_EQ(Servizi().CaricaProgetto(File(QStringLiteral("servizio.fvn"))), 0);
    EXPECT_NE(Servizi().CaricaProgetto(File(QStringLiteral("manca.fvn"))), 0);
}

// ---- the export for Quirela Professional -------------------------------------

TEST_F(ComandiProgettoTest, ExportWritesTheCompanionFileAndLeavesTheProjectAlone)
{
    CostruisciProgetto(ConBuchi);
    // Name and path are set by hand, so the project counts as saved without a file on disk.
    documento_.Aperto().NomeProgetto = QStringLiteral("Villa.fvn");
    documento_.Aperto().PercorsoProgetto = File(QStringLiteral("Villa.fvn"));
    documento_.Aperto().ProgettoMaiSalvato = false;
    SegnaProgettoModificato(documento_);
    // Picture of the model before the export, compared at the end to show that the merge did not
    // touch the open document.
    const QJsonObject prima = ModelloCompatto();

    Annulla();
    mnuFileExportQuirela_Click(documento_.Documento(), contesto_);
    ASSERT_EQ(richieste.size(), 1u);
    EXPECT_EQ(richieste[0].titolo, QStringLiteral("Esportazione archivio Quirela"));
    EXPECT_EQ(richieste[0].filtri, (QStringList{"Progetto Quirela Professional 6 (*.qrl)", "Tutti (*.*)"}));
    // The proposal is the project's name with the extension changed: Villa.fvn gives Villa.qrl.
    EXPECT_EQ(richieste[0].nomeFile, QStringLiteral("Villa.qrl"));
    EXPECT_EQ(richieste[0].estensionePredefinita, QStringLiteral("qrl"));

    const QString percorso = cartella_.filePath(QStringLiteral("sub/Villa.qrl"));
    // The folder must exist first, because an export into a missing one would fail.
    QDir().mkpath(cartella_.filePath(QStringLiteral("sub")));
    Scegli(percorso);
    mnuFileExportQuirela_Click(documento_.Documento(), contesto_);
    // An answer serves one dialog, so the second export needs its own.
    Scegli(percorso);
    mnuFileExportQuirela_Click(documento_.Documento(),
                               contesto_); // twice: the zones are not merged twice
    const QByteArray testo = LeggiFile(percorso);
    EXPECT_TRUE(testo.contains("<ProgettoQuirela>"));
    EXPECT_TRUE(testo.contains("<IdentificativoXML>ORVESTA-Quirela</IdentificativoXML>"));
    EXPECT_EQ(Differenze(ModelloCompatto(), prima), "");
    EXPECT_TRUE(documento_.Aperto().ProgettoModificato);
    EXPECT_EQ(documento_.Aperto().NomeProgetto, QStringLiteral("Villa.fvn"));
    // The companion file stays out of the recent list, but its folder is remembered like that of a
    // save.
    EXPECT_EQ(Impostazioni().FileRecenti[1], QString());
    EXPECT_EQ(Impostazioni().SaveQRLDir, QFileInfo(percorso).absolutePath());
    EXPECT_FALSE(Stato().EsportazioneQuirela);

    documento_.Aperto().NomeProgetto = QStringLiteral("(senza nome)");
    Annulla();
    mnuFileExportQuirela_Click(documento_.Documento(), contesto_);
    EXPECT_EQ(richieste.back().nomeFile, QStringLiteral("*.qrl"));
}

TEST_F(ComandiProgettoTest, RoomsMergeIntoTheirZones)
{
    // Fills a heated room in the given slot; zona is the zone it is to be merged into.
    const auto locale = [this](int slot, int zona, float volume, float area) {
        documento_.Aperto().Locali[slot].in_uso = S;
        documento_.Aperto().Locali[slot].zona = int16_t(zona);
        documento_.Aperto().Locali[slot].volume = volume;
        documento_.Aperto().Locali[slot].area_pavimento = area;
    };
    // Zone 2 is in use with a volume but no heated room belongs to it. The merge rebuilds the
    // heated zones from the rooms, so it must end blank, not keep 99.
    documento_.Aperto().ZoneTermiche[2].in_uso = S;
    documento_.Aperto().ZoneTermiche[2].volume = 99;
    locale(9, 1, 100, 40);
    // Two rooms for zone 3, to check the sums: volume 50 + 25 = 75, floor area 20 + 10 = 30.
    locale(10, 3, 50, 20);
    locale(11, 3, 25, 10);
    locale(12, 0, 7, 7);    // no zone
    locale(13, 150, 7, 7);  // a zone beyond the list
    // Two unheated rooms for zone 4, volume 10 + 10 = 20. Their slots lie on either side of the
    // heated rooms 9 to 11, because the link to a heated zone depends on which rooms came before.
    for (int slot : {5, 12}) {
        documento_.Aperto().Locali_nr[slot].in_uso = S;
        documento_.Aperto().Locali_nr[slot].zona = 4;
        documento_.Aperto().Locali_nr[slot].volume = 10;
    }
    // Zone 4 is not in use, so this 8 is stale: it must be wiped when the first room makes the
    // zone blank.
    documento_.Aperto().ZoneNonRiscaldate[4].zona_termica = 8;
    documento_.Aperto().Locali_tcost[3].in_uso = S;
    documento_.Aperto().Locali_tcost[3].zona = 2;
    documento_.Aperto().Locali_tcost[3].volume = 6;
    documento_.Aperto().ZoneATemperaturaCostante[2].in_uso = S; // in use already: kept, not made blank
    documento_.Aperto().ZoneATemperaturaCostante[2].zona_termica = 8;
    documento_.Aperto().StruttureDisperdenti[1].in_uso = S;
    // Heated room 10 belongs to zone 3, so the structure must end up in zone 3.
    documento_.Aperto().StruttureDisperdenti[1].locale = 10;
    documento_.Aperto().StruttureDisperdenti[2].in_uso = S;
    documento_.Aperto().StruttureDisperdenti[2].locale = 20; // a free room: takes its zona all the same
    documento_.Aperto().Locali[20].zona = 6;
    documento_.Aperto().StruttureDisperdenti[3].in_uso = S;
    documento_.Aperto().StruttureDisperdenti[3].locale = 1003; // not a heated room
    documento_.Aperto().StruttureDisperdenti[3].zona_termica = 1002;

    AccorpaLocaliInZone(documento_.Aperto());
    EXPECT_TRUE(InUso(documento_.Aperto().ZoneTermiche[1].in_uso));
    EXPECT_FLOAT_EQ(documento_.Aperto().ZoneTermiche[1].volume, 100);
    EXPECT_FLOAT_EQ(documento_.Aperto().ZoneTermiche[1].superfice_utile, 40);
    // The rooms give no temperature or air changes, so a zone born from the merge takes these
    // defaults.
    EXPECT_FLOAT_EQ(documento_.Aperto().ZoneTermiche[1].temperatura_interna, 20);
    EXPECT_FLOAT_EQ(documento_.Aperto().ZoneTermiche[1].numero_ricambi_aria, 0.3f);
    EXPECT_FLOAT_EQ(documento_.Aperto().ZoneTermiche[3].volume, 75);
    EXPECT_FLOAT_EQ(documento_.Aperto().ZoneTermiche[3].superfice_utile, 30);
    EXPECT_FALSE(InUso(documento_.Aperto().ZoneTermiche[2].in_uso));
    EXPECT_FLOAT_EQ(documento_.Aperto().ZoneTermiche[2].volume, 0);
    // Unheated zone 4: blank at the first room (slot 5, before any heated
    // room), tied to zone 1 by the room of slot 12.
    EXPECT_TRUE(InUso(documento_.Aperto().ZoneNonRiscaldate[4].in_uso));
    EXPECT_FLOAT_EQ(documento_.Aperto().ZoneNonRiscaldate[4].volume, 20);
    EXPECT_EQ(documento_.Aperto().ZoneNonRiscaldate[4].zona_termica, 1);
    EXPECT_FLOAT_EQ(documento_.Aperto().ZoneATemperaturaCostante[2].volume, 6);
    EXPECT_EQ(documento_.Aperto().ZoneATemperaturaCostante[2].zona_termica,
              8); // only room of slot 3, before the heated ones
    EXPECT_EQ(documento_.Aperto().StruttureDisperdenti[1].zona_termica, 3);
    EXPECT_EQ(documento_.Aperto().StruttureDisperdenti[2].zona_termica, 6);
    EXPECT_EQ(documento_.Aperto().StruttureDisperdenti[3].zona_termica, 1002);
}

} // namespace CALDAVIA_ID_SORGENTE
