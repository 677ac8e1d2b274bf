// Every input dialog in its window, offscreen, over a project read from a
// file: the window is fixed in size, its lists take no typing, Enter is Ok,
// Esc is Annulla, its close box is the dialog's; each is saved as a picture
// for a look (CALDAVIA_FOTO_DIALOGHI names the folder).
#include "percorsi_prova.h"
#include "ambiente_prova.h"
#include "calc/dialoghi/DialoghiMotore.h"
#include "core/BarraStato.h"
#include "core/ProgettoModello.h"
#include "core/Progetto.h"
#include "core/ProgettoVuoti.h"
#include "editor/dialoghi/DialoghiApporti.h"
#include "editor/dialoghi/DialoghiCaselle.h"
#include "editor/dialoghi/DialoghiImpianto.h"
#include "calc/dialoghi/DialoghiSerramenti.h"
#include "editor/dialoghi/DialoghiZone.h"
#include "editor/ui/Dialoghi.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "core/dialoghi/Inboxs.h"
#include "core/dialoghi/Infisso.h"
#include "platform/ui/FinestraDialogo.h"
#include "platform/ui/Griglia.h"
#include "projectfile/AperturaProgetto.h"
#include "support/contesto_progetto.h"
#include "support/ordine_tab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace caldavia {
namespace CALDAVIA_ID_SORGENTE {

using Fabbrica = std::function<std::unique_ptr<ModelloDialogo>(Progetto&)>;

// One dialog of the table. nome labels failures and names the saved picture. crea builds a new
// model on each call, so a dialog changed by one test never reaches the next.
struct Voce {
    const char* nome;
    Fabbrica crea;
};

// Makes the factory for dialogs whose arguments don't depend on the project. The arguments are
// captured by copy and the lambda is not mutable, so a factory can be called many times and hands
// the same values to each new D. Entries that need a record of the project, or a value read afresh
// each time, use their own lambda instead.
template <class D, class... A> Fabbrica fa(A... argomenti)
{
    return [=](Progetto&) { return std::make_unique<D>(argomenti...); };
}

// The table walked by the two tests that cover every dialog: a dialog added here is checked by
// both with no other change.
const std::vector<Voce>& Dialoghi()
{
    // Built once, on the first call, which happens inside a test body and so after SetUp. The
    // arguments given to fa are evaluated at that moment and kept; those inside the lambdas are
    // evaluated at each crea, against the project passed in.
    static const std::vector<Voce> tutti = {
        {"inboxs", fa<DialogoInboxs>(QStringLiteral("2,5"), QStringLiteral("Area del vetro [m²]"), 1)},
        {"inboxtext", fa<DialogoInboxtext>(QStringLiteral("Note"), QStringLiteral("Note del progetto"))},
        {"ricerca", fa<DialogoRicerca>(QString(), RigheRicerca{{QStringLiteral("S1"), QStringLiteral("Muro")},
                                                                {QStringLiteral("S12"), QStringLiteral("Solaio")}})},
        {"infisso", fa<DialogoInfisso>(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, DatiInfisso{})},
        {"inbox2", fa<DialogoInbox2>(QStringLiteral("N "))},
        {"inboxt2",
         [](Progetto& p) {
             // The record is looked up when the factory runs, so it belongs to the project the
             // current test has loaded. The index is the number shown in the title: record 1 goes
             // with "n. 1".
             return std::make_unique<DialogoInboxt2>(p, Stato(), sbStatusBar(), Finestre(), p.StruttureDisperdenti[1],
                                                     QStringLiteral("Struttura disperdente n. 1 adiacente con"));
         }},
        {"inboxtcodici",
         [](Progetto& p) {
             return std::make_unique<DialogoInboxtcodici>(p, Stato(), Finestre(), QStringLiteral("1"),
                                                          QStringLiteral("Codice della struttura"), 3);
         }},
        {"inboxzt", fa<DialogoInboxzt>()},
        {"frmInputCoords", fa<DialogoInputCoords>(QStringLiteral("Punto"), int16_t(2), QStringLiteral("0.00"), 12.5f,
                                                  -3.0f)},
        {"frmInputVetrata",
         [](Progetto& p) {
             return std::make_unique<DialogoInputVetrata>(QStringLiteral("1,5"), QStringLiteral("0,9"), p);
         }},
        {"frmFattoreBu",
         [](Progetto& p) {
             return std::make_unique<DialogoFattoreBu>(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, p.Locali_nr[1], QStringLiteral("0,5"), int16_t(1), true);
         }},
        {"forzata2",
         [](Progetto& p) {
             return std::make_unique<DialogoRicambi>(p.ZoneTermiche[1], p.Locali[1], QStringLiteral("Zona termica n. 1"));
         }},
        {"frmCapacitaTermica",
         [](Progetto& p) {
             return std::make_unique<DialogoCapacitaTermica>(p.ZoneTermiche[1], int16_t(2), QStringLiteral("120,0"),
                                                             QStringLiteral("Capacità termica"));
         }},
        {"radiatore", [](Progetto& p) { return std::make_unique<DialogoRadiatore>(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, p.Locali[1]); }},
        {"apporti",
         [](Progetto& p) {
             // Thirteen places so that the month number is the index: place 0 is unused and stays
             // 0, as do months 4 to 9, while the six months listed get 30 days each.
             std::array<int16_t, 13> giorni{};
             for (int m : {1, 2, 3, 10, 11, 12})
                 giorni[size_t(m)] = 30;
             return std::make_unique<DialogoApporti>(p, Stato(), sbStatusBar(), Finestre(), p.StruttureDisperdenti[2], giorni,
                                                     QStringLiteral("Struttura n. 2"));
         }},
        {"apporti opaca",
         [](Progetto& p) {
             // A single month with days: place 1 holds 31 and the other twelve places are zero.
             std::array<int16_t, 13> giorni{};
             giorni[1] = 31;
             return std::make_unique<DialogoApporti>(p, Stato(), sbStatusBar(), Finestre(), p.StruttureDisperdenti[1], giorni,
                                                     QStringLiteral("Struttura n. 1"));
         }},
        {"apporti vetrata",
         [](Progetto& p) {
             // Works on a copy, so the changed field stays out of the project's record 2, which
             // the plain "apporti" entry also uses.
             StrutturaEdilizia s = p.StruttureDisperdenti[2];
             s.tipoAreaequivalente = 1;
             // Only the first five places are listed; the language fills the others with zero.
             // Months 1 to 4 get 31, 28, 31 and 15 days, months 5 to 12 none.
             return std::make_unique<DialogoApporti>(p, Stato(), sbStatusBar(), Finestre(), s, std::array<int16_t, 13>{0, 31, 28, 31, 15},
                                                     QStringLiteral("Struttura n. 2"));
         }},
        {"apporti speciale",
         [](Progetto& p) {
             // The same record 2 once more, copied and given another pair of field values, so that
             // the three entries built on it open the dialog on three different inputs.
             StrutturaEdilizia s = p.StruttureDisperdenti[2];
             s.tipoAreaequivalente = 2;
             s.tipomuro = 1;
             return std::make_unique<DialogoApporti>(p, Stato(), sbStatusBar(), Finestre(), s, std::array<int16_t, 13>{0, 31},
                                                     QStringLiteral("Struttura n. 2"));
         }},
        {"angolo", fa<DialogoAngolo>(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, 0)},
        {"frmAngoloOrizz", fa<DialogoAngolo>(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, 1)},
        {"frmAngoloVert", fa<DialogoAngolo>(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, 2)},
        {"trasmsol", [](Progetto&) { return std::make_unique<DialogoTrasmSol>(Stato(), sbStatusBar(), 0.75f); }},
        {"tapparelle", [](Progetto&) { return std::make_unique<DialogoTapparelle>(Stato(), sbStatusBar(), 0.8f); }},
        {"vetrate", fa<DialogoVetrate>(QStringLiteral("1,400"), DatiInfisso{})},
        {"telai", fa<DialogoTelai>(QStringLiteral("3,500"), int16_t(6))},
        {"vetro_trasm_lin", fa<DialogoTrasmLineare>(QStringLiteral("0,05"))},
        {"gas", [](Progetto&) { return std::make_unique<DialogoGas>(Stato(), sbStatusBar(), QStringLiteral("0,250")); }},
        {"tapparelle2",
         [](Progetto&) { return std::make_unique<DialogoTapparelle2>(Stato(), sbStatusBar(), QStringLiteral("0,200")); }},
        {"frmFattoreCorrettivoPT", fa<DialogoFattorePT>(QStringLiteral("10"))},
        {"frmTubazioni", [](Progetto& p) { return std::make_unique<DialogoTubazioni>(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, p.elementi_rete[1]); }},
        {"isolanti_cond", fa<DialogoIsolanti>()},
        {"emissione",
         [](Progetto& p) {
             return std::make_unique<DialogoEmissione>(p.ZoneTermiche[1], QStringLiteral("Zona termica n. 1"));
         }},
        {"regolazione",
         [](Progetto& p) {
             return std::make_unique<DialogoRegolazione>(p.RegolazioniZone[1], 0.97f,
                                                         QStringLiteral("Zona termica n. 1"));
         }},
        {"frmDistribuzione", fa<DialogoDistribuzione>(std::array<int16_t, 4>{0, 2, -1, 2})},
        {"frmAccumulatore", fa<DialogoAccumulatore>(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, std::array<float, 5>{1.2f, 0.05f, 0.04f, 60, 20})},
        {"litrigiorno",
         [](Progetto& p) { return std::make_unique<DialogoLitriGiorno>(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, DatiAcquaCaldaDi(p), 100.0f); }},
        {"litriora", [](Progetto& p) { return std::make_unique<DialogoLitriOra>(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, DatiAcquaCaldaDi(p)); }},
        {"frmFotovPicco", [](Progetto&) { return std::make_unique<DialogoFotovPicco>(Stato(), sbStatusBar(), int16_t(1)); }},
        {"terreno",
         [](Progetto& p) {
             // A local copy of record 1 is handed to the dialog in place of the project's own
             // element.
             StrutturaEdilizia s = p.StruttureDisperdenti[1];
             return std::make_unique<DialogoTerreno>(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, p, s);
         }},
        {"frmFattoreBtrx", fa<DialogoFattoreBtrx>(int16_t(0), QStringLiteral("0,65"))},
    };
    return tutti;
}

// Sets up each test with the sample project loaded and the dialog hooks installed. The test
// framework builds a new fixture for each test: the guards are constructed before SetUp, so they
// see the hooks as they were before InstallaDialoghi, and are destroyed after TearDown.
class FinestreDialoghi : public ::testing::Test {
protected:
    // The hooks this test replaces, put back when it ends.
    GuardiaValore<ServiziFinestre> finestre_{Finestre()};
    // Covers the hook that runs a dialog. The last test calls InstallaFinestreDialoghi and then
    // opens a dialog through this hook, so without the guard that change could carry over into
    // later tests.
    GuardiaValore<EsecutoreDialogo> esecutore_{EsecutoreDialoghi()};
    void SetUp() override
    {
        // Must come before the load, which fills the current document the tests then read through
        // ProgettoCorrente().
        prova::AmbienteNuovo();
        // Lives until SetUp returns, so it covers the load and the installation of the dialogs but
        // not the test body.
        CatturaMessaggi cattura;
        // A fatal check: if the project doesn't open, the framework skips the test body, so no
        // test indexes records that were never loaded. TearDown still runs.
        ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                                 prova::AperturaDelProgramma()),
                  EsitoApertura::Aperto);
        // Changes the Finestre() hooks that finestre_ has already recorded, which is why the guard
        // has to be a member and not a local of this method.
        InstallaDialoghi(Finestre(), Stato());
        // The icon theme the main window sets.
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << QStringLiteral("/usr/share/icons"));
        QIcon::setThemeName(QStringLiteral("breeze"));
    }
    void TearDown() override
    {
        prova::AmbienteNuovo();
    }
};

// Builds each dialog, shows it and inspects the real widgets against the model. Checks are mostly
// non-fatal, so one run reports the faults of many dialogs, each under its name.
TEST_F(FinestreDialoghi, EveryDialogIsFixedWithUneditableListsAndItsButtons)
{
    // Empty when the variable is not set, and then no picture is written; the checks are the same
    // either way.
    const QString cartella = qEnvironmentVariable("CALDAVIA_FOTO_DIALOGHI");
    for (const Voce& v : Dialoghi()) {
        SCOPED_TRACE(v.nome);
        // Declared before the window so that it is destroyed after it: the window is built on a
        // reference to the model.
        auto modello = v.crea(ProgettoCorrente());
        FinestraDialogo f(*modello);
        f.show();
        // Lets the pending show and layout events run, so that the sizes and positions read below
        // are the final ones.
        QApplication::processEvents();
        // A window whose smallest and largest sizes are equal can't be resized by the user.
        EXPECT_EQ(f.minimumSize(), f.maximumSize());
        EXPECT_EQ(f.windowTitle(), modello->Caption);
        for (QComboBox* c : f.findChildren<QComboBox*>())
            EXPECT_FALSE(c->isEditable());
        // Not every dialog need have this button, so the check applies only where the model
        // declares it. Where it does, a missing widget or one of another kind ends the test.
        if (modello->Esiste(QStringLiteral("Command1(0)"))) {
            auto* ok = qobject_cast<QPushButton*>(f.Widget(QStringLiteral("Command1(0)")));
            ASSERT_NE(ok, nullptr);
            // In a dialog window the default button is the one Enter presses when the focused
            // control doesn't use the key itself.
            EXPECT_TRUE(ok->isDefault());
        }
        // Nothing is clipped: every visible control lies inside the window.
        for (QWidget* w : f.findChildren<QWidget*>()) {
            // Only direct children are compared, because a widget's geometry is expressed in its
            // parent's coordinates: for one nested in a frame or a page it could not be compared
            // with the window's own rectangle. Controls the dialog hides on purpose are passed
            // over too.
            if (!w->isVisibleTo(&f) || w->parentWidget() != &f)
                continue;
            EXPECT_TRUE(f.rect().contains(w->geometry())) << w->objectName().toStdString();
        }
        if (!cartella.isEmpty()) {
            // Creates the missing parent folders as well and succeeds when the folder exists, so
            // it can be repeated for each dialog.
            QDir().mkpath(cartella);
            // Spaces in the name become underscores: "apporti opaca" is saved as
            // apporti_opaca.png. Names in the table must stay distinct, or one picture overwrites
            // another.
            f.grab().save(cartella + QLatin1Char('/') + QString::fromLatin1(v.nome).replace(' ', '_') + ".png");
        }
        f.close();
    }
}

// Tab walks every dialog's boxes and buttons as they stand, top to bottom and
// left to right, on each of its pages.
TEST_F(FinestreDialoghi, TabFollowsTheControlsOfEveryDialogInReadingOrder)
{
    for (const Voce& v : Dialoghi()) {
        SCOPED_TRACE(v.nome);
        auto modello = v.crea(ProgettoCorrente());
        FinestraDialogo f(*modello);
        f.show();
        QApplication::processEvents();
        // Turns each message of the tab order check into a failure of its own, with the dialog and
        // the page it was found on. ADD_FAILURE doesn't stop the test, so the walk goes on to the
        // next page and dialog.
        const auto controlla = [&](const std::string& dove) {
            for (const std::string& errore : prova::ControllaOrdineTab(f))
                ADD_FAILURE() << v.nome << dove << ": " << errore;
        };
        // The dialog as it opens, which is the only check for one without tabs.
        controlla("");
        for (QTabWidget* schede : f.findChildren<QTabWidget*>())
            for (int i = 0; i < schede->count(); ++i)
                if (schede->isVisible() && schede->isTabEnabled(i) && schede->isTabVisible(i)) {
                    // Controls on a page that isn't showing are hidden, so each page has to be
                    // brought forward, and its events processed, before its order can be checked.
                    // Pages that are disabled or hidden are skipped, since the user can't reach
                    // them.
                    schede->setCurrentIndex(i);
                    QApplication::processEvents();
                    controlla(" > " + schede->tabText(i).toStdString());
                }
        f.close();
    }
}

// The pick list opens at its current row, highlighted and in view; Ok takes
// the row highlighted, whether a click or the keys put it there.
TEST_F(FinestreDialoghi, ThePickListOkTakesTheHighlightedRow)
{
    // Row k - 1 holds number k, so the row at index 24 is number 25. Forty rows leave room to move
    // up and down from the middle and to check that the opening row is scrolled into view.
    RigheRicerca righe;
    for (int k = 1; k <= 40; ++k)
        righe.push_back({QString::number(k), QStringLiteral("Struttura %1").arg(k)});
    struct Caso {
        const char* nome;
        // Counts from 0, with -1 for no current value, while attesa counts from 1: opening at 24
        // and pressing Ok at once answers 25.
        int iniziale;
        int clic;                // row clicked first (-1 none)
        std::vector<std::pair<int, Qt::KeyboardModifiers>> tasti; // then these keys
        // A negative value means the row depends on the height of the list, as with Page Up; the
        // answer is then compared with the row the grid itself reports.
        int attesa;             // the answer, from 1 (0 none)
    };
    // Rows worked through: from 24, Up goes to row 23 and answers 24. Home alone moves within the
    // row and still answers 25, while Ctrl+Home goes to row 0 and answers 1. A click on row 7 and
    // then Down reaches row 8, answer 9. With nothing highlighted the first Down lands on row 0,
    // answer 1.
    const Caso casi[] = {
        {"current value", 24, -1, {}, 25},
        {"current value, up", 24, -1, {{Qt::Key_Up, Qt::NoModifier}}, 24},
        {"current value, home", 24, -1, {{Qt::Key_Home, Qt::NoModifier}}, 25},
        {"current value, ctrl+home", 24, -1, {{Qt::Key_Home, Qt::ControlModifier}}, 1},
        {"current value, page up", 24, -1, {{Qt::Key_PageUp, Qt::NoModifier}}, -1},
        {"first row, down twice", 0, -1, {{Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Down, Qt::NoModifier}}, 3},
        {"no current value, down", -1, -1, {{Qt::Key_Down, Qt::NoModifier}}, 1},
        {"no current value, down twice", -1, -1, {{Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Down, Qt::NoModifier}}, 2},
        {"clicked, then up twice", -1, 3, {{Qt::Key_Up, Qt::NoModifier}, {Qt::Key_Up, Qt::NoModifier}}, 2},
        {"clicked, then down", 5, 7, {{Qt::Key_Down, Qt::NoModifier}}, 9},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DialogoRicerca d(QStringLiteral("Lista strutture edilizie disperdenti"), righe, c.iniziale);
        FinestraDialogo f(d);
        f.show();
        QApplication::processEvents();
        auto* g = qobject_cast<Griglia*>(f.Widget(QStringLiteral("VSFlexGrid1")));
        ASSERT_NE(g, nullptr);
        // Without a current value nothing is highlighted.
        if (c.iniziale >= 0) {
            EXPECT_EQ(g->currentIndex().row(), c.iniziale);
            // The cell's rectangle is in viewport coordinates, so a row scrolled out of view falls
            // outside the viewport's own rectangle. Testing the centre accepts a row cut slightly
            // at the edge.
            const QRect cella = g->visualRect(g->model()->index(c.iniziale, 1));
            EXPECT_TRUE(g->viewport()->rect().contains(cella.center())) << "row " << c.iniziale << " not in view";
        } else {
            EXPECT_FALSE(g->currentIndex().isValid());
        }
        g->setFocus();
        if (c.clic >= 0) {
            // The position comes in viewport coordinates, so the click is sent to the viewport and
            // not to the grid around it.
            const QRect r = g->visualRect(g->model()->index(c.clic, 1));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        }
        for (const auto& [tasto, modificatori] : c.tasti)
            QTest::keyClick(g, Qt::Key(tasto), modificatori);
        auto* ok = qobject_cast<QPushButton*>(f.Widget(QStringLiteral("Command1(0)")));
        ASSERT_NE(ok, nullptr);
        // click() does nothing on a disabled button, so without this check a button left disabled
        // would show up only as a puzzling wrong answer.
        ASSERT_TRUE(ok->isEnabled());
        ok->click();
        EXPECT_EQ(d.Esito(), EsitoDialogo::Ok);
        // Page Up lands where the page ends: Ok takes the row highlighted.
        EXPECT_EQ(d.IndiceRicerca, c.attesa >= 0 ? c.attesa : g->currentIndex().row() + 1);
    }
    // Without a current value Ok waits for a choice.
    DialogoRicerca d(QString(), righe);
    FinestraDialogo f(d);
    f.show();
    auto* ok = qobject_cast<QPushButton*>(f.Widget(QStringLiteral("Command1(0)")));
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->isEnabled());
}

// Esc presses Annulla, the close box asks the dialog; the logic closes the
// window in both cases.
TEST_F(FinestreDialoghi, EscAndTheCloseBoxReachTheLogic)
{
    {
        // The key is sent to the window itself, so the result doesn't depend on which control has
        // the focus.
        DialogoInboxs d(QStringLiteral("2,5"), QStringLiteral("Lunghezza"), 1);
        FinestraDialogo f(d);
        f.show();
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_EQ(d.Esito(), EsitoDialogo::Annulla);
        EXPECT_FALSE(f.isVisible());
    }
    {
        DialogoFattorePT d(QStringLiteral("10"));
        FinestraDialogo f(d);
        f.show();
        // The option is chosen on the model and not through its widget, so the window is brought
        // into line by the Sincronizza that follows. Closing must then drop this choice.
        d.Clic(QStringLiteral("Option1(4)"));
        f.Sincronizza();
        f.close();
        EXPECT_TRUE(d.Chiuso());
        EXPECT_EQ(d.Risposta(), QStringLiteral("10")); // the opening value
    }
}

// Typing into a box and pressing Enter confirms through the logic: the text
// as the widget holds it becomes the answer.
TEST_F(FinestreDialoghi, TypedTextAndEnterAnswer)
{
    DialogoInboxs d(QString(), QStringLiteral("Lunghezza"), 1);
    FinestraDialogo f(d);
    f.show();
    // Qt gives the keyboard focus only inside the active window, and offscreen no window manager
    // activates one, so the test does it before calling setFocus.
    QApplication::setActiveWindow(&f);
    auto* e = qobject_cast<QLineEdit*>(f.Widget(QStringLiteral("Text1")));
    ASSERT_NE(e, nullptr);
    e->setFocus();
    QTest::keyClicks(e, QStringLiteral("1.25"));
    EXPECT_EQ(e->text(), QStringLiteral("1,25")); // the point becomes the comma
    // Enter is sent to the box, not to the button: it has to travel from the edit to Ok and carry
    // the text with it.
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(d.Esito(), EsitoDialogo::Ok);
    EXPECT_EQ(d.Risposta(), QStringLiteral("1,25"));
}


// The window calculator's "a" box holds "0,000" and has the focus: a click
// into it and the number typed replace the old text, Tab stores it; a text
// that is not a number is refused with the box's range message and the box
// keeps its value.
TEST_F(FinestreDialoghi, LaCasellaDelCalcoloInfissoNonAccodaIlNumeroDigitato)
{
    // Starts from blank input data, which is why the box opens at zero.
    DialogoInfisso d{{sbStatusBar(), Stato(), Finestre()}, DatiInfisso{}};
    // Entered on the model before the window exists, so the window opens with it already in place.
    d.Digita(QStringLiteral("Text1(2)"), QStringLiteral("1,2")); // L, which bounds a
    FinestraDialogo f(d);
    f.show();
    QApplication::setActiveWindow(&f);
    auto* a = qobject_cast<QLineEdit*>(f.Widget(QStringLiteral("Text1(0)")));
    auto* h = qobject_cast<QLineEdit*>(f.Widget(QStringLiteral("Text1(1)")));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(h, nullptr);
    a->setFocus();
    // Focus changes have to be delivered before the click: how the box treats its old text depends
    // on whether it already had the focus.
    QApplication::processEvents();
    ASSERT_TRUE(a->hasFocus());
    EXPECT_EQ(a->text(), QStringLiteral("0,000"));
    // Right-aligned: the click lands before the old text.
    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(4, a->height() / 2));
    QTest::keyClicks(a, QStringLiteral("0,08"));
    // Had the click only placed the caret, the old text would have stayed behind the new one,
    // giving "0,080,000". The text is still as typed here; the three decimals appear only once Tab
    // stores it.
    EXPECT_EQ(a->text(), QStringLiteral("0,08"));
    QTest::keyClick(a, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(h->hasFocus());
    // Place 0 of the inputs belongs to Text1(0): the number has reached the logic, not just the
    // widget.
    EXPECT_FLOAT_EQ(d.Ingressi()[0], 0.08f);
    EXPECT_EQ(a->text(), QStringLiteral("0,080"));

    // Typed after the old text: not a number, refused.
    a->setFocus();
    QApplication::processEvents();
    // Moves the caret to the end and drops any selection, so the next keys are added to the old
    // text: "0,080" and ",5" make "0,080,5".
    a->end(false);
    QTest::keyClicks(a, QStringLiteral(",5"));
    EXPECT_EQ(a->text(), QStringLiteral("0,080,5"));
    QTest::keyClick(a, Qt::Key_Tab);
    QApplication::processEvents();
    // The refused text must leave both sides as they were: the stored input stays 0.08 and the box
    // shows it again with its three decimals.
    EXPECT_FLOAT_EQ(d.Ingressi()[0], 0.08f);
    EXPECT_EQ(a->text(), QStringLiteral("0,080"));
    // The refusal is reported in panel 1 of the status bar, the bar handed to the dialog in its
    // context.
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Valore di 'a' troppo basso"));
}

// In the ground dialog Enter confirms a box, not the dialog.
TEST_F(FinestreDialoghi, EnterInAGroundBoxKeepsTheDialogOpen)
{
    StrutturaEdilizia s = ProgettoCorrente().StruttureDisperdenti[1];
    DialogoTerreno d(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, ProgettoCorrente(), s);
    FinestraDialogo f(d);
    f.show();
    QApplication::setActiveWindow(&f);
    auto* e = qobject_cast<QLineEdit*>(f.Widget(QStringLiteral("txt_lambda_ter")));
    ASSERT_NE(e, nullptr);
    e->setFocus();
    QApplication::processEvents();
    // Without the selection the typed number would be inserted into the old text instead of
    // replacing it.
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("1.8"));
    QTest::keyClick(e, Qt::Key_Return);
    // Gives a close that was merely queued the chance to happen, so that the two checks below can
    // catch it.
    QApplication::processEvents();
    EXPECT_FALSE(d.Chiuso());
    EXPECT_TRUE(f.isVisible());
}


// A tabbed dialog keeps the page the user chose, by a click on its tab or
// by Ctrl+Tab, through what is typed, confirmed and clicked on it: its
// header shows the page that shows, and no other page shows. On the ground
// dialog's "Pavimento" the perimeter typed and left by Tab stays, and the
// next number goes into the box that has the focus, the walls' thickness.
TEST_F(FinestreDialoghi, UnaSchedaSceltaRestaQuellaMostrata)
{
    // A copy with its calculation method set for this test. The factory in casi captures it by
    // reference, so it must stay alive for the whole loop.
    StrutturaEdilizia terreno = ProgettoCorrente().StruttureDisperdenti[1];
    terreno.terreno_metodo_calcolo = 0;
    // Types into whatever control has the focus rather than into a named box, so a focus that
    // strays puts the number in the wrong field and the caller's checks show it. The focus is read
    // again before Tab because typing may have moved it. The assertion leaves only this lambda,
    // not the test.
    auto digita = [](const QString& testo) {
        QWidget* fuoco = QApplication::focusWidget();
        ASSERT_NE(fuoco, nullptr);
        QTest::keyClicks(fuoco, testo);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    };
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<ModelloDialogo>()> crea;
        const char* schede;
        // Counted from 0. When the pages are reached by keys it is also the number of Ctrl+Tab
        // presses, so the dialog must open on its first page.
        int pagina;
        const char* primo; // the control on that page the user goes to
        std::function<void(FinestraDialogo&, ModelloDialogo&)> usa;
    };
    const Caso casi[] = {
        {"terreno", [&] { return std::make_unique<DialogoTerreno>(ContestoNumeri{sbStatusBar(), Stato(), Finestre()}, ProgettoCorrente(), terreno); }, "C1Tab1", 2,
         "txt_p",
         [&](FinestraDialogo& f, ModelloDialogo& d) {
             // The cast is valid because this row's crea builds a DialogoTerreno. The result is
             // held by reference, so the later checks read the values as they stand after each
             // entry.
             const StrutturaEdilizia& s = static_cast<DialogoTerreno&>(d).Struttura();
             // Two values that typing on this page must not touch. They are kept to prove that no
             // keystroke ended up in a control of another page.
             const float lambda = s.lambda_ter;
             const int16_t tipo = s.tipo_terreno;
             digita(QStringLiteral("36"));
             EXPECT_FLOAT_EQ(s.p, 36.0f);
             EXPECT_EQ(qobject_cast<QLineEdit*>(f.Widget(QStringLiteral("txt_p")))->text(), QStringLiteral("36,00"));
             EXPECT_EQ(QApplication::focusWidget(), f.Widget(QStringLiteral("txt_w")));
             // Goes to txt_w, where the previous Tab left the focus. The perimeter is then checked
             // again, since storing the second number must not disturb the first.
             digita(QStringLiteral("0.36"));
             EXPECT_FLOAT_EQ(s.w, 0.36f);
             EXPECT_FLOAT_EQ(s.p, 36.0f);
             EXPECT_FLOAT_EQ(s.lambda_ter, lambda);
             EXPECT_EQ(s.tipo_terreno, tipo);
         }},
        {"trasmsol", [] { return std::make_unique<DialogoTrasmSol>(Stato(), sbStatusBar(), 0.75f); }, "SSTab1", 1, "Option1(2)",
         [](FinestraDialogo& f, ModelloDialogo& d) {
             auto* opzione = qobject_cast<QAbstractButton*>(f.Widget(QStringLiteral("Option1(2)")));
             // Aimed near the left end, where the button's mark is drawn, so the click counts even
             // if the control is wider than its caption.
             QTest::mouseClick(opzione, Qt::LeftButton, {}, QPoint(8, opzione->height() / 2));
             EXPECT_EQ(d[QStringLiteral("Label1")].testo, QStringLiteral("0,82"));
             EXPECT_TRUE(opzione->isChecked());
         }},
    };
    for (const Caso& c : casi) {
        // Each case runs twice on a new dialog, because a click on the tab and Ctrl+Tab reach the
        // page change by different routes.
        for (const bool mouse : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (mouse ? " by mouse" : " by keys"));
            auto d = c.crea();
            FinestraDialogo f(*d);
            f.show();
            QApplication::setActiveWindow(&f);
            QApplication::processEvents();
            auto* schede = qobject_cast<QTabWidget*>(f.Widget(QString::fromLatin1(c.schede)));
            ASSERT_NE(schede, nullptr);
            auto* primo = f.Widget(QString::fromLatin1(c.primo));
            ASSERT_NE(primo, nullptr);
            // The page number is held in three places, the tab widget, its header and the model,
            // and all must agree, with just the chosen page visible. It is repeated after each
            // step, so the first failure tells which step moved the page.
            const auto mostra = [&] {
                EXPECT_EQ(schede->currentIndex(), c.pagina);
                EXPECT_EQ(schede->tabBar()->currentIndex(), c.pagina);
                EXPECT_EQ((*d)[QString::fromLatin1(c.schede)].indice, c.pagina);
                for (int k = 0; k < schede->count(); ++k)
                    EXPECT_EQ(schede->widget(k)->isVisible(), k == c.pagina) << k;
            };
            if (mouse) {
                QTest::mouseClick(schede->tabBar(), Qt::LeftButton, {},
                                  schede->tabBar()->tabRect(c.pagina).center());
                mostra();
                if (auto* casella = qobject_cast<QLineEdit*>(primo)) {
                    // Reaches the box as a user would, then selects its text so that the number
                    // typed replaces it. A control that isn't a text box needs no preparation: its
                    // usa clicks it directly.
                    QTest::mouseClick(casella, Qt::LeftButton);
                    QApplication::processEvents();
                    EXPECT_TRUE(casella->hasFocus());
                    casella->selectAll();
                }
            } else {
                schede->setFocus();
                // The focus is looked up at each press, since changing page can move it. Page 2
                // takes two presses, page 1 takes one.
                for (int k = 0; k < c.pagina; ++k)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
                mostra();
                // Tab on to the first box of the page.
                if (qobject_cast<QLineEdit*>(primo))
                    for (int k = 0; k < 20 && !primo->hasFocus(); ++k)
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                // The Tab loop gives up after 20 presses, so a box that can't be reached fails
                // here instead of hanging the test. Tab also selects a text box's content, so no
                // selectAll is needed on this route. For other controls the check passes at once.
                EXPECT_TRUE(!qobject_cast<QLineEdit*>(primo) || primo->hasFocus());
            }
            mostra();
            // The checks so far are non-fatal, and typing on the wrong page would only add
            // misleading failures. The test stops at any failure recorded so far, including one
            // from an earlier round.
            if (HasFailure())
                return;
            c.usa(f, *d);
            mostra();
            // Brings the window into line with the model once more. A page number left behind in
            // the model would send the tabs back, which the next check would show.
            f.Sincronizza();
            mostra();
            f.close();
        }
    }
}

// The compass answers "NS" to Enter and "" to Esc.
TEST_F(FinestreDialoghi, CompassEnterAndEsc)
{
    struct Caso {
        Qt::Key tasto;
        const char* atteso;
    };
    for (const Caso& c : {Caso{Qt::Key_Return, "NS"}, Caso{Qt::Key_Escape, ""}}) {
        DialogoInbox2 d(QStringLiteral("S "));
        FinestraDialogo f(d);
        f.show();
        QApplication::setActiveWindow(&f);
        // Sent to the window with no control focused by the test, so the answer must come from the
        // dialog's own handling of Enter and Esc.
        QTest::keyClick(&f, c.tasto);
        EXPECT_TRUE(d.Chiuso());
        EXPECT_EQ(d.Risposta(), QLatin1String(c.atteso));
    }
}


// A row chosen in a list of the window reaches the logic, and the window
// shows what the logic recomputed.
TEST_F(FinestreDialoghi, AListChoiceRecomputesTheShownResult)
{
    Locale l = LocaleVuoto();
    l.tipo_ventilazione = 0;
    // A blank zone and a blank room with ventilation type 0, so the results shown don't depend on
    // the sample project.
    DialogoRicambi d(ZonaTermicaVuota(), l, QStringLiteral("Locale n. 1"));
    FinestraDialogo f(d);
    f.show();
    auto* lista = qobject_cast<QComboBox*>(f.Widget(QStringLiteral("Combo1")));
    auto* risultato = qobject_cast<QLineEdit*>(f.Widget(QStringLiteral("Text2")));
    ASSERT_NE(lista, nullptr);
    ASSERT_NE(risultato, nullptr);
    EXPECT_EQ(risultato->text(), QStringLiteral("0,500"));
    lista->setCurrentIndex(1); // "Cucina o bagno con finestra"
    // Setting the index from code doesn't emit activated, which Qt keeps for choices made by the
    // user, so the signal is sent by hand. The window passes the choice to the logic, which
    // recomputes 0,500 into 1,500.
    lista->activated(1);
    EXPECT_EQ(d[QStringLiteral("Combo1")].indice, 1);
    EXPECT_EQ(risultato->text(), QStringLiteral("1,500"));
}

// A box opened from a window gives the keys back to it when it closes: the
// window's shortcuts (Shift+F12 Salva progetto) run again from the control
// that had the keys before.
TEST_F(FinestreDialoghi, ClosingABoxGivesTheKeysBackToItsWindow)
{
    // Replaces the hook that runs dialogs, so the call further down opens a real window.
    InstallaFinestreDialoghi();
    QWidget finestra;
    auto* casella = new QLineEdit(&finestra);
    // A second box that could take the keys: with it the test can tell the focus returning to the
    // right control from the focus merely returning to the window.
    auto* altra = new QLineEdit(&finestra);
    altra->move(0, 40);
    int salvataggi = 0;
    // A shortcut of this kind fires only while its window is active, so the count rises only if
    // the window got its activation back.
    auto* tasto = new QShortcut(QKeySequence(QStringLiteral("Shift+F12")), &finestra, nullptr, nullptr,
                                Qt::WindowShortcut);
    QObject::connect(tasto, &QShortcut::activated, [&salvataggi] { ++salvataggi; });
    finestra.show();
    QApplication::setActiveWindow(&finestra);
    QApplication::processEvents();
    casella->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &finestra);
    ASSERT_EQ(QApplication::focusWidget(), casella);

    RigheRicerca righe{{QStringLiteral("1"), QStringLiteral("Locale 1")}, {QStringLiteral("2"), QStringLiteral("Locale 2")}};
    DialogoRicerca d(QStringLiteral("Lista locali"), righe);
    bool aperta = false;
    // Queued before the dialog opens, because the call that runs it doesn't return until it is
    // closed. The timer fires inside the dialog's own event loop and presses Esc there; aperta
    // records that a modal window was really found.
    QTimer::singleShot(0, [&aperta] {
        QWidget* modale = QApplication::activeModalWidget();
        aperta = modale != nullptr;
        if (modale)
            QTest::keyClick(modale, Qt::Key_Escape);
    });
    EsecutoreDialoghi()(d);
    QApplication::processEvents();
    ASSERT_TRUE(aperta);
    // The outcome has left its opening state, so the call returned because the dialog was
    // answered.
    EXPECT_NE(d.Esito(), EsitoDialogo::Aperto);
    EXPECT_EQ(QApplication::activeWindow(), &finestra);
    EXPECT_EQ(QApplication::focusWidget(), casella);
    // The key goes to the control that had the focus before, and one press must count exactly one
    // save.
    QTest::keyClick(casella, Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_EQ(salvataggi, 1);
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia
