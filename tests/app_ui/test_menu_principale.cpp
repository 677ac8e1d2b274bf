/*
 * Checks that the command registry behind Comandi() and the Qt menus and toolbar stay in step. The
 * fixture builds a window and a MenuPrincipale on the shared registry; its tests change registry
 * entries or trigger, hover and open the Qt actions, then look at the other side. Names of
 * commands run from the window arrive through a callback and collect in eseguiti in the order they
 * were dispatched. The registry outlives a single test, so the fixture resets it before building
 * the window and again after tearing it down.
 */
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/StatoApplicazione.h"
#include "app/ui/MenuPrincipale.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSvgRenderer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

struct MenuPrincipaleTest : ::testing::Test {
    void SetUp() override
    {
        ImpostaTemaIcone();
        Comandi().Ripristina();
        sbStatusBar().ImpostaBarraStato();
        finestra = std::make_unique<QMainWindow>();
        // The callback captures this and writes to eseguiti, so the menu must not outlive the
        // fixture.
        menu = std::make_unique<MenuPrincipale>(finestra.get(), [this](const QString& nome) { eseguiti.append(nome); });
        ImpostaEdizione(Comandi(), Stato());
        inizializza_toolbar(Comandi(), sbStatusBar());
        DisabilitaComandiProgetto(Comandi());
        ImpostaIconeMenu(Comandi());
    }
    void TearDown() override
    {
        // The menu goes before the window, because it was built with a raw pointer to it.
        menu.reset();
        finestra.reset();
        Comandi().Ripristina();
    }
    // Looks an action up and reports a missing one by name. ASSERT_NE cannot be used in a function
    // that returns a value, so the test goes on and the caller receives the null pointer.
    QAction* A(const char* nome)
    {
        QAction* azione = menu->Azione(QString::fromUtf8(nome));
        EXPECT_NE(azione, nullptr) << nome;
        return azione;
    }

    std::unique_ptr<QMainWindow> finestra;
    std::unique_ptr<MenuPrincipale> menu;
    QStringList eseguiti;
};

// Every icon key the menus and the toolbar use, now or when a caption is
// replaced at run time.
QStringList ChiaviUsate()
{
    // These two are seeded by hand because a walk over the registry may not meet them: the first,
    // for instance, arrives with the caption of a recent file.
    QSet<QString> chiavi{QStringLiteral("progettofalvena"), QStringLiteral("filteroff")};
    for (const VoceMenu& voce : Comandi().Voci())
        if (!voce.IconaPrevista().isEmpty())
            chiavi.insert(voce.IconaPrevista());
    for (const PulsanteToolbar& p : Comandi().Pulsanti())
        if (!p.Immagine().isEmpty())
            chiavi.insert(p.Immagine());
    QStringList elenco(chiavi.begin(), chiavi.end());
    // QSet has no fixed order; sorting makes failures appear in the same order on every run.
    elenco.sort();
    return elenco;
}

TEST(IconeMenu, EveryKeyHasAThemeIconOrOurOwnPicture)
{
    ImpostaTemaIcone();
    Comandi().Ripristina();
    // The mapping is compared in both directions: each key in use must be mapped, and each mapped
    // key must be in use.
    const QStringList mappa = ChiaviIcone();
    for (const QString& chiave : ChiaviUsate()) {
        SCOPED_TRACE(chiave.toStdString());
        EXPECT_TRUE(mappa.contains(chiave));
        const QString tema = NomeIconaTema(chiave);
        if (!tema.isEmpty()) {
            EXPECT_TRUE(QIcon::hasThemeIcon(tema)) << tema.toStdString();
        } else {
            const QString file = FileIconaPropria(chiave);
            ASSERT_FALSE(file.isEmpty());
            EXPECT_TRUE(QSvgRenderer(file).isValid()) << file.toStdString();
        }
        const QIcon icona = IconaMenu(chiave);
        EXPECT_FALSE(icona.isNull());
        // An icon can be non-null and still have nothing to draw, so it is also rendered at 16 by
        // 16.
        EXPECT_FALSE(icona.pixmap(16, 16).isNull());
    }
    // No stale entries in the mapping.
    for (const QString& chiave : mappa)
        EXPECT_TRUE(ChiaviUsate().contains(chiave)) << chiave.toStdString();
    EXPECT_TRUE(IconaMenu(QString()).isNull());
    EXPECT_TRUE(IconaMenu(QStringLiteral("chiave-ignota")).isNull());
}

TEST_F(MenuPrincipaleTest, MenuBarCaptionsTipsAndShortcuts)
{
    QStringList titoli;
    for (QAction* a : finestra->menuBar()->actions())
        titoli.append(a->text());
    // actions() returns hidden entries too, which is why "&Disegno" is expected here although the
    // next check finds it invisible.
    EXPECT_EQ(titoli, (QStringList{"&File", "&Modifica", "&Visualizza", "&Archivi", "&Disegno", "&Calcolo",
                                   "&Strumenti", "Fi&nestra", "&Aiuto"}));
    EXPECT_FALSE(A("mnuDisegno")->isVisible()); // no plan shown

    QAction* apri = A("mnuFileOpen");
    EXPECT_EQ(apri->text(), QStringLiteral("&Apri progetto..."));
    EXPECT_EQ(apri->statusTip(), QStringLiteral("Apre un progetto esistente su disco"));
    EXPECT_EQ(apri->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F12));
    EXPECT_FALSE(apri->icon().isNull());
    EXPECT_EQ(A("menu_nuovo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(A("mnuEditFileDelete")->menu(), nullptr);
    // The action and the lookup by name must lead to the same QMenu object.
    EXPECT_EQ(A("mnuFileDXF")->menu(), menu->Menu(QStringLiteral("mnuFileDXF")));

    QAction* salvan = A("menu_salvan");
    EXPECT_EQ(salvan->text(), QStringLiteral("Salva progetto con &nome..."));
    EXPECT_TRUE(salvan->icon().isNull());
    EXPECT_EQ(A("menu_fabbisogno")->text(), QStringLiteral("&Dispersioni termiche e dimensionamento impianto"));
    EXPECT_FALSE(A("menu_fabbisogno")->icon().isNull());
    EXPECT_EQ(A("mnuHelpAbout")->text(), QStringLiteral("&Informazioni su Caldavia 6..."));
    EXPECT_TRUE(A("mnuViewToolbar")->isChecked());
    EXPECT_EQ(A("mnuFileBar0")->isSeparator(), true);
    // Azione is called directly because A() would record a failure for the null expected here.
    EXPECT_EQ(menu->Azione(QStringLiteral("nonEsiste")), nullptr);

    // The File menu lists its entries in the tree's order.
    const QList<QAction*> file = menu->Menu(QStringLiteral("mnuFile"))->actions();
    ASSERT_GE(file.size(), 2);
    EXPECT_EQ(file[0], A("menu_nuovo"));
    EXPECT_EQ(file[1], A("mnuFileOpen"));
}

TEST_F(MenuPrincipaleTest, HoverWritesHelpTextToPanelOne)
{
    A("mnuFileOpen")->hover();
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Apre un progetto esistente su disco"));
    A("menu_nuovo")->hover();
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Crea un nuovo progetto"));
    // The panel still holds the text of the previous hover, so this proves that an entry without
    // help clears it.
    A("menu_salva")->hover(); // no help text
    EXPECT_TRUE(sbStatusBar().Testo(1).isEmpty());
}

TEST_F(MenuPrincipaleTest, RegistryChangesAreMirrored)
{
    // The pointer is fetched once and kept: registry changes must update this same QAction, not
    // replace it.
    QAction* esci = A("mnuFileExit");
    EXPECT_FALSE(esci->isEnabled()); // no handler yet
    Comandi().Registra(QStringLiteral("mnuFileExit"), [] {}, QStringLiteral("prova"));
    EXPECT_TRUE(esci->isEnabled());
    Comandi().Voce(QStringLiteral("mnuFileExit")).ImpostaAbilitata(false);
    EXPECT_FALSE(esci->isEnabled());
    Comandi().Voce(QStringLiteral("mnuFileExit")).ImpostaVisibile(false);
    EXPECT_FALSE(esci->isVisible());

    QAction* recente = A("mnuFileMRU(1)");
    EXPECT_FALSE(recente->isVisible());
    VoceMenu& voce = Comandi().Voce(NomeVoceMRU(1));
    // The caption carries text and icon together: what precedes "|#" becomes the action's text,
    // and "progettofalvena" after it is the icon key.
    voce.ImpostaCaption(QStringLiteral("&1 /progetti/casa.fvn|#progettofalvena"));
    voce.ImpostaVisibile(true);
    EXPECT_TRUE(recente->isVisible());
    EXPECT_EQ(recente->text(), QStringLiteral("&1 /progetti/casa.fvn"));
    EXPECT_FALSE(recente->icon().isNull());

    QAction* snap = A("mnuDisegnoSnapMedio");
    Comandi().Voce(QStringLiteral("mnuDisegnoSnapMedio")).ImpostaSpuntata(true);
    EXPECT_TRUE(snap->isChecked());
    Comandi().Voce(QStringLiteral("mnuDisegnoSnapMedio")).ImpostaSpuntata(false);
    EXPECT_FALSE(snap->isChecked());

    // Shortcuts work only while the branch above the entry is shown.
    QAction* trova = A("mnuEditFileFind");
    EXPECT_TRUE(trova->shortcut().isEmpty());
    Comandi().Voce(QStringLiteral("mnuEditFile")).ImpostaVisibile(true);
    EXPECT_EQ(trova->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    Comandi().Voce(QStringLiteral("mnuEditFile")).ImpostaVisibile(false);
    EXPECT_TRUE(trova->shortcut().isEmpty());

    AttivaToolbarDisegno(Comandi(), 1);
    EXPECT_TRUE(A("mnuDisegno")->isVisible());
    EXPECT_EQ(A("mnuDisegnoRidisegna")->shortcut(), QKeySequence(Qt::Key_F5));
}

TEST_F(MenuPrincipaleTest, TriggerDispatchesNameAndKeepsRegistryCheckMark)
{
    // A handler is registered first because Qt ignores trigger() on a disabled action.
    Comandi().Registra(QStringLiteral("mnuViewToolbar"), [] {}, QStringLiteral("prova"));
    QAction* toolbar = A("mnuViewToolbar");
    toolbar->trigger();
    EXPECT_EQ(eseguiti, QStringList{"mnuViewToolbar"});
    // Qt flips a checkable action by itself when it is triggered, so the registry's state has to
    // be put back for this to hold.
    EXPECT_TRUE(toolbar->isChecked()); // the handler did not change it

    eseguiti.clear();
    // Emitting the signal by hand stands for opening the menu, which dispatches the menu's own
    // name as a command.
    emit menu->Menu(QStringLiteral("mnuFile"))->aboutToShow();
    EXPECT_EQ(eseguiti, QStringList{"mnuFile"});
}

TEST_F(MenuPrincipaleTest, ToolbarButtonsAndDropDown)
{
    QToolBar* barra = menu->Toolbar();
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->objectName(), QStringLiteral("tbToolBar"));
    // The count includes separators and hidden buttons, so adding any toolbar entry changes it.
    EXPECT_EQ(barra->actions().size(), 45);
    EXPECT_EQ(barra->actions().first(), A("New"));

    EXPECT_EQ(A("calc")->toolTip(), QStringLiteral("Dispersioni termiche e dimensionamento impianto"));
    EXPECT_FALSE(A("doc")->isVisible());
    EXPECT_FALSE(A("Print2")->isVisible());
    EXPECT_TRUE(A("Sepa1")->isSeparator());
    EXPECT_FALSE(A("Open")->icon().isNull());
    EXPECT_FALSE(A("Open")->isEnabled()); // no handler yet
    // The button takes its enabled state from the handler of mnuFileOpen, yet triggering it
    // dispatches its own name, "Open".
    Comandi().Registra(QStringLiteral("mnuFileOpen"), [] {}, QStringLiteral("prova"));
    EXPECT_TRUE(A("Open")->isEnabled());
    A("Open")->trigger();
    EXPECT_EQ(eseguiti, QStringList{"Open"});

    EXPECT_FALSE(A("Zin")->isEnabled());
    Comandi().Registra(QStringLiteral("Zin"), [] {}, QStringLiteral("prova"));
    AttivaToolbarDisegno(Comandi());
    EXPECT_TRUE(A("Zin")->isEnabled());

    QAction* zoom = A("ZoomAnte");
    ASSERT_NE(zoom->menu(), nullptr);
    const QList<QAction*> voci = zoom->menu()->actions();
    ASSERT_EQ(voci.size(), 10);
    // With the separator at index 4, index 5 is the first entry after it, the one triggered below
    // as Zoom150.
    EXPECT_TRUE(voci[4]->isSeparator());
    EXPECT_EQ(voci[0]->text(), QStringLiteral("Pagina intera"));
    auto* bottone = qobject_cast<QToolButton*>(barra->widgetForAction(zoom));
    ASSERT_NE(bottone, nullptr);
    // In this mode only the arrow opens the list; a click on the button itself still triggers its
    // action.
    EXPECT_EQ(bottone->popupMode(), QToolButton::MenuButtonPopup);
    eseguiti.clear();
    voci[5]->trigger();
    EXPECT_EQ(eseguiti, QStringList{"Zoom150"});
}

TEST_F(MenuPrincipaleTest, PopupOpensHiddenMenuAndRunsChosenEntry)
{
    Comandi().Registra(QStringLiteral("mnuPopUpZonaCopia"), [] {}, QStringLiteral("prova"));
    finestra->show();
    // MostraMenuPopup returns only once the popup is closed, so the choice is queued beforehand
    // and runs inside the popup's event loop. Without the close() at the end the test would hang.
    QTimer::singleShot(0, [] {
        auto* aperto = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!aperto)
            return;
        for (QAction* a : aperto->actions())
            if (a->objectName() == QLatin1String("mnuPopUpZonaCopia"))
                a->trigger();
        aperto->close();
    });
    MostraMenuPopup(QStringLiteral("mnuPopUpZonaEdificio"), finestra.get());
    // The menu's name comes first, dispatched on opening, followed by the chosen entry.
    EXPECT_EQ(eseguiti, (QStringList{"mnuPopUpZonaEdificio", "mnuPopUpZonaCopia"}));
    EXPECT_FALSE(A("mnuPopUpZonaEdificio")->isVisible()); // still hidden in the menu bar

    eseguiti.clear();
    MostraMenuPopup(QStringLiteral("mnuFileOpen")); // not a menu: nothing
    EXPECT_TRUE(eseguiti.isEmpty());
}

} // namespace CALDAVIA_ID_SORGENTE
