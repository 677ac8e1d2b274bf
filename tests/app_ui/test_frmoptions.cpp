// The options dialog as the user drives it, offscreen: its pages, filters
// and enabling, and what its buttons leave in the settings store, the hatch
// library and the other windows.
#include "app/ui/frmOptions.h"
#include "app/ui/CorniceMdi.h"
#include "app/ui/frmMain.h"
#include "core/dialoghi/Inboxs.h"
#include "platform/GuardiaValore.h"
#include "platform/ui/FinestraDialogo.h"
#include "calc/AvvioCalcolo.h"
#include "core/Avvio.h"
#include "core/ui/FinestraDocumento.h"
#include "ambiente_prova.h"
#include "archives/Retini.h"
#include "core/Segreti.h"
#include "platform/MessageBox.h"
#include "support/doppi_finestre.h"
#include "support/ordine_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <optional>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// Drives frmOptions through its own widgets, then reads back the widgets, Logica(), Impostazioni()
// or the stored settings. The fixture starts each test from a fresh environment, a cleared store,
// the default hatches and a fixed print date. Values the dialog shows on opening, such as
// TipoDati, DNSString or the heating periods, must be set before it is built. Cancelling is proved
// by comparing the bytes of the settings file before and after. Two tests reach further: one runs
// the input box by itself, the other has the main window close its archive windows.
QByteArray byteArchivio()
{
    // A file that cannot be opened gives an empty array. Two failed reads would compare equal, so
    // the caller first asserts that its earlier copy is not empty.
    QFile f(ApriImpostazioni()->fileName());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// googletest builds a new fixture for each test: the members exist before SetUp runs and are
// destroyed after TearDown, so the replaced hooks and secrets cover both.
struct ProvaFrmOptions : ::testing::Test {
    // The hooks this test replaces, put back when it ends.
    GuardiaValore<ServiziFinestre> finestre_{Finestre()};
    void SetUp() override
    {
        prova::AmbienteNuovo();
        ApriImpostazioni()->clear();
        ImpostaRetiniPredefiniti(ImageListRetini());
        // The Ripristina and Annulla test expects no such file at its end, so one left by an
        // earlier test would make it fail.
        QFile::remove(PercorsoRetiniUtente());
        // A fixed date, so that the DTPicker1 check does not depend on the day the tests run.
        Stato().DataStampa = QDate(2025, 3, 14);
    }
    void TearDown() override
    {
        ApriImpostazioni()->clear();
    }
    // Must stay declared before sostituzione, which is built from it: members are built in order
    // of declaration and destroyed in reverse.
    SegretiInMemoria segreti;
    SostituisciSegreti sostituzione{segreti};
};

TEST_F(ProvaFrmOptions, ShowsFiveOfItsSevenPages)
{
    frmOptions f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Caldavia 6 - Opzioni"));
    EXPECT_FALSE(f.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    QStringList visibili;
    // count() includes the hidden pages, so each index is tested and only the visible titles are
    // kept, in tab order.
    for (int i = 0; i < f.vsIndexTab1->count(); ++i)
        if (f.vsIndexTab1->isTabVisible(i))
            visibili << f.vsIndexTab1->tabText(i);
    EXPECT_EQ(visibili,
              (QStringList{"Dati generali", "Condizioni al contorno", "Archivi", "Stampa", "Disegno"}));
    EXPECT_TRUE(f.cmdOK->isDefault());
    // The dialog is not shown here, so isVisible() would be false for all its widgets.
    // isVisibleTo(&f) tells whether the control would appear once the dialog did.
    EXPECT_FALSE(f.Combo3->isVisibleTo(&f));
    EXPECT_FALSE(f.CSText1[3]->isVisibleTo(&f));
    EXPECT_EQ(f.Combo1->count(), 4);
    EXPECT_EQ(f.Combo2->count(), 19);
    // No hatch type is chosen on opening, which is why Command1 starts disabled; choosing entry 9
    // below enables it.
    EXPECT_EQ(f.Combo2->currentIndex(), -1);
    EXPECT_FALSE(f.Command1->isEnabled());
    EXPECT_EQ(f.Text1[2]->text(), QStringLiteral("20,0"));
    EXPECT_EQ(f.DTPicker1->date(), QDate(2025, 3, 14));
    EXPECT_EQ(f.Grid1->item(5, 0)->text(), QStringLiteral("Zona E"));
    EXPECT_EQ(f.Griglie[Opzioni::VSFlexGridU1]->item(1, 1)->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(f.Griglie[Opzioni::VSFlexGrid3]->item(1, 0)->icon().isNull());

    // A hatch type shows its picture and enables the chooser.
    f.Combo2->setCurrentIndex(9);
    EXPECT_TRUE(f.Command1->isEnabled());
    EXPECT_FALSE(f.Image2->pixmap().isNull());
}

TEST_F(ProvaFrmOptions, HiddenPagesCannotBeReachedByKeysOrMouse)
{
    frmOptions f;
    f.show();
    QTabWidget* schede = f.vsIndexTab1;
    QTabBar* barra = schede->tabBar();
    // Reads the current index at each call, so it judges the page reached by the latest key, wheel
    // step or click.
    auto nascosta = [&] { return !schede->isTabVisible(schede->currentIndex()); };
    // One key press and the widget that gets it: the Ctrl chords go to the tab widget, the plain
    // arrows, Home and End to its tab bar.
    struct Mossa {
        QWidget* destinatario;
        int tasto;
        Qt::KeyboardModifiers modificatori;
    };
    const Mossa mosse[] = {
        {schede, Qt::Key_Tab, Qt::ControlModifier},
        {schede, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
        {schede, Qt::Key_PageDown, Qt::ControlModifier},
        {schede, Qt::Key_PageUp, Qt::ControlModifier},
        {barra, Qt::Key_Right, Qt::NoModifier},
        {barra, Qt::Key_Left, Qt::NoModifier},
        {barra, Qt::Key_End, Qt::NoModifier},
        {barra, Qt::Key_Home, Qt::NoModifier},
    };
    for (const Mossa& m : mosse)
        for (int volta = 0; volta < 8; ++volta) {
            // Even rounds start from page 0 and odd ones from page 5, so a key is tried from both
            // sides of the row.
            schede->setCurrentIndex(volta % 2 == 0 ? 0 : 5);
            // Round volta presses the key volta + 1 times: once in round 0, eight times in round
            // 7, which is more than the seven pages. The check follows each press, so a hidden
            // page passed on the way is caught too.
            for (int passo = 0; passo <= volta; ++passo) {
                QTest::keyClick(m.destinatario, Qt::Key(m.tasto), m.modificatori);
                EXPECT_FALSE(nascosta()) << "key " << m.tasto << " step " << passo << " page "
                                         << schede->currentIndex();
            }
        }
    // The wheel over the tab bar and clicks along it.
    for (int delta : {-120, 120})
        for (int volta = 0; volta < 8; ++volta) {
            // A delta of 120 is one wheel notch. The page is not reset between rounds, so eight
            // notches one way and then eight the other push the selection towards each end of the
            // bar.
            QWheelEvent rotella(QPointF(5, 5), barra->mapToGlobal(QPointF(5, 5)), QPoint(),
                                QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                                false);
            QCoreApplication::sendEvent(barra, &rotella);
            EXPECT_FALSE(nascosta()) << "wheel " << delta;
        }
    // Steps of 4 pixels make the clicks fall inside the tabs and also close to the borders between
    // them.
    for (int x = 1; x < barra->width(); x += 4) {
        QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, QPoint(x, barra->height() / 2));
        EXPECT_FALSE(nascosta()) << "click at " << x;
    }
}

// Tab walks every page's boxes as they stand, top to bottom and left to
// right: on the designer's page Nome, Ordine professionale, Provincia di
// iscrizione, Numero iscrizione.
TEST_F(ProvaFrmOptions, TabFollowsTheBoxesOfEveryPageInReadingOrder)
{
    frmOptions f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    for (int i = 0; i < f.vsIndexTab1->count(); ++i) {
        if (!f.vsIndexTab1->isTabVisible(i))
            continue;
        f.vsIndexTab1->setCurrentIndex(i);
        // Lets the page change and its layout finish before the positions of the boxes are
        // compared with the Tab order.
        QApplication::processEvents();
        // Each string returned becomes a failure of its own, headed by the page title, so one bad
        // page does not hide the others.
        for (const std::string& errore : prova::ControllaOrdineTab(f))
            ADD_FAILURE() << f.vsIndexTab1->tabText(i).toStdString() << ": " << errore;
    }
    f.vsIndexTab1->setCurrentIndex(0);
    QApplication::processEvents();
    const std::vector<QWidget*> ordine = prova::ControlliTab(f);
    // Gives the widget's place in the Tab order. One that is not in the list gets the list's size,
    // and so ranks after all the others.
    const auto posto = [&](QWidget* w) { return std::find(ordine.begin(), ordine.end(), w) - ordine.begin(); };
    EXPECT_LT(posto(f.CSText1[0]), posto(f.Combo1));
    EXPECT_LT(posto(f.Combo1), posto(f.CSText1[1]));
    EXPECT_LT(posto(f.CSText1[1]), posto(f.CSText1[2]));
}

TEST_F(ProvaFrmOptions, OkStoresTheClampedTemperature)
{
    frmOptions f;
    f.Text1[2]->setText(QStringLiteral("45"));
    f.cmdOK->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Logica().Risposta, QStringLiteral("ok"));
    // The 45 typed above is cut to 30, and the store keeps it as text with a leading space.
    EXPECT_EQ(ApriImpostazioni()->value(QStringLiteral("Variabili/Variabili001")).toString(), QStringLiteral(" 30"));
}

TEST_F(ProvaFrmOptions, RipristinaThenAnnullaLeavesTheStoreAsItWas)
{
    // Saving a name first gives the file some content, so the comparison at the end has something
    // to protect.
    Impostazioni().nome_progettista = QStringLiteral("Rossi");
    SalvaImpostazioni(Impostazioni(), Servizi());
    const QByteArray prima = byteArchivio();
    ASSERT_FALSE(prima.isEmpty());
    CatturaMessaggi si({RispostaMessaggio::Si});
    frmOptions f;
    f.Command5->click();
    // Command5 empties the name in the dialog alone: after Annulla, Impostazioni() still holds
    // Rossi.
    EXPECT_EQ(f.CSText1[0]->text(), QString());
    EXPECT_EQ(f.Combo1->count(), 4);
    f.cmdCancel->click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(f.Logica().Risposta, QString());
    EXPECT_EQ(Impostazioni().nome_progettista, QStringLiteral("Rossi"));
    EXPECT_EQ(byteArchivio(), prima);
    EXPECT_FALSE(QFile::exists(PercorsoRetiniUtente()));
}

TEST_F(ProvaFrmOptions, EscAnswersAsAnnullaAndTheCloseBoxLeavesTheResult)
{
    {
        frmOptions f;
        f.show();
        // The answer is seeded with a marker, to tell an answer that was cleared from one never
        // touched. Esc empties it; closing the window below leaves the x, though both end as
        // Rejected.
        f.Logica().Risposta = QStringLiteral("x");
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_EQ(f.Logica().Risposta, QString());
    }
    frmOptions f;
    f.show();
    f.Logica().Risposta = QStringLiteral("x");
    f.close();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(f.Logica().Risposta, QStringLiteral("x"));
}

TEST_F(ProvaFrmOptions, RipristinaThenOkWritesTheNineteenHatchesByName)
{
    CatturaMessaggi si({RispostaMessaggio::Si});
    frmOptions f;
    f.Command5->click();
    f.cmdOK->click();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(PercorsoRetiniUtente().toLocal8Bit().constData()));
    QStringList chiavi;
    for (const pugi::xpath_node& n : doc.select_nodes("/patterns/pattern"))
        chiavi << QString::fromUtf8(n.node().child_value("key"));
    // Compares names and order together, so a missing, repeated or moved hatch fails.
    EXPECT_EQ(chiavi, TipiRetino());
    EXPECT_EQ(chiavi.first(), QStringLiteral("Acqua"));
    EXPECT_EQ(chiavi.last(), QStringLiteral("Vetro"));
    // A value of 0.62 is stored with a leading space and no zero before the point.
    EXPECT_EQ(ApriImpostazioni()->value(QStringLiteral("U/TrasmTermStruVertOpacheA")).toString(),
              QStringLiteral(" .62"));
}

TEST_F(ProvaFrmOptions, OkClosesTheResultsAndRebuildsThePreview)
{
    std::vector<QString> passi;
    Finestre().ScaricaDispersioni = [&] { passi.push_back(QStringLiteral("dispersioni")); };
    prova::AnteprimaDoppia anteprima;
    // The spaces around the name are deliberate: the rebuild expected below receives it trimmed.
    anteprima.report = QStringLiteral("  Elenco materiali ");
    Stato().DispersioniAperto = true;
    Comandi().Voce(QStringLiteral("mnuFilePreview")).ImpostaSpuntata(true);
    {
        // The inner scope destroys this dialog before the recorded calls are checked and the
        // second one is built.
        frmOptions f;
        f.cmdOK->click();
    }
    EXPECT_EQ(anteprima.chiamate, QStringList{"RigeneraReport(Elenco materiali)"});
    EXPECT_EQ(passi, (std::vector<QString>{"dispersioni"}));

    // Without the preview and the results window, neither is touched.
    passi.clear();
    anteprima.chiamate.clear();
    Stato().DispersioniAperto = false;
    Comandi().Voce(QStringLiteral("mnuFilePreview")).ImpostaSpuntata(false);
    frmOptions f;
    f.cmdOK->click();
    EXPECT_TRUE(passi.empty());
    EXPECT_TRUE(anteprima.chiamate.isEmpty());
}

TEST_F(ProvaFrmOptions, DataSourcesComeFromTheDriverManager)
{
    QTemporaryDir cartella;
    QFile ini(cartella.filePath(QStringLiteral("odbc.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Zeta]\nDriver=SQLite3\nDatabase=/tmp/z.db\n\n[alfa]\nDriver=SQLite3\nDatabase=/tmp/a.db\n");
    ini.close();
    QFile(cartella.filePath(QStringLiteral("odbcinst.ini"))).open(QIODevice::WriteOnly);
    // Both variables must be set before the dialog is built, because its list is filled from the
    // files they point to.
    setenv("ODBCSYSINI", cartella.path().toLocal8Bit().constData(), 1);
    setenv("ODBCINI", ini.fileName().toLocal8Bit().constData(), 1);
    Impostazioni().DNSString = QStringLiteral("alfa");
    frmOptions f;
    QStringList voci;
    for (int i = 0; i < f.cboDSNList->count(); ++i)
        voci << f.cboDSNList->itemText(i);
    // The names are sorted without regard to case, after the fixed first entry. The file lists
    // Zeta before alfa, and a plain character sort would keep that order, since capitals come
    // before small letters.
    EXPECT_EQ(voci, (QStringList{"(None)", "alfa", "Zeta"}));
    EXPECT_EQ(f.cboDSNList->currentText(), QStringLiteral("alfa"));
    // The folder goes away with the test, so the variables must not keep pointing later tests to
    // it.
    unsetenv("ODBCSYSINI");
    unsetenv("ODBCINI");
}

TEST_F(ProvaFrmOptions, OriginButtonsEnableTheirFields)
{
    Impostazioni().TipoDati = 1;
    frmOptions f;
    EXPECT_TRUE(f.Option1[1]->isChecked());
    // The checked origin is itself disabled, and so is Option1[2]; the test can move only to
    // Option1[0].
    EXPECT_FALSE(f.Option1[1]->isEnabled());
    EXPECT_FALSE(f.Option1[2]->isEnabled());
    EXPECT_TRUE(f.cboDSNList->isEnabled());
    EXPECT_FALSE(f.Text1[20]->isEnabled());
    EXPECT_FALSE(f.Command6->isEnabled());
    EXPECT_FALSE(f.Text1[14]->isEnabled());
    f.Option1[0]->click();
    EXPECT_TRUE(f.Text1[20]->isEnabled());
    EXPECT_TRUE(f.Command6->isEnabled());
    EXPECT_FALSE(f.cboDSNList->isEnabled());
    f.cmdOK->click();
    // The index of the checked button is what OK stores: 1 before, 0 after the click.
    EXPECT_EQ(Impostazioni().TipoDati, 0);
}

TEST_F(ProvaFrmOptions, FieldsFilterTheirKeys)
{
    frmOptions f;
    f.show();
    struct Caso {
        QLineEdit* campo;
        const char* digitato;
        const char* atteso;
    };
    const Caso casi[] = {
        {f.Text1[2], "-2.5a", "-2,5"}, // temperature: sign, point as comma
        {f.Text1[0], "-55x", "55"},    // humidity: no sign
        {f.CSLong1, "12b3", "123"},
        {f.CSText1[0], "Rossi-3", "Rossi-3"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        // Fields open already filled, Text1[2] with 20,0 for instance, and the typed keys would be
        // added to that text.
        c.campo->clear();
        // Sends real key events, one for each character, so the key filter runs; setText would go
        // round it.
        QTest::keyClicks(c.campo, QString::fromUtf8(c.digitato));
        EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.atteso));
    }
}

TEST_F(ProvaFrmOptions, InputBoxTakesSlashesOnlyForDates)
{
    struct Caso {
        int immagine;
        const char* digitato;
        const char* atteso;
    };
    // The same keys give different text by kind of box: a date keeps its slashes, while 1/2.5 in
    // the hours box loses the slash and turns the point into a comma, giving 12,5.
    const Caso casi[] = {
        {DialogoInboxs::ImmagineData, "10/04/2025", "10/04/2025"},
        {DialogoInboxs::ImmagineOre, "1/2.5", "12,5"},
        {DialogoInboxs::ImmagineLimite, "0.38", "0,38"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        DialogoInboxs logica(QStringLiteral("7"), QStringLiteral("Prova"), c.immagine);
        FinestraDialogo box(logica);
        box.show();
        auto* Text1 = qobject_cast<QLineEdit*>(box.Widget(QStringLiteral("Text1")));
        auto* cmdOK = qobject_cast<QPushButton*>(box.Widget(QStringLiteral("Command1(0)")));
        ASSERT_TRUE(Text1 && cmdOK);
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Caldavia 6"));
        EXPECT_EQ(Text1->text(), QStringLiteral("7"));
        // OK is disabled on opening even though the box already holds 7, and stays so when the
        // text is cleared; typing enables it.
        EXPECT_FALSE(cmdOK->isEnabled());
        Text1->clear();
        EXPECT_FALSE(cmdOK->isEnabled());
        QTest::keyClicks(Text1, QString::fromUtf8(c.digitato));
        EXPECT_EQ(Text1->text(), QString::fromUtf8(c.atteso));
        ASSERT_TRUE(cmdOK->isEnabled());
        cmdOK->click();
        EXPECT_EQ(logica.Risposta(), QString::fromUtf8(c.atteso));
    }
    DialogoInboxs logica(QString(), QStringLiteral("Prova"), DialogoInboxs::ImmagineData);
    FinestraDialogo box(logica);
    auto* Text1 = qobject_cast<QLineEdit*>(box.Widget(QStringLiteral("Text1")));
    QTest::keyClicks(Text1, QStringLiteral("1234567890123456789"));
    // Nineteen digits are typed and fifteen stay.
    EXPECT_EQ(Text1->text().size(), 15);
    qobject_cast<QPushButton*>(box.Widget(QStringLiteral("Command1(1)")))->click();
    // Command1(1) discards the typed text: the answer is empty.
    EXPECT_EQ(logica.Risposta(), QString());
}

TEST_F(ProvaFrmOptions, AGridClickEditsThroughTheInputBox)
{
    Impostazioni().PeriodiRiscaldamento[5][2] = QDate(2024, 10, 15);
    Impostazioni().PeriodiRiscaldamento[5][3] = QDate(2025, 4, 15);
    // Stands in for the input box and answers at once, so the click on the grid does not wait for
    // a user.
    Finestre().MostraInboxs = [](const QString&, int, const QString&) { return QStringLiteral("10/04/2025"); };
    frmOptions f;
    f.show();
    f.vsIndexTab1->setTabVisible(1, true);
    f.vsIndexTab1->setCurrentIndex(1);
    // The page and the grid must both be showing, or the cell would have no place on screen to
    // click.
    f.Grid1->setVisible(true);
    QTableWidget* g = f.Grid1;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(5, 3)).center());
    EXPECT_EQ(g->item(5, 3)->text(), QStringLiteral("10/04/2025"));
    // Both end days count: 17 in October from the 15th, then 30, 31, 31, 28, 31, and 10 in April
    // make 178. The figure is read from the dialog's working copy, as OK has not been pressed.
    EXPECT_EQ(f.Logica().Copia().GiorniRiscaldamento[5], 178);
}

// An archive window whose own save question the user cancels.
class FinestraOstinata : public FinestraDocumento {
public:
    using FinestraDocumento::FinestraDocumento;
    bool resta = true;

protected:
    // Ignoring the event keeps the window open, as a cancelled save question would; accepting it
    // lets the window close.
    void closeEvent(QCloseEvent* e) override { resta ? e->ignore() : e->accept(); }
};

TEST_F(ProvaFrmOptions, TheMainWindowOpensTheDialogAndClosesItsArchiveWindows)
{
    RegistraServiziCalcolo(Servizi());
    FinestraOstinata* materiali = nullptr;
    RegistraFinestra(Tag::Materiali,
                     [&](QWidget* padre) { return materiali = new FinestraOstinata(Tag::Materiali, padre); });
    frmMain finestra;
    finestra.show();
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("menu_esercizio")).Attiva());
    // With true the frame creates the window through the factory registered above; with false, as
    // used below, it only looks for an open one.
    ASSERT_NE(Cornice().Finestra(Tag::Materiali, true), nullptr);
    ASSERT_TRUE(Finestre().ScaricaFinestreArchivio);
    // One window that refuses to close makes the whole request answer false.
    EXPECT_FALSE(Finestre().ScaricaFinestreArchivio());
    materiali->resta = false;
    EXPECT_TRUE(Finestre().ScaricaFinestreArchivio());
    // A window marked for later deletion is destroyed only when its event is delivered. No event
    // loop runs here, so the event is sent by hand before looking for the window; materiali must
    // not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Cornice().Finestra(Tag::Materiali, false), nullptr);
    // The factory captures a local variable by reference, so it must not stay registered once the
    // test ends.
    RimuoviRegistrazioneFinestra(Tag::Materiali);
    finestra.mnuFileExit_Click();
}

} // namespace CALDAVIA_ID_SORGENTE
