/*
 * Runs the real main window through its start, its settings, its menus, its closing questions, and
 * the opening and saving of projects. Dialogs, message boxes and the file dialog are answered by
 * scripts set up before the command that opens them. Commands, status bar, settings and current
 * project are shared by the whole program and outlive a window, so FrmMainTest resets them before
 * a test, and ConEditor adds a registered project window and a main window already shown. Openings
 * from the command line finish only after the window shows, so those tests wait for them and
 * record what the status bar said meanwhile.
 */
#include "percorsi_prova.h"
#include "calc/AvvioCalcolo.h"
#include "core/Avvio.h"
#include "core/DocumentoProgetto.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Impostazioni.h"
#include "core/Progetto.h"
#include "core/StatoApplicazione.h"
#include "app/ComandiMenu.h"
#include "app/ComandiPrincipali.h"
#include "app/ui/AvvioEditor.h"
#include "app/ui/CorniceMdi.h"
#include "app/ui/MenuPrincipale.h"
#include "core/FinestraFiglia.h"
#include "core/ServiziFinestre.h"
#include "app/ui/frmMain.h"
#include "plan/ComandiMenuPiano.h"
#include "app/Servizi.h"
#include "core/ProgettoVuoti.h"
#include "editor/LogicaProgetto.h"
#include "editor/ui/FinestraProgetto.h"
#include "platform/CelleGriglia.h"
#include "platform/GuardiaValore.h"
#include "projectfile/AperturaProgetto.h"
#include "anteprima_finta.h"
#include "dialogo_file_prova.h"
#include "core/Anteprima.h"
#include "editor/ArchivioEditor.h"
#include "editor/PorteEditor.h"
#include "platform/MessageBox.h"
#include "platform/ModelloDialogo.h"
#include "support/contesto_progetto.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// Opens the store the program itself uses, so the two names must match the program's, or clearing
// and checking would look at other settings. QSettings cannot be copied; returning it by value
// works because C++17 builds the result directly in the caller.
QSettings archivio() { return QSettings(QStringLiteral("Orvesta"), QStringLiteral("Caldavia 6")); }

// Gives a test a program as at a first start: settings cleared, commands back to their defaults,
// no project changes pending. It makes no main window, since several tests need to choose when,
// how often or with what command line one is built.
struct FrmMainTest : ::testing::Test {
    // The hooks this test replaces, put back when it ends.
    GuardiaValore<ServiziFinestre> finestre_{Finestre()};
    GuardiaValore<DialoghiEditor> dialoghi_{Dialoghi()};
    GuardiaValore<ServiziEditor> servizi_{ServiziDelEditor()};
    GuardiaValore<PorteArchivioEditor> porte_{PorteArchivio()};
    GuardiaValore<ServiziAvvio> avvio_{Servizi()};
    GuardiaValore<ServiziComandiMenu> menu_{ServiziMenu()};
    void SetUp() override
    {
        RegistraServiziCalcolo(Servizi());
        // A main window reads these settings at its start, so the view choices or figures saved by
        // one test would otherwise reach the next.
        archivio().clear();
        Comandi().Ripristina();
        // A project still marked as modified would make the closing ask a question that the test
        // has no answer ready for.
        ProgettoCorrente().ProgettoModificato = false;
    }
};

// The pixels a status panel's text has: its contents less the label's margin
// and indent.
int SpazioDelTesto(const QLabel& pannello)
{
    // A QLabel's indent is -1 when it is not set, and subtracting that would add a pixel; hence
    // the max with 0. A contents width of 200 with margin 2 and indent -1 gives 200 - 4 - 0 = 196.
    return pannello.contentsRect().width() - 2 * pannello.margin() - std::max(0, pannello.indent());
}

// Hidden menus are left out, so the list is what the user sees, in the order of the bar.
QStringList titoliMenuBar(const frmMain& f)
{
    QStringList titoli;
    for (QAction* a : f.menuBar()->actions())
        if (a->isVisible())
            titoli << a->text();
    return titoli;
}

TEST_F(FrmMainTest, StartsAsTheMainWindow)
{
    frmMain finestra;
    finestra.show();
    EXPECT_EQ(finestra.windowTitle(), QStringLiteral("Caldavia 6"));
    EXPECT_TRUE(Comandi().NomiSconosciuti().isEmpty()) << Comandi().NomiSconosciuti().join(',').toStdString();
    EXPECT_EQ(titoliMenuBar(finestra),
              (QStringList{"&File", "&Modifica", "&Visualizza", "&Archivi", "&Calcolo", "&Strumenti", "Fi&nestra",
                           "&Aiuto"}));
    ASSERT_NE(finestra.tbToolBar(), nullptr);
    EXPECT_TRUE(finestra.tbToolBar()->isVisible());
    EXPECT_TRUE(finestra.statusBar()->isVisible());
    for (int p = 1; p <= 3; ++p)
        ASSERT_NE(finestra.Pannello(p), nullptr);
    EXPECT_EQ(sbStatusBar().LarghezzaTwips(2), 5000);
    EXPECT_EQ(sbStatusBar().LarghezzaTwips(3), 3000);
    EXPECT_GT(finestra.Pannello(2)->width(), finestra.Pannello(3)->width());

    // Panel texts follow the status bar state, and a message is wiped by the timer.
    MostraMessaggioStato(sbStatusBar(), Stato(), QStringLiteral("Prova"));
    EXPECT_EQ(finestra.Pannello(1)->text(), QStringLiteral("Prova"));
    // The timer's step is called directly, so the wiping of the message is tested without waiting
    // for real time to pass.
    sbStatusBar().TickTimer();
    EXPECT_TRUE(finestra.Pannello(1)->text().isEmpty());

    // Project commands start disabled; Exit works.
    EXPECT_FALSE(finestra.Menu().Azione(QStringLiteral("menu_salva"))->isEnabled());
    EXPECT_TRUE(finestra.Menu().Azione(QStringLiteral("mnuFileExit"))->isEnabled());
    EXPECT_EQ(finestra.Menu().Azione(QStringLiteral("mnuHelpAbout"))->text(),
              QStringLiteral("&Informazioni su Caldavia 6..."));
    finestra.mnuFileExit_Click();
    EXPECT_FALSE(finestra.isVisible());
}

TEST_F(FrmMainTest, WindowMenuListsDocumentWindows)
{
    frmMain finestra;
    finestra.show();
    for (const char* titolo : {"Uno", "Due"}) {
        // Plain widgets are enough: the list takes its texts from the subwindows' titles. The area
        // takes ownership of what is added to it.
        QMdiSubWindow* f = finestra.AreaDocumenti()->addSubWindow(new QWidget);
        f->setWindowTitle(QString::fromLatin1(titolo));
        f->show();
    }
    finestra.Esegui(QStringLiteral("mnuWindow"));
    finestra.Esegui(QStringLiteral("mnuWindow")); // refilled, not doubled
    QStringList voci;
    // The property marks the entries that stand for windows. The menu's own commands, which lack
    // it, and the separators are passed over.
    for (QAction* a : finestra.Menu().Menu(QStringLiteral("mnuWindow"))->actions())
        if (a->property("caldavia_elenco_finestre").toBool() && !a->isSeparator())
            voci << a->text();
    EXPECT_EQ(voci, (QStringList{"&1 Uno", "&2 Due"}));
    finestra.Esegui(QStringLiteral("mnuWindowTileVertical"));
    const auto sotto = finestra.AreaDocumenti()->subWindowList();
    // Tiled side by side, the windows share a top edge and run from left to right in the order of
    // the area's list.
    EXPECT_EQ(sotto[0]->y(), sotto[1]->y());
    EXPECT_LT(sotto[0]->x(), sotto[1]->x());
    finestra.mnuFileExit_Click();
}

TEST_F(FrmMainTest, ExitWritesEverySettingAndTheNextStartReadsThemBack)
{
    {
        // The store was emptied in SetUp, so whatever it holds after this block was written by
        // this first exit from the default values.
        frmMain finestra;
        finestra.show();
        finestra.mnuFileExit_Click();
    }
    QSettings s = archivio();
    const QStringList chiavi = s.allKeys();
    EXPECT_TRUE(chiavi.contains(QStringLiteral("U/TrasmTermStruVertOpacheA"))) << chiavi.join(',').toStdString();
    EXPECT_TRUE(chiavi.contains(QStringLiteral("Fep/Fep11")));
    EXPECT_NEAR(s.value(QStringLiteral("U/TrasmTermStruVertOpacheA")).toString().trimmed().toDouble(), 0.62, 1e-6);
    EXPECT_NEAR(s.value(QStringLiteral("Fep/Fep11")).toString().trimmed().replace(',', '.').toDouble(), 8.5, 1e-6);

    // A copy of the first exit's values. The second run starts from them and writes them again: a
    // number that lost digits or changed its format between reading and writing would differ
    // below.
    QMap<QString, QVariant> prima;
    for (const QString& k : chiavi)
        prima[k] = s.value(k);
    {
        frmMain finestra;
        finestra.show();
        finestra.mnuFileExit_Click();
    }
    QSettings dopo = archivio();
    for (const QString& k : chiavi)
        EXPECT_EQ(dopo.value(k), prima[k]) << k.toStdString();
}

TEST_F(FrmMainTest, ViewTogglesSurviveARestart)
{
    {
        frmMain finestra;
        finestra.show();
        finestra.mnuViewToolbar_Click();
        EXPECT_FALSE(finestra.tbToolBar()->isVisible());
        EXPECT_FALSE(Comandi().Voce(QStringLiteral("mnuViewToolbar")).Spuntata());
        finestra.mnuFileExit_Click();
    }
    // The command table outlives the window and would still hold the unticked entry. After this
    // reset the hidden toolbar can come only from the saved settings.
    Comandi().Ripristina();
    frmMain finestra;
    finestra.show();
    EXPECT_FALSE(finestra.tbToolBar()->isVisible());
    EXPECT_FALSE(Comandi().Voce(QStringLiteral("mnuViewToolbar")).Spuntata());
    EXPECT_TRUE(finestra.statusBar()->isVisible());
    // The toolbar is switched on again before the exit, so the settings left behind show it.
    finestra.mnuViewToolbar_Click();
    finestra.mnuFileExit_Click();
}

TEST_F(FrmMainTest, CancelledCloseKeepsRunning)
{
    frmMain finestra;
    finestra.show();
    ProgettoCorrente().ProgettoModificato = true;
    {
        // Cancel answers the question about the modified project: the exit stops there and the
        // window stays.
        CatturaMessaggi cattura({RispostaMessaggio::Annulla});
        finestra.mnuFileExit_Click();
        ASSERT_EQ(cattura.messaggi.size(), 1u);
        EXPECT_EQ(cattura.messaggi[0].titolo, QStringLiteral("Caldavia 6"));
    }
    EXPECT_TRUE(finestra.isVisible());
    // No gives up the changes. The window closes and the modified flag is cleared with it, so
    // nothing is pending for a later window.
    CatturaMessaggi no({RispostaMessaggio::No});
    finestra.mnuFileExit_Click();
    EXPECT_FALSE(finestra.isVisible());
    EXPECT_FALSE(ProgettoCorrente().ProgettoModificato);
}

TEST_F(FrmMainTest, TheProjectEditorOpensInTheDocumentArea)
{
    frmMain finestra;
    RegistraEditorProgetto();
    finestra.show();
    ASSERT_TRUE(Finestre().MostraEditor);
    Finestre().MostraEditor();
    FinestraFiglia* editor = Cornice().Finestra(Tag::Progetto, false);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Tag(), Tag::Progetto);
    ASSERT_EQ(finestra.AreaDocumenti()->subWindowList().size(), 1);
    EXPECT_NE(Cornice().Editor(), nullptr);
    // The writer's commit reaches the editor's boxes.
    ASSERT_TRUE(Finestre().ConfermaInputEditor);
    Finestre().ConfermaInputEditor();
    // Nothing was typed, so committing the boxes' contents must not count as a change to the
    // project.
    EXPECT_FALSE(ProgettoCorrente().ProgettoModificato);
    // The project window closes while its kind is still registered; the registration comes off
    // afterwards.
    finestra.AreaDocumenti()->closeAllSubWindows();
    RimuoviRegistrazioneFinestra(Tag::Progetto);
}

TEST_F(FrmMainTest, ArchiveSearchesAskThroughTheInputBoxInSearchMode)
{
    InstallaPorteArchivio();
    ASSERT_TRUE(PorteArchivio().ChiediRicerca);
    ASSERT_TRUE(PorteArchivio().SelezioneMultipla);
    RichiestaRicercaArchivio r;
    r.caption = QStringLiteral("Ricerca materiali");
    r.etichetta = EtichettaRicerca(QStringLiteral("Descrizione del materiale"));
    // spunta says whether the box is ticked, ok whether the dialog is confirmed or cancelled.
    struct Caso {
        bool spunta, ok;
    };
    for (const Caso c : {Caso{false, true}, Caso{true, true}, Caso{true, false}}) {
        // The number names the case in a failure message: {false, true} gives 1, {true, true}
        // gives 3, {true, false} gives 2.
        SCOPED_TRACE(c.spunta * 2 + c.ok);
        QString caption, lunga;
        bool spuntaVisibile = false;
        // Starts at -1, a value different from the 0 of an unticked box, so that a dialog that
        // never opened cannot pass the check below.
        int spuntaIniziale = -1;
        // Plays the user when the dialog opens. What the box shows at first is read before typing
        // and ticking change it, and a button click ends the script: Command1(0) confirms,
        // Command1(1) cancels.
        CatturaDialoghi cattura([&](ModelloDialogo& d) {
            caption = d.Caption;
            spuntaVisibile = d[QStringLiteral("Check1")].visibile;
            spuntaIniziale = d[QStringLiteral("Check1")].indice;
            // No length limit and no key filter in search mode.
            lunga = QStringLiteral("laterizio forato, 25 cm (tipo A-B)");
            d.Digita(QStringLiteral("Text1"), lunga);
            if (c.spunta)
                d.Clic(QStringLiteral("Check1"));
            d.Clic(c.ok ? QStringLiteral("Command1(0)") : QStringLiteral("Command1(1)"));
        });
        const auto risposta = PorteArchivio().ChiediRicerca(r);
        // Exactly one dialog opened, and it was the general input box.
        EXPECT_EQ(cattura.Aperti(), QStringList{QStringLiteral("inboxs")});
        EXPECT_EQ(caption, r.caption);
        EXPECT_TRUE(spuntaVisibile);
        EXPECT_EQ(spuntaIniziale, 0);
        // Cancel gives an empty result although a text was typed and the box ticked, so callers
        // can tell it from a search for an empty text.
        if (!c.ok) {
            EXPECT_FALSE(risposta.has_value());
            continue;
        }
        ASSERT_TRUE(risposta.has_value());
        EXPECT_EQ(risposta->testo, lunga);
        EXPECT_EQ(risposta->esatta, c.spunta);
    }
}

TEST_F(FrmMainTest, ClosingTheProjectWindowDuringThePreviewLeavesThePreview)
{
    // Declared before the main window and so destroyed after it.
    prova::AnteprimaFinta anteprima;
    frmMain finestra;
    // The main window's own preview stands aside for one that counts.
    AnteprimaStampa* precedente = Anteprima();
    ImpostaAnteprima(&anteprima);
    RegistraEditorProgetto();
    finestra.show();
    // With the preview hidden the closing must leave it alone, 0 switches; with the preview
    // showing it must leave it exactly once, 1 switch. The counter restarts on each pass.
    for (const bool visibile : {false, true}) {
        SCOPED_TRACE(visibile);
        anteprima.commutazioni = 0;
        // The window is opened afresh each time, as the pass before closed it.
        Finestre().MostraEditor();
        ASSERT_EQ(finestra.AreaDocumenti()->subWindowList().size(), 1);
        Stato().AnteprimaVisibile = visibile;
        finestra.AreaDocumenti()->closeAllSubWindows();
        QApplication::processEvents();
        EXPECT_EQ(finestra.AreaDocumenti()->subWindowList().size(), 0);
        EXPECT_EQ(anteprima.commutazioni, visibile ? 1 : 0);
    }
    Stato().AnteprimaVisibile = false;
    // The program holds a plain pointer to the preview, so the earlier one goes back before this
    // local object is destroyed.
    ImpostaAnteprima(precedente);
    RimuoviRegistrazioneFinestra(Tag::Progetto);
}

// The main window of the program with the project window registered, and
// the file dialog answered from a script.
struct ConEditor : FrmMainTest {
    void SetUp() override
    {
        // The base fixture's clean state comes first, since the services and the window built
        // below read from it.
        FrmMainTest::SetUp();
        RegistraServizi();
        NuovoProgettoSenzaAvviso(DocumentoCorrente());
        // Cleared after the new project is set up, so the test starts with nothing to be asked
        // about whatever that step did to the flag.
        ProgettoCorrente().ProgettoModificato = false;
        finestra = std::make_unique<frmMain>();
        RegistraEditorProgetto();
        // Installed after the program's services, so that the open and save commands get their
        // path from a test's Scegli and no real dialog appears.
        dialogo.InstallaDialogoFile();
        finestra->show();
    }
    void TearDown() override
    {
        // The project window is closed while the frame that holds it still exists, then the main
        // window goes, and the registration last.
        finestra->AreaDocumenti()->closeAllSubWindows();
        finestra.reset();
        RimuoviRegistrazioneFinestra(Tag::Progetto);
    }
    // Runs a menu or toolbar command through its action, which must exist and be enabled, since a
    // disabled one would ignore the trigger. The events it leaves posted are handled before
    // returning, so the test sees the finished result.
    void Esegui(const char* nome)
    {
        QAction* a = finestra->Menu().Azione(QString::fromLatin1(nome));
        ASSERT_NE(a, nullptr) << nome;
        ASSERT_TRUE(a->isEnabled()) << nome;
        a->trigger();
        QApplication::processEvents();
    }
    // Looked up again at each call rather than stored, because closing and opening replace the
    // window. Null when no project window is open.
    FinestraProgetto* Editor() const
    {
        return dynamic_cast<FinestraProgetto*>(Cornice().Finestra(Tag::Progetto, false));
    }
    QMdiSubWindow* Sotto() const
    {
        FinestraProgetto* e = Editor();
        return e ? qobject_cast<QMdiSubWindow*>(e->parentWidget()) : nullptr;
    }
    // The first heated room made by typing its temperature into its cell.
    void DigitaLocale(const QString& temperatura)
    {
        // The script must be in place before the click below, since the click opens the dialog and
        // does not return until it is answered.
        CatturaDialoghi copione([&](ModelloDialogo& d) {
            d.Digita(QStringLiteral("Text1"), temperatura);
            d.Clic(QStringLiteral("Command1(0)"));
        });
        LogicaProgetto& l = Editor()->Logica();
        CelleGriglia& g = *l.Griglia(QStringLiteral("VSGrid1(0)"));
        // The handler is called directly, with no real mouse, so the current cell is set by hand
        // to the one the event names: row 11, column 1. The two must agree, as they would after a
        // true click.
        g.setRow(11);
        g.setCol(1);
        EventoMouseGriglia e;
        e.pulsante = 1;
        e.x = 2110;
        e.y = 500;
        e.riga = 11;
        e.colonna = 1;
        l.ZoneLocali().VSGrid1_Click(0, e);
        // Checks that the click opened the one expected dialog: with another or none, no
        // temperature would have been entered.
        EXPECT_EQ(copione.Aperti(), QStringList{QStringLiteral("inboxtcodici")});
    }

    std::unique_ptr<frmMain> finestra;
    prova::DialogoFileProva dialogo;
    // The projects that the tests write go here and are deleted with the fixture.
    QTemporaryDir cartella;
};

// With no project open, "Nuovo progetto" (the menu entry and the first
// toolbar button) opens the project window on a project never saved; a
// room typed into it is saved and comes back when the file is opened.
TEST_F(ConEditor, NuovoProgettoApreLaFinestraDiProgetto)
{
    ASSERT_TRUE(finestra->AreaDocumenti()->subWindowList().isEmpty());
    Esegui("menu_nuovo");
    ASSERT_EQ(finestra->AreaDocumenti()->subWindowList().size(), 1);
    QMdiSubWindow* sotto = Sotto();
    ASSERT_NE(sotto, nullptr);
    EXPECT_TRUE(sotto->isVisible());
    EXPECT_EQ(sotto->windowTitle(), QStringLiteral("(senza nome)"));
    auto* albero = qobject_cast<QTreeWidget*>(Editor()->Widget(QStringLiteral("TreeView1")));
    ASSERT_NE(albero, nullptr);
    EXPECT_GT(albero->topLevelItemCount(), 0);
    // Never saved and modified are two separate states: a new project has the first without the
    // second.
    EXPECT_TRUE(ProgettoCorrente().ProgettoMaiSalvato);
    EXPECT_FALSE(ProgettoCorrente().ProgettoModificato);
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("menu_fabbisogno")).Abilitata());
    // The Window menu lists it.
    finestra->Esegui(QStringLiteral("mnuWindow"));
    QStringList voci;
    for (QAction* a : finestra->Menu().Menu(QStringLiteral("mnuWindow"))->actions())
        voci << a->text();
    EXPECT_TRUE(voci.contains(QStringLiteral("&1 (senza nome)"))) << voci.join('|').toStdString();

    DigitaLocale(QStringLiteral("18"));
    ASSERT_TRUE(InUso(ProgettoCorrente().Locali[1].in_uso));
    const QString percorso = cartella.filePath(QStringLiteral("nuovo.fvn"));
    // The path is queued before the command, which asks the file dialog for it as it runs.
    dialogo.Scegli(percorso);
    Esegui("menu_salvan");
    ASSERT_TRUE(QFileInfo::exists(percorso));
    EXPECT_FALSE(ProgettoCorrente().ProgettoModificato);

    // The toolbar's first button does the same after a project is open.
    QAction* primo = nullptr;
    // Hidden buttons and separators are skipped, so this is the first button the user can see.
    for (QAction* a : finestra->tbToolBar()->actions())
        if (!primo && a->isVisible() && !a->isSeparator())
            primo = a;
    ASSERT_NE(primo, nullptr);
    EXPECT_EQ(primo->objectName(), QStringLiteral("New"));
    ASSERT_TRUE(primo->isEnabled());
    // The project was saved just above and has no changes pending, so the new one replaces it with
    // no question asked.
    primo->trigger();
    QApplication::processEvents();
    // The room is gone from memory, so finding it again after CaricaProgetto below proves that it
    // came from the file.
    EXPECT_FALSE(InUso(ProgettoCorrente().Locali[1].in_uso));
    EXPECT_EQ(Sotto()->windowTitle(), QStringLiteral("(senza nome)"));
    EXPECT_EQ(finestra->AreaDocumenti()->subWindowList().size(), 1);

    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), percorso, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    EXPECT_TRUE(InUso(ProgettoCorrente().Locali[1].in_uso));
    // The 18 typed into the grid has gone through the dialog, the project, the file and back.
    EXPECT_FLOAT_EQ(ProgettoCorrente().Locali[1].temperatura_interna, 18);
    EXPECT_EQ(Sotto()->windowTitle(), QStringLiteral("nuovo.fvn"));
}

// The frame registers the project window's plan commands: the Disegno menu
// and the drawing buttons run on them while the window lives, and on none
// once it is closed.
TEST_F(ConEditor, IlDisegnoDelMenuPrincipaleCorreSuiComandiDellaFinestra)
{
    Esegui("menu_nuovo");
    ASSERT_NE(Editor(), nullptr);
    // A reference into the project window: it is good only until that window is destroyed further
    // down, and is not used after that.
    ComandiPiano& motore = Editor()->Logica().Pianta().Disegno();
    EXPECT_EQ(MenuPianoDelProgramma().Motore(), &motore);
    // Any command under way is cancelled first, so the zoom flag seen below can only have been set
    // by "Zwindow".
    motore.S.AnnullaComandi();
    ASSERT_TRUE(Comandi().Esegui(QStringLiteral("Zwindow")));
    EXPECT_TRUE(motore.S.ComandoZoomFinestra);
    // Ends the window zoom that was started, so the project window is not closed in the middle of
    // a drawing command.
    motore.TastoEsc();
    finestra->AreaDocumenti()->closeAllSubWindows();
    // Deferred deletions are sent explicitly, so that the closed window is really destroyed before
    // the checks and not at some later turn of an event loop. Its commands must then be gone from
    // the menu as well.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(MenuPianoDelProgramma().Motore(), nullptr);
}

// The project window takes the geometry its file keeps whichever way the
// file is opened, its width and height within the document area:
// completo.fvn keeps top 120, left -60 (shown 0), height 7000 and width
// 30000 twips, wider than any area.
TEST_F(ConEditor, LaGeometriaSalvataSiApplicaEntroLArea)
{
    CatturaMessaggi cattura;
    const QString completo = QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn");
    // Worked out at each call, because the area's size can change between openings. A twip is
    // 1/1440 inch: at 96 pixels to the inch, 120 twips are 8 pixels and 30000 are 2000, which min
    // then cuts to the area's width.
    const auto attesa = [this] {
        const QSize area = finestra->AreaDocumenti()->size();
        return QRect(0, Px(120), std::min(Px(30000), area.width()), std::min(Px(7000), area.height()));
    };
    // Opened first, through "Apri progetto".
    dialogo.Scegli(completo);
    Esegui("mnuFileOpen");
    ASSERT_NE(Sotto(), nullptr);
    EXPECT_EQ(Sotto()->geometry(), attesa());
    // Makes sure that the limit was at work: on an area wider than the saved width the comparison
    // above would prove nothing about it.
    EXPECT_LT(Sotto()->width(), Px(30000));

    // Opened while another project is shown.
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/precedente.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    QApplication::processEvents();
    // The window is moved and resized by hand, so the expected geometry cannot be a leftover of
    // the first opening.
    Sotto()->setGeometry(40, 30, 500, 300);
    dialogo.Scegli(completo);
    Esegui("mnuFileOpen");
    EXPECT_EQ(Sotto()->geometry(), attesa());

    // Opened from the command line, once the main window shows.
    finestra->AreaDocumenti()->closeAllSubWindows();
    // The old main window is destroyed before the next is built, so that two of them never share
    // the program's commands and status bar.
    finestra.reset();
    // The path is passed in quotes, as on a command line, where it may contain spaces.
    finestra = std::make_unique<frmMain>(QLatin1Char('"') + completo + QLatin1Char('"'));
    finestra->show();
    EXPECT_TRUE(QTest::qWaitFor([this] { return Sotto() != nullptr; }, 5000));
    // Stops the test when the wait above ran out, before the pointer is used.
    ASSERT_NE(Sotto(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(ProgettoCorrente().NomeProgetto, QStringLiteral("completo.fvn"));
    EXPECT_EQ(Sotto()->geometry(), attesa());
}

// Shift+F12 (Salva progetto) saves from any control of the project window:
// the tree, a sheet, a list, a text box.
TEST_F(ConEditor, ShiftF12SalvaDaOgniControlloDellaFinestra)
{
    CatturaMessaggi cattura;
    const QString percorso = cartella.filePath(QStringLiteral("salva.fvn"));
    // The test saves and even deletes this file, so it works on a copy and leaves the sample
    // project as it was.
    ASSERT_TRUE(QFile::copy(QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"), percorso));
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), percorso, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    QApplication::processEvents();
    ASSERT_NE(Editor(), nullptr);
    // QApplication::focusWidget() gives a widget only while a window of the program is active.
    QApplication::setActiveWindow(finestra.get());
    // Each control is paired with the tree node whose page shows it.
    const std::pair<const char*, const char*> controlli[] = {
        {"TreeView1", "Dati Generali"},
        {"VSGrid1(0)", "EdificioDatiGeometriciZoneTermiche"},
        {"VSFlexGrid3(1)", "EdificioDatiGeometriciStruttureDisperdentiStrutture"},
        {"VSFlexGrid1", "StruttureGeneraliStrutture"},
        {"Text1(0)", "Dati Generali"},
    };
    for (const auto& [nome, nodo] : controlli) {
        SCOPED_TRACE(nome);
        // The control's page has to be in front first: a hidden widget does not take the focus,
        // and the key would then be tested from somewhere else.
        Editor()->Logica().AttivaNodo(QString::fromLatin1(nodo));
        QApplication::processEvents();
        QWidget* w = Editor()->Widget(QString::fromLatin1(nome));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        w->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w);
        // The change is declared rather than typed, which keeps the test the same for a tree, a
        // grid and a text box.
        SegnaProgettoModificato(DocumentoCorrente());
        ASSERT_TRUE(ProgettoCorrente().ProgettoModificato);
        // With the file deleted, only a real save can bring it back. The flag alone could be
        // cleared without anything being written.
        ASSERT_TRUE(QFile::remove(percorso));
        QTest::keyClick(w, Qt::Key_F12, Qt::ShiftModifier);
        QApplication::processEvents();
        EXPECT_FALSE(ProgettoCorrente().ProgettoModificato);
        EXPECT_TRUE(QFileInfo::exists(percorso));
        // Puts the file back after a failed save, so that the removal for the next control works
        // and its result stands on its own.
        if (!QFileInfo::exists(percorso)) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"), percorso));
        }
    }
}

// Save As gives the project window the new file's name, and with it the
// main window's title while the project window is maximised.
TEST_F(ConEditor, SalvaConNomeMostraIlNuovoNome)
{
    CatturaMessaggi cattura;
    // Saving under other names starts from a copy in the temporary folder, where the new files go
    // too.
    const QString primo = cartella.filePath(QStringLiteral("primo.fvn"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"), primo));
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), primo, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    QApplication::processEvents();
    ASSERT_NE(Sotto(), nullptr);
    EXPECT_EQ(Sotto()->windowTitle(), QStringLiteral("primo.fvn"));

    // Maximised, the project window lends its name to the main window's title, shown in brackets.
    // This is the state in which a name left unchanged would show in two places.
    Sotto()->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(finestra->windowTitle(), QStringLiteral("Caldavia 6 - [primo.fvn]"));
    dialogo.Scegli(cartella.filePath(QStringLiteral("secondo.fvn")));
    Esegui("menu_salvan");
    EXPECT_EQ(ProgettoCorrente().NomeProgetto, QStringLiteral("secondo.fvn"));
    // The document and the subwindow around it have titles of their own, so both are checked.
    EXPECT_EQ(Editor()->windowTitle(), QStringLiteral("secondo.fvn"));
    EXPECT_EQ(Sotto()->windowTitle(), QStringLiteral("secondo.fvn"));
    EXPECT_EQ(finestra->windowTitle(), QStringLiteral("Caldavia 6 - [secondo.fvn]"));

    // In the normal state the new name goes to the project window only, and the main window
    // returns to its plain title.
    Sotto()->showNormal();
    dialogo.Scegli(cartella.filePath(QStringLiteral("terzo.fvn")));
    Esegui("menu_salvan");
    EXPECT_EQ(Sotto()->windowTitle(), QStringLiteral("terzo.fvn"));
    EXPECT_EQ(finestra->windowTitle(), QStringLiteral("Caldavia 6"));
}

// A project named on the command line opens once the main window shows: the
// window is made without it, and the opening writes "Caricamento in corso..."
// and its progress on the window already shown.
TEST_F(FrmMainTest, TheProjectOfTheCommandLineOpensOnceTheWindowShows)
{
    RegistraServizi();
    NuovoProgettoSenzaAvviso(DocumentoCorrente());
    ProgettoCorrente().ProgettoModificato = false;
    RegistraEditorProgetto();
    const QString file = QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn");
    // What the status bar said at one change: the panel, its text, and whether the main window was
    // on the screen by then.
    struct Visto {
        int pannello;
        QString testo;
        bool finestraVisibile;
    };
    std::vector<Visto> visti;
    // Null until the main window is fully built, so that the handler below never looks at one
    // under construction.
    const frmMain* mostrata = nullptr;
    // The connection is kept so that it can be cut by hand: the handler refers to local variables
    // and must not run once they are gone.
    const QMetaObject::Connection avvisi =
        QObject::connect(&sbStatusBar().Avvisi(), &AvvisiBarraStato::cambiato, [&](int n) {
            if (mostrata)
                visti.push_back({n, sbStatusBar().Testo(n), mostrata->isVisible()});
        });
    {
        frmMain finestra(QLatin1Char('"') + file + QLatin1Char('"'));
        mostrata = &finestra;
        // Building the window has not read the project: the name is still that of a new one.
        EXPECT_EQ(ProgettoCorrente().NomeProgetto, QStringLiteral("(senza nome)"));
        EXPECT_TRUE(visti.empty());
        finestra.show();
        const auto aperto = [] { return ProgettoCorrente().NomeProgetto == QLatin1String("completo.fvn"); };
        // The opening starts once events are handled after show(), so the test lets them run until
        // the name changes, for five seconds at most.
        EXPECT_TRUE(QTest::qWaitFor(aperto, 5000));
        EXPECT_EQ(ProgettoCorrente().NomeProgetto, QStringLiteral("completo.fvn"));
        // Compared as files and not as strings, so two spellings of the same path count as equal.
        EXPECT_EQ(QFileInfo(ProgettoCorrente().PercorsoProgetto), QFileInfo(file));
        // Recording ends before the main window is closed and destroyed, so no later change
        // reaches a window that is gone.
        mostrata = nullptr;
        QObject::disconnect(avvisi);
        finestra.AreaDocumenti()->closeAllSubWindows();
    }
    RimuoviRegistrazioneFinestra(Tag::Progetto);
    // True when at least one recorded change of that panel met the condition with the main window
    // visible. Changes made before it showed do not count.
    const auto visto = [&](int pannello, const auto& condizione) {
        return std::any_of(visti.begin(), visti.end(), [&](const Visto& v) {
            return v.pannello == pannello && v.finestraVisibile && condizione(v.testo);
        });
    };
    EXPECT_TRUE(visto(1, [](const QString& t) { return t == QLatin1String("Caricamento in corso..."); }));
    EXPECT_TRUE(visto(3, [](const QString& t) { return t.startsWith(QLatin1Char('|')); }));
}
// The progress bar's marks fill panel 3 at 100 % and not before, three
// quarters of it at 75 %, whatever the panel's font and width.
TEST_F(FrmMainTest, TheProgressBarFillsItsPanelAtTheEndOnly)
{
    frmMain finestra;
    finestra.show();
    QLabel* pannello = finestra.Pannello(3);
    ASSERT_NE(pannello, nullptr);
    // Kept so that the panel's own font can be put back after the six combinations of size and
    // width.
    const QFont prima = pannello->font();
    for (const int punti : {7, 9, 14})
        for (const int twips : {3000, 4500}) {
            SCOPED_TRACE(std::to_string(punti) + " pt, " + std::to_string(twips) + " twips");
            QFont carattere = prima;
            carattere.setPointSize(punti);
            pannello->setFont(carattere);
            sbStatusBar().ImpostaLarghezzaTwips(3, twips);
            QApplication::processEvents();
            // Measured after the events are handled, when the panel has taken its new font and
            // width.
            const QFontMetrics metrica(pannello->font());
            const int spazio = SpazioDelTesto(*pannello);
            // One mark as a run of them draws it.
            const double passo = metrica.horizontalAdvance(QString(10, QLatin1Char('|'))) / 10.0;
            // Sets the bar to a percentage and gives the width of its text in pixels. It also
            // checks that the label shows the very text held by the status bar.
            const auto larghezza = [&](float percento) {
                MostraAvanzamento(sbStatusBar(), percento);
                EXPECT_EQ(pannello->text(), sbStatusBar().Testo(3));
                return metrica.horizontalAdvance(pannello->text());
            };
            const int pieno = larghezza(100);
            // Together with the next check this asks for the largest whole number of marks that
            // fits. With 200 pixels of room and marks of 3.3, 60 marks take 198 and fit, while a
            // 61st would reach 201.3.
            EXPECT_LE(pieno, spazio);
            EXPECT_GT(pieno + passo, spazio);
            // Just short of the end at least one mark must still be missing, so a full bar always
            // means finished.
            EXPECT_LT(larghezza(99.5f), pieno);
            // The bar grows by whole marks, so a part of it can miss its exact share by up to one
            // mark. With a full bar of 198 pixels, 75 % is 148.5, allowed between 145.2 and 151.8.
            EXPECT_NEAR(larghezza(75), pieno * 0.75, passo);
            EXPECT_NEAR(larghezza(50), pieno * 0.5, passo);
            EXPECT_EQ(larghezza(0), 0);
        }
    NascondiAvanzamento(sbStatusBar());
    pannello->setFont(prima);
    // The status bar's state outlives this window, so the panel gets back the 3000 twips it has at
    // the start.
    sbStatusBar().ImpostaLarghezzaTwips(3, 3000);
}

// A project of the command line read into a project window not there yet:
// meanwhile the main window alone shows the status text and the progress,
// which the drawing's reading takes on; the project window appears holding
// the project, in its saved state and with its saved tree width; the keys
// the window system held for it go nowhere.
TEST_F(FrmMainTest, TheCommandLinesProjectWindowAppearsWithItsProjectAndTheKeysMeantForItGoNowhere)
{
    RegistraServizi();
    RegistraEditorProgetto();
    // The fixture project, its drawing grown by some thousand lines: a
    // reading long enough to show its progress.
    QFile completo(QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"));
    ASSERT_TRUE(completo.open(QIODevice::ReadOnly));
    const QByteArray fissato = completo.readAll();
    const QByteArray entita = "ENTITIES\r\n";
    const qsizetype inizio = fissato.indexOf(entita);
    // The section must be found, since the added lines go in right behind its heading.
    ASSERT_GT(inizio, 0);
    QByteArray linee;
    // Each turn writes one LINE entity of a DXF drawing: codes 10 and 20 are its start, 11 and 21
    // its end. For i = 7 it runs from (7, 0) to (7, 1).
    for (int i = 0; i < 4000; ++i)
        linee += "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n" + QByteArray::number(i) + ".0\r\n 20\r\n0.0\r\n 11\r\n" +
                 QByteArray::number(i) + ".0\r\n 21\r\n1.0\r\n";
    const QByteArray stato = "<FormWindowState>0</FormWindowState>";
    // replace() does nothing when the text is missing. Without this check the maximised pass would
    // quietly run on the normal state.
    ASSERT_TRUE(fissato.contains(stato));
    ASSERT_TRUE(fissato.contains("<FormTreeViewWidth>2400</FormTreeViewWidth>"));
    // Null until the project window exists, which at the first status bar changes it does not.
    const auto editor = [] { return dynamic_cast<FinestraProgetto*>(Cornice().Finestra(Tag::Progetto, false)); };
    // Reads the text whether the box is a multi-line or a single-line one. A null pointer or
    // another kind of widget gives an empty string.
    const auto testo = [](const QWidget* w) {
        if (const auto* p = qobject_cast<const QPlainTextEdit*>(w))
            return p->toPlainText().toStdString();
        const auto* l = qobject_cast<const QLineEdit*>(w);
        return l ? l->text().toStdString() : std::string();
    };
    // One change of the status bar together with the state of the screen at that moment. All of it
    // is stored as values, because the panels and the project window go on changing and are gone
    // when the records are checked.
    struct Visto {
        int pannello;
        QString testo;
        int larghezza;   // of the panel, twips
        int pixel;       // of the text as the panel's font draws it
        int spazio;      // the room the panel's text has, pixels
        bool editor;     // the project window on the screen
        std::string titolo, descrizione;
    };
    for (const bool massimizzata : {false, true}) {
        SCOPED_TRACE(massimizzata);
        // Also needed by the wait further down: with the name "completo.fvn" left from the first
        // pass, the second would take the project as open before reading it.
        NuovoProgettoSenzaAvviso(DocumentoCorrente());
        ProgettoCorrente().ProgettoModificato = false;
        QByteArray testoProgetto = fissato;
        // Placed right after the section's heading, ahead of the drawing's own entities, so the
        // rest of the file stays as it was.
        testoProgetto.insert(inizio + entita.size(), linee);
        // The state 2 in the file must bring the window up maximised, and 0 must not; the check on
        // isMaximized() follows the same flag.
        testoProgetto.replace(stato, massimizzata ? "<FormWindowState>2</FormWindowState>" : stato);
        QTemporaryDir cartella;
        const QString file = cartella.filePath(QStringLiteral("completo.fvn"));
        QFile scritto(file);
        ASSERT_TRUE(scritto.open(QIODevice::WriteOnly));
        scritto.write(testoProgetto);
        // Closed here so that the whole text is on disk before the main window reads it.
        scritto.close();

        std::vector<Visto> visti;
        bool tasti = false;
        const frmMain* mostrata = nullptr;
        const QMetaObject::Connection avvisi =
            QObject::connect(&sbStatusBar().Avvisi(), &AvvisiBarraStato::cambiato, [&](int n) {
                if (!mostrata)
                    return;
                FinestraProgetto* e = editor();
                QWidget* descrizione = e ? e->Widget(NomeCtrl("Text1", 0)) : nullptr;
                const QLabel* pannello = mostrata->Pannello(n);
                // The width is measured with the panel's font at the moment of the change, so that
                // each text is compared with the room it had then.
                visti.push_back({n, sbStatusBar().Testo(n), sbStatusBar().LarghezzaTwips(n),
                                 QFontMetrics(pannello->font()).horizontalAdvance(sbStatusBar().Testo(n)),
                                 SpazioDelTesto(*pannello), e && e->isVisible(),
                                 e ? e->windowTitle().toStdString() : std::string(), testo(descrizione)});
                // Typed into the description box while the project is read:
                // the window system hands the keys over once the reading ends.
                if (descrizione && !tasti) {
                    // Set before the keys are posted, so that later changes of the status bar do
                    // not post them again. Checked at the end, it also proves that the description
                    // box existed while the project was being read.
                    tasti = true;
                    // The events are posted and not sent, so they wait in the queue as real
                    // keystrokes would. Qt takes ownership of them, hence the plain new.
                    for (const auto& [tasto, lettera] :
                         {std::pair{Qt::Key_X, "X"}, {Qt::Key_Y, "Y"}, {Qt::Key_Z, "Z"}})
                        QCoreApplication::postEvent(descrizione, new QKeyEvent(QEvent::KeyPress, tasto, Qt::NoModifier,
                                                                               QString::fromLatin1(lettera)));
                }
            });
        {
            frmMain finestra(QLatin1Char('"') + file + QLatin1Char('"'));
            mostrata = &finestra;
            finestra.show();
            const auto aperto = [] { return ProgettoCorrente().NomeProgetto == QLatin1String("completo.fvn"); };
            EXPECT_TRUE(QTest::qWaitFor(aperto, 5000));
            mostrata = nullptr;
            QObject::disconnect(avvisi);
            // Gives keys still in the queue their chance to arrive. If they were not discarded,
            // the description below would no longer be just "Casa Rossi".
            QApplication::processEvents();
            FinestraProgetto* e = editor();
            ASSERT_NE(e, nullptr);
            auto* sotto = qobject_cast<QMdiSubWindow*>(e->parentWidget());
            ASSERT_NE(sotto, nullptr);
            EXPECT_TRUE(tasti);
            EXPECT_TRUE(e->isVisible());
            EXPECT_EQ(sotto->isMaximized(), massimizzata);
            // The splitter works in whole pixels, so the width in twips cannot come back exact. At
            // 15 twips to the pixel the tolerance of 30 is two pixels.
            EXPECT_NEAR(e->LarghezzaAlbero(), 2400, 30);
            auto* divisore = e->findChild<QSplitter*>();
            ASSERT_NE(divisore, nullptr);
            // The tree keeps its saved width and the larger share of the window goes to the pane
            // beside it.
            EXPECT_GT(divisore->sizes().value(1), divisore->sizes().value(0));
            EXPECT_EQ(testo(e->Widget(NomeCtrl("Text1", 0))), "Casa Rossi");
            EXPECT_EQ(ProgettoCorrente().DatiGenerali.progetto, QStringLiteral("Casa Rossi"));
            // Neither the reading nor the keys typed meanwhile may leave the project marked as
            // changed.
            EXPECT_FALSE(ProgettoCorrente().ProgettoModificato);
            // The progress bar is wiped once the opening is over.
            EXPECT_EQ(sbStatusBar().Testo(3), QString());
            finestra.AreaDocumenti()->closeAllSubWindows();
        }
        ASSERT_FALSE(visti.empty());
        bool disegno = false;
        for (const Visto& v : visti) {
            // Whenever the project window was on the screen it already had its title and
            // description: it never shows empty or half read.
            if (v.editor) {
                EXPECT_EQ(v.titolo, "completo.fvn") << v.pannello << " " << v.testo.toStdString();
                EXPECT_EQ(v.descrizione, "Casa Rossi") << v.pannello << " " << v.testo.toStdString();
            }
            // A bar longer than the one the project's reading leaves for the
            // drawing, not yet whole, as the panel shows it: the bar never
            // runs past the panel.
            if (v.pannello != 3)
                continue;
            EXPECT_LE(v.pixel, v.spazio) << v.testo.size();
            // With 200 pixels of room a bar counts when it is wider than 158 (three quarters plus
            // 8) and narrower than 198. One such record is enough to show that the progress went
            // on during the drawing.
            disegno = disegno || (v.pixel > v.spazio * 3 / 4 + 8 && v.pixel < v.spazio - 2);
        }
        EXPECT_TRUE(disegno);
    }
    RimuoviRegistrazioneFinestra(Tag::Progetto);
}

} // namespace CALDAVIA_ID_SORGENTE
