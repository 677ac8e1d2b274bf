// The main window's commands on real document windows: the toolbar and the
// menus open, restore or leave their windows and reach the window's members;
// the Edit keys in a taking-part text box; the File menu's opening rule.
#include "app/ComandiMenu.h"
#include "app/ui/CorniceMdi.h"
#include "app/ui/MenuPrincipale.h"
#include "app/ui/frmMain.h"
#include "calc/AvvioCalcolo.h"
#include "core/Avvio.h"
#include "core/Appunti.h"
#include "core/Comandi.h"
#include "core/Progetto.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"
#include "support/finestra_mdi_doppia.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

// The kinds of window that the fixture replaces with doubles. SetUp registers from this list and
// TearDown removes from it, so the two cannot drift apart.
const QString TagDocumenti[] = {Tag::Materiali, Tag::Edilizie, Tag::PontiTermici, Tag::DatiClimatici,
                                Tag::Generatori, Tag::Dispersioni, Tag::Grafici};

// Gives a test one main window, already shown, whose document windows are doubles that record the
// calls made on them. The doubles are registered before the main window is made, so that it starts
// with these kinds of window available.
struct ComandiFinestre : ::testing::Test {
    void SetUp() override
    {
        RegistraServiziCalcolo(Servizi());
        QSettings(QStringLiteral("Orvesta"), QStringLiteral("Caldavia 6")).clear();
        Comandi().Ripristina();
        AzzeraStato(Stato());
        ProgettoCorrente().ProgettoModificato = false;
        for (const QString& tag : TagDocumenti)
            RegistraFinestra(tag, [tag](QWidget* parent) { return new FinestraMdiDoppia(tag, parent); });
        finestra = std::make_unique<frmMain>();
        finestra->show();
    }
    void TearDown() override
    {
        // The main window goes first, with any document windows still open in it, while their
        // registrations are in place.
        finestra.reset();
        for (const QString& tag : TagDocumenti)
            RimuoviRegistrazioneFinestra(tag);
    }
    // Null when no window of this kind is open, so callers assert on the result before using it.
    FinestraMdiDoppia* Doppia(const QString& tag) const
    {
        return dynamic_cast<FinestraMdiDoppia*>(finestra->CorniceFinestre().Widget(tag));
    }
    // The frame hands out the document widget; the title, the position and the minimised or
    // maximised state belong to the QMdiSubWindow around it, its parent. Null when the window is
    // not open.
    QMdiSubWindow* Sotto(const QString& tag) const
    {
        QWidget* w = finestra->CorniceFinestre().Widget(tag);
        return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
    }
    // Runs a command through its QAction, as a click would. A disabled action ignores trigger()
    // silently, so the enabled state is asserted first. A failed ASSERT leaves only this function,
    // and the calling test goes on.
    void Esegui(const char* nome) const
    {
        QAction* a = finestra->Menu().Azione(QString::fromLatin1(nome));
        ASSERT_NE(a, nullptr) << nome;
        ASSERT_TRUE(a->isEnabled()) << nome;
        a->trigger();
    }

    std::unique_ptr<frmMain> finestra;
};

TEST_F(ComandiFinestre, OgniPulsanteApreRipristinaOLasciaLaSuaFinestra)
{
    // Button names and tags differ: "Strutture" opens Tag::Edilizie, "calc" opens
    // Tag::Dispersioni.
    const std::pair<const char*, QString> pulsanti[] = {
        {"Materiali", Tag::Materiali}, {"Strutture", Tag::Edilizie},   {"Ponti", Tag::PontiTermici},
        {"Dati", Tag::DatiClimatici},  {"Generatori", Tag::Generatori}, {"calc", Tag::Dispersioni},
        {"graph", Tag::Grafici},
    };
    // No project has been calculated here, so these two buttons are enabled by hand: Esegui
    // insists on an enabled action.
    Comandi().Pulsante(QStringLiteral("calc")).ImpostaAbilitato(true);
    Comandi().Pulsante(QStringLiteral("graph")).ImpostaAbilitato(true);
    for (const auto& [pulsante, tag] : pulsanti) {
        Esegui(pulsante);
        QMdiSubWindow* sotto = Sotto(tag);
        ASSERT_NE(sotto, nullptr) << pulsante;
        EXPECT_TRUE(sotto->isVisible()) << pulsante;
        EXPECT_EQ(finestra->AreaDocumenti()->currentSubWindow(), sotto) << pulsante;
        EXPECT_EQ(sotto->windowTitle(), tag);

        // The first press opened the window. The second finds it minimised and must bring it back;
        // the third finds it maximised and must leave it so. After the three presses the area
        // still holds one subwindow of this kind.
        sotto->showMinimized();
        Esegui(pulsante);
        EXPECT_FALSE(sotto->isMinimized()) << pulsante;
        sotto->showMaximized();
        Esegui(pulsante);
        EXPECT_TRUE(sotto->isMaximized()) << pulsante;
        sotto->showNormal();
        EXPECT_EQ(finestra->AreaDocumenti()->subWindowList().count(sotto), 1) << "one window of each kind";
    }

    // The placeholder report windows: windows of their own, empty, captioned.
    // The certificate button and entries are hidden in this edition.
    Comandi().Pulsante(QStringLiteral("doc")).ImpostaVisibile(true);
    Comandi().Pulsante(QStringLiteral("doc")).ImpostaAbilitato(true);
    Esegui("doc");
    QWidget* report = finestra->CorniceFinestre().Widget(NomeFrmReport);
    ASSERT_NE(report, nullptr);
    // A widget inside the document area would give false here: the report is a top-level window.
    EXPECT_TRUE(report->isWindow());
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(report->windowTitle(), QStringLiteral("frmReport - Dummy"));
    Comandi().Voce(QStringLiteral("menu_certificato")).ImpostaVisibile(true);
    Comandi().Voce(QStringLiteral("menu_certificato")).ImpostaAbilitata(true);
    Esegui("menu_certificato");
    EXPECT_EQ(finestra->CorniceFinestre().Widget(NomeFrmReportCert)->windowTitle(),
              QStringLiteral("frmReport_cert -  Dummy"));
}

TEST_F(ComandiFinestre, LeVociDeiMenuRaggiungonoLaFinestra)
{
    Esegui("mnuArchiviDatiClimatici");
    FinestraMdiDoppia* d = Doppia(Tag::DatiClimatici);
    ASSERT_NE(d, nullptr);
    // The climate window shows its tools while it is active.
    for (const char* voce : {"menu_calcoloGG", "menu_calcoloVv"})
        Comandi().Voce(QString::fromLatin1(voce)).ImpostaVisibile(true);
    for (const char* voce : {"mnuEditFileFirst", "mnuEditFileMem", "mnuStratoUp", "mnuStratoPaste",
                             "mnuEditFileRefresh", "menu_calcoloGG", "menu_calcoloVv"})
        Esegui(voce);
    // Seven commands make eight calls, because mnuEditFileRefresh runs Requery and then
    // FormattaGriglia. The lists are compared whole, so a call too many or out of order fails as
    // well.
    EXPECT_EQ(d->chiamate, (QStringList{"Funzioni(first)", "Funzioni(save)", "Funzioni2(up)", "IncollaMateriale",
                                        "Requery", "FormattaGriglia", "CalcoloGradiGiorno",
                                        "CalcoloVelocitaVento"}));

    // Window menu: the two archive windows side by side.
    Esegui("mnuArchiviMateriali");
    Esegui("mnuWindowTileVertical");
    EXPECT_EQ(Sotto(Tag::Materiali)->height(), Sotto(Tag::DatiClimatici)->height());
    EXPECT_NE(Sotto(Tag::Materiali)->x(), Sotto(Tag::DatiClimatici)->x());

    // Help: no address set, and it says so.
    CatturaMessaggi cattura;
    Esegui("mnuHelpBremuna");
    ASSERT_EQ(cattura.messaggi.size(), 1u);
    EXPECT_EQ(cattura.messaggi[0].icona, IconaMessaggio::Informazione);
}

TEST_F(ComandiFinestre, ITastiDiModificaNellaCasellaSeguonoIlLoroComando)
{
    Esegui("mnuArchiviMateriali");
    FinestraMdiDoppia* m = Doppia(Tag::Materiali);
    ASSERT_NE(m, nullptr);
    // A widget reports hasFocus() only inside the active window, so the main window has to be
    // active before the focus is tested.
    finestra->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(finestra.get()));
    // The focus starts on the other control so that the text box gets a true focus-in event with
    // "laterizio" already in it. That is the text later held as the starting point for undo.
    m->altro->setFocus();
    m->testo->setText(QStringLiteral("laterizio"));
    m->testo->setFocus();
    // The focus arrives, then the selection the box makes once it is in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->testo->hasFocus(); }));
    QApplication::processEvents();
    EXPECT_EQ(Stato().TestoInizialeCampo, QStringLiteral("laterizio"));
    EXPECT_EQ(m->testo->selectedText(), QStringLiteral("laterizio"));
    EXPECT_TRUE(Comandi().Pulsante(QStringLiteral("Cut")).Abilitato());

    // The whole text is selected, so the typed letters replace it rather than add to it.
    QTest::keyClicks(m->testo, QStringLiteral("tufo"));
    ASSERT_EQ(m->testo->text(), QStringLiteral("tufo"));
    // Undo goes back in one step to the text the box had when the focus came in, not letter by
    // letter. The text it replaces, "tufo", is kept in TestoAnnullato for Ctrl+Y to put back.
    QTest::keyClick(m->testo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m->testo->text(), QStringLiteral("laterizio"));
    EXPECT_EQ(Stato().TestoAnnullato, QStringLiteral("tufo"));
    QTest::keyClick(m->testo, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(m->testo->text(), QStringLiteral("tufo"));
    EXPECT_FALSE(m->recordModificato) << "undo and redo raise no flag";

    // Two characters from position 0 of "tufo" are "tu": the cut leaves "fo", and the paste at
    // position 2 gives "fotu". Unlike undo and redo, the cut marks the record as modified.
    m->testo->setSelection(0, 2);
    QTest::keyClick(m->testo, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(m->testo->text(), QStringLiteral("fo"));
    EXPECT_EQ(Appunti().Testo(), QStringLiteral("tu"));
    EXPECT_TRUE(m->recordModificato);
    m->testo->setCursorPosition(2);
    QTest::keyClick(m->testo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m->testo->text(), QStringLiteral("fotu"));

    // Leaving the box ends its undo and switches the buttons off.
    m->altro->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->altro->hasFocus(); }));
    EXPECT_TRUE(Stato().TestoInizialeCampo.isEmpty());
    EXPECT_TRUE(Stato().TestoAnnullato.isEmpty());
    EXPECT_FALSE(Comandi().Pulsante(QStringLiteral("Cut")).Abilitato());
}

TEST_F(ComandiFinestre, AprireFileConIGraficiAbilitaSalvaImmagine)
{
    Comandi().Voce(QStringLiteral("menu_dispersioni")).ImpostaAbilitata(true);
    Esegui("menu_dispersioni");
    QMenu* file = finestra->Menu().Menu(QStringLiteral("mnuFile"));
    ASSERT_NE(file, nullptr);
    // The signal is emitted by hand, as no menu is really opened. The entry's state is worked out
    // at this moment from the window then active, here the one opened by menu_dispersioni.
    emit file->aboutToShow();
    EXPECT_TRUE(finestra->Menu().Azione(QStringLiteral("mnuFileSaveImg"))->isEnabled());

    // The first window stays open, but the archive window is now the active one, and that alone
    // switches the entry off at the next opening.
    Esegui("mnuArchiviMateriali");
    emit file->aboutToShow();
    EXPECT_FALSE(finestra->Menu().Azione(QStringLiteral("mnuFileSaveImg"))->isEnabled());
}

} // namespace CALDAVIA_ID_SORGENTE
