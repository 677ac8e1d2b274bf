// The plant pages and the site's climate search of the project window,
// driven offscreen over a small SQLite archive.
#include "percorsi_prova.h"
#include "ambiente_prova.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "archives/Archivio.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Progetto.h"
#include "core/ServiziFinestre.h"
#include "editor/ArchivioEditor.h"
#include "editor/PorteEditor.h"
#include "editor/ui/FinestraProgetto.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/Scrittura.h"
#include "platform/TestoNumeri.h"
#include "support/porte_editor.h"
#include "support/contesto_progetto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

// Drives the project window offscreen, one fresh window per test, and checks that each gesture
// reaches both the widgets and the document. SetUp opens a SQLite archive in a temporary folder,
// replaces the search and confirm hooks, and shows the window inside an MDI area. Tests activate a
// tree node, find controls by their form names, click or type, then compare widget text with the
// fields reached through P(). The window and the tests must share one document, which documento_
// selects before SetUp runs. Tests of persistence also write the project to a file and load it
// back.
class ImpiantoFinestra : public ::testing::Test, public PorteEditorProva {
protected:
    // The hooks this test replaces, put back when it ends.
    GuardiaValore<ServiziFinestre> finestre_{Finestre()};
    void SetUp() override
    {
        // The environment is reset both here and in TearDown, so a test neither inherits state
        // from an earlier one nor leaves its own behind.
        AmbienteNuovo();
        ParametriArchivio a;
        a.percorso = cartella.filePath(QStringLiteral("archivio.sqlite"));
        // A fatal failure here makes gtest skip the test body but still run TearDown, so TearDown
        // has to cope with a window that was not created.
        ASSERT_TRUE(ApriConnessioneArchivio(a).aperto);
        // The hook answers with the text in cerca at the moment of the call, so a test sets cerca
        // just before it clicks the search button. The optional is filled on every call, so the
        // search goes ahead each time.
        porteArchivio_.ChiediRicerca = [this](const RichiestaRicercaArchivio&) -> std::optional<RicercaDigitata> {
            return RicercaDigitata{cerca, false};
        };
        // The window is looked up when the hook runs, not when it is installed: finestra is still
        // null while the factory below is working, and null again once the window is deleted. In
        // both cases the hook does nothing.
        Finestre().ConfermaInputEditor = [this] {
            if (finestra)
                finestra->Logica().ConfermaInput();
        };
        area.resize(1300, 850);
        finestra = CreaFinestraProgetto(Doc(), Stato(), Impostazioni(), Comandi(), sbStatusBar(), Finestre(), Porte(),
                                        &area);
        // The subwindow becomes the parent of the project window, which is why deleting sotto in
        // TearDown is enough to destroy both.
        sotto = area.addSubWindow(finestra);
        area.show();
        sotto->showMaximized();
        // Pending show and layout events must run before a test looks at the window, because
        // isVisible() is true only when the whole chain of parents is shown.
        QApplication::processEvents();
        // Cleared last, after the events, so that a flag found set later comes from the test's own
        // actions and not from building the window.
        P().ProgettoModificato = false;
    }
    void TearDown() override
    {
        // The window goes first, while the archive connection and the document it works on still
        // exist. Deleting an empty QPointer does nothing, which covers a SetUp that stopped early.
        delete sotto;
        ChiudiConnessione(NomeConnessioneArchivio);
        AmbienteNuovo();
    }
    // Runs one prepared statement on the test archive. The values are bound by position, so they
    // must follow the order of the question marks. A failed assertion leaves only this helper; the
    // calling test carries on.
    void Inserisci(const QString& sql, const QVariantList& valori)
    {
        QSqlQuery q(ConnessioneArchivio());
        ASSERT_TRUE(q.prepare(sql));
        for (const QVariant& v : valori)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec());
    }
    // Finds a control by its form name and casts it to the wanted class. A function that returns a
    // value cannot use ASSERT, so an unknown name or a wrong class is recorded as a failure and
    // null is returned; callers that use the result directly must name an existing control.
    template <class W> W* Ctrl(const char* nome)
    {
        auto* w = qobject_cast<W*>(finestra->Widget(QString::fromLatin1(nome)));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    // Looks the button up by object name among all descendants. It reports nothing when there is
    // no match, so the tests assert the pointer before using it.
    QPushButton* Pulsante(const char* nome) { return finestra->findChild<QPushButton*>(QString::fromLatin1(nome)); }
    void Scegli(const char* lista, int indice)
    {
        auto* c = Ctrl<QComboBox>(lista);
        c->setCurrentIndex(indice);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
        // sent by hand. It also fires when the index was already the current one.
        emit c->activated(indice);
    }
    // The user types into a box and leaves it.
    void Digita(const char* box, const QString& testo)
    {
        auto* t = Ctrl<QLineEdit>(box);
        t->setFocus();
        QApplication::processEvents();
        // Selected only after the focus events have run, so that whatever they do to the selection
        // is over and the typed text replaces the old one.
        t->selectAll();
        QTest::keyClicks(t, testo);
        // Losing the focus is what makes the box commit; until then the typed text has not been
        // left and the document is not checked.
        t->clearFocus();
        QApplication::processEvents();
    }
    // Written and opened again: the window refreshes from the file.
    void SalvaERiapri()
    {
        // Saving and loading go through DocumentoCorrente(), while P() reads Doc(). The two are
        // the same object only in ImpiantoFinestraSuFile, so tests that call this belong to that
        // fixture.
        const QString percorso = cartella.filePath(QStringLiteral("impianto.fvn"));
        CatturaMessaggi cattura;
        ASSERT_TRUE(SalvaProgettoXML(DocumentoCorrente(), percorso, prova::SalvataggioDelProgramma()));
        ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), percorso, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
        QApplication::processEvents();
        // Refilling the controls from the loaded project must not count as an edit, even after the
        // queued events have run.
        EXPECT_FALSE(P().ProgettoModificato);
    }

    // The document the window shows: the test's own, or the program's for a
    // test that saves or opens the project through the project-file commands
    // (ImpiantoFinestraSuFile).
    DocumentoProgetto& Doc() { return *documento_; }
    // The open project is asked for again on each call, so that a test does not hold on to a
    // reference across a reopening.
    Progetto& P() { return Doc().Aperto(); }

    DocumentoProgetto proprio_;
    DocumentoProgetto* documento_ = &proprio_;
    // Holds both the archive and the saved project, and is removed together with the fixture after
    // TearDown has closed the connection.
    QTemporaryDir cartella;
    QString cerca;
    QMdiArea area;
    // Both window pointers are QPointers, so they turn null by themselves when TearDown deletes
    // the subwindow.
    QPointer<FinestraProgetto> finestra;
    QPointer<QMdiSubWindow> sotto;
};

class ImpiantoFinestraSuFile : public ImpiantoFinestra {
protected:
    // The constructor body runs before SetUp, so the window is already built on the program's
    // document, the one that SalvaERiapri writes and reads.
    ImpiantoFinestraSuFile() { documento_ = &DocumentoCorrente(); }
};

TEST_F(ImpiantoFinestra, LaRicercaDelComuneAbilitaIlCalcolo)
{
    Inserisci(QStringLiteral("INSERT INTO DatiClimatici (Comune, Provincia, GradiGiorno, nascondi) "
                             "VALUES (?, ?, ?, 0)"),
              {QStringLiteral("Castell'Arquato"), QStringLiteral("PC"), 2500});
    // Disabled beforehand, so that finding it enabled at the end shows that the search did it.
    Comandi().Voce(QStringLiteral("menu_calcolo")).ImpostaAbilitata(false);
    finestra->Logica().AttivaNodo(QStringLiteral("EdificioLocalitàGeografici"));
    QApplication::processEvents();
    QPushButton* command2 = Pulsante("Command2");
    ASSERT_NE(command2, nullptr);
    EXPECT_TRUE(command2->isVisible());
    // The fragment lies inside "Castell'Arquato" and differs in case from its "ll'A". The search
    // must therefore match in the middle of the name, ignore case and cope with the apostrophe.
    cerca = QStringLiteral("ll'a");
    CatturaMessaggi nessuno;
    QTest::mouseClick(command2, Qt::LeftButton);
    EXPECT_TRUE(nessuno.messaggi.empty());
    EXPECT_TRUE(Comandi().Voce(QStringLiteral("menu_calcolo")).Abilitata());
    EXPECT_EQ(Ctrl<QLabel>("Label2(0)")->text(), QStringLiteral("Castell'Arquato"));
    EXPECT_EQ(Ctrl<QLabel>("Label2(3)")->text(), QStringLiteral("2500"));
    EXPECT_TRUE(P().ProgettoModificato);
}

TEST_F(ImpiantoFinestraSuFile, IlFattoreDiRipresaDigitatoResistaAlSalvataggio)
{
    finestra->Logica().AttivaNodo(QStringLiteral("EdificioDati Generali"));
    QApplication::processEvents();
    auto* check3 = Ctrl<QCheckBox>("Check3");
    ASSERT_TRUE(check3->isVisible());
    // The click lands 8 pixels from the left edge, on the tick mark. The default point is the
    // widget's centre, which can fall beyond the text, where a check box does not react.
    QTest::mouseClick(check3, Qt::LeftButton, {}, QPoint(8, check3->height() / 2));
    EXPECT_TRUE(check3->isChecked());
    EXPECT_TRUE(Ctrl<QLineEdit>("Text1(26)")->isEnabled());
    Scegli("Combo29", 0); // max 12 h
    Scegli("Combo31", 0); // 1 K
    Scegli("Combo28", 1); // media
    Scegli("Combo30", 2); // 3 h
    // The four choices together, 12 h, 1 K, media and 3 h, give a factor of 13 in the box.
    EXPECT_EQ(Ctrl<QLineEdit>("Text1(26)")->text(), QStringLiteral("13"));
    EXPECT_TRUE(P().ProgettoModificato);

    // 20 differs from the 13 given by the lists, so finding 20 after the reopening shows that the
    // typed factor was kept and not worked out again.
    Digita("Text1(26)", QStringLiteral("20"));
    EXPECT_EQ(P().DatiGenerali.fattore_ripresa, 20);
    SalvaERiapri();
    EXPECT_EQ(P().DatiGenerali.fattore_ripresa, 20);
    EXPECT_EQ(P().DatiGenerali.modo_intermittente, 1);
    EXPECT_EQ(Ctrl<QLineEdit>("Text1(26)")->text(), QStringLiteral("20"));
    EXPECT_TRUE(Ctrl<QCheckBox>("Check3")->isChecked());
}

// Each "Impianto installato" box stays usable whatever its frame shows:
// unticked it greys its inputs, ticked again it brings them back, and both
// states come back from the file.
TEST_F(ImpiantoFinestraSuFile, GliImpiantiRinnovabiliSiSpuntanoDiNuovo)
{
    finestra->Logica().AttivaNodo(QStringLiteral("EnergieRinnovabili"));
    struct Caso {
        const char* spunta;
        int pagina;
        const char* casella;
        // A pointer to member lets the same loop read a different field of DatiGenerali for each
        // plant.
        int16_t DatiGenerali::*campo;
    };
    const Caso casi[] = {{"Check_solare_termico", 0, "Text1(68)", &DatiGenerali::rinnovabili_solare_termico},
                         {"Check_fotovoltaico", 1, "Text1(72)", &DatiGenerali::rinnovabili_fotovoltaico}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.spunta);
        finestra->Logica().ClickScheda(QStringLiteral("C1Tab4"), c.pagina);
        QApplication::processEvents();
        auto* spunta = Ctrl<QCheckBox>(c.spunta);
        ASSERT_TRUE(spunta->isVisible());
        EXPECT_EQ(spunta->text(), QStringLiteral("Impianto installato"));
        const QPoint punto(8, spunta->height() / 2);
        // The first click is expected to tick the box, so both plants must start as not installed.
        // The sequence ends ticked, which leaves 1 in both fields for the save below.
        for (const bool installato : {true, false, true}) {
            // A disabled check box would swallow the click, so this is checked before each one,
            // including the one that follows the unticking.
            ASSERT_TRUE(spunta->isEnabled());
            QTest::mouseClick(spunta, Qt::LeftButton, {}, punto);
            EXPECT_EQ(spunta->isChecked(), installato);
            EXPECT_EQ(P().DatiGenerali.*c.campo, installato ? 1 : 0);
            EXPECT_EQ(Ctrl<QLineEdit>(c.casella)->isEnabled(), installato);
        }
    }
    // The peak-power factor's "Scegli..." stands beside its box, on its row.
    auto* fattore = Ctrl<QLineEdit>("Text1(72)");
    auto* scegli = Ctrl<QPushButton>("Command3(0)");
    // Both widgets are measured in window coordinates, since positions relative to different
    // parents could not be compared. The centres may differ by half the height of the box at most.
    const int centro = scegli->mapTo(finestra, scegli->rect().center()).y();
    EXPECT_NEAR(centro, fattore->mapTo(finestra, fattore->rect().center()).y(), fattore->height() / 2);
    EXPECT_GT(scegli->mapTo(finestra, QPoint()).x(), fattore->mapTo(finestra, fattore->rect().topRight()).x());
    SalvaERiapri();
    finestra->Logica().AttivaNodo(QStringLiteral("EnergieRinnovabili"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.spunta);
        EXPECT_EQ(P().DatiGenerali.*c.campo, 1);
        EXPECT_TRUE(Ctrl<QCheckBox>(c.spunta)->isChecked());
        EXPECT_TRUE(Ctrl<QCheckBox>(c.spunta)->isEnabled());
        EXPECT_TRUE(Ctrl<QLineEdit>(c.casella)->isEnabled());
        // The two boxes are on different tabs, so the right page is brought forward before the
        // click. The state loaded from the file has already been checked above.
        finestra->Logica().ClickScheda(QStringLiteral("C1Tab4"), c.pagina);
        QApplication::processEvents();
        // Unticked after the reopening, it can still be ticked again.
        QTest::mouseClick(Ctrl<QCheckBox>(c.spunta), Qt::LeftButton, {}, QPoint(8, 8));
        EXPECT_FALSE(Ctrl<QCheckBox>(c.spunta)->isChecked());
        EXPECT_TRUE(Ctrl<QCheckBox>(c.spunta)->isEnabled());
    }
    // The second round trip covers the opposite state: a 0 must be written and read as well, and
    // must leave the input greyed but the check box usable.
    SalvaERiapri();
    for (const Caso& c : casi) {
        EXPECT_EQ(P().DatiGenerali.*c.campo, 0) << c.spunta;
        EXPECT_TRUE(Ctrl<QCheckBox>(c.spunta)->isEnabled()) << c.spunta;
        EXPECT_FALSE(Ctrl<QLineEdit>(c.casella)->isEnabled()) << c.spunta;
    }
}

// Tab and Shift+Tab leave a number box as a click elsewhere does: the value
// is stored and the focus moves on, or back.
TEST_F(ImpiantoFinestra, TabEShiftTabSpostanoIlFuocoDopoIlCommit)
{
    P().DatiGenerali.rinnovabili_fotovoltaico = 1;
    // The field was set directly in the document, so the controls have to be refreshed from it.
    // Without the plant the inputs of this tab would be greyed, and a disabled box takes no focus.
    finestra->Logica().AggiornaProgetto();
    finestra->Logica().AttivaNodo(QStringLiteral("EnergieRinnovabili"));
    finestra->Logica().ClickScheda(QStringLiteral("C1Tab4"), 1);
    QApplication::processEvents();
    auto* tilt = Ctrl<QLineEdit>("Text1(71)");
    auto* azimut = Ctrl<QLineEdit>("Text1(70)");
    tilt->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(tilt->hasFocus());
    tilt->selectAll();
    QTest::keyClicks(tilt, QStringLiteral("30"));
    QTest::keyClick(tilt, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(azimut->hasFocus());
    EXPECT_FLOAT_EQ(P().DatiGenerali.rinnovabili_fv_inclinazione, 30);
    // After the commit the box shows the stored value in its own format, one decimal, and no
    // longer the bare "30" that was typed.
    EXPECT_EQ(tilt->text(), FormatNumero(30, QStringLiteral("#####0.0")));

    azimut->selectAll();
    QTest::keyClicks(azimut, QStringLiteral("45"));
    // Qt reports Shift+Tab as the Backtab key with the Shift modifier, so a plain Tab with Shift
    // would not be the same event.
    QTest::keyClick(azimut, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_TRUE(tilt->hasFocus());
    EXPECT_FLOAT_EQ(P().DatiGenerali.rinnovabili_fv_azimut, 45);
}

// The project window's number boxes: a click into a box that has the focus
// selects its text, so the number typed replaces it; a text that is not a
// number is refused with the box's range message and the stored value stays.
TEST_F(ImpiantoFinestra, UnTestoCheNonENumeroNonSiMemorizza)
{
    P().DatiGenerali.rinnovabili_fotovoltaico = 1;
    P().DatiGenerali.rinnovabili_fv_inclinazione = 12;
    finestra->Logica().AggiornaProgetto();
    finestra->Logica().AttivaNodo(QStringLiteral("EnergieRinnovabili"));
    finestra->Logica().ClickScheda(QStringLiteral("C1Tab4"), 1);
    QApplication::processEvents();
    auto* tilt = Ctrl<QLineEdit>("Text1(71)");
    const QString dodici = FormatNumero(12, QStringLiteral("#####0.0"));
    ASSERT_EQ(tilt->text(), dodici);
    tilt->setFocus();
    QApplication::processEvents();
    // The box already has the focus, so this click alone has to select the text. If it only placed
    // the cursor, the digits would be added to the old "12" text and the comparison below would
    // fail.
    QTest::mouseClick(tilt, Qt::LeftButton, {}, QPoint(4, tilt->height() / 2));
    QTest::keyClicks(tilt, QStringLiteral("30"));
    EXPECT_EQ(tilt->text(), QStringLiteral("30"));
    tilt->clearFocus();
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(P().DatiGenerali.rinnovabili_fv_inclinazione, 30);
    // Left once more, the box commits again.
    Digita("Text1(71)", QStringLiteral("35"));
    EXPECT_FLOAT_EQ(P().DatiGenerali.rinnovabili_fv_inclinazione, 35);

    tilt->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(tilt->hasFocus());
    // Moves the cursor to the end without selecting, so the next keys are appended: the formatted
    // 35 already has its decimals, and a second comma makes a text that is not a number.
    tilt->end(false);
    QTest::keyClicks(tilt, QStringLiteral(",5"));
    tilt->clearFocus();
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(P().DatiGenerali.rinnovabili_fv_inclinazione, 35);
    EXPECT_EQ(tilt->text(), FormatNumero(35, QStringLiteral("#####0.0")));
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Inclinazione troppo bassa"));
}

TEST_F(ImpiantoFinestraSuFile, IlGeneratoreDellArchivioMostraLaPotenzaAlFocolare)
{
    // The row gives a nominal power of 24 and no furnace power, so the 26,7 expected below has to
    // be worked out by the program.
    Inserisci(QStringLiteral("INSERT INTO Generatori (Modello, Marca, Tipo, PotenzaNom, nascondi) "
                             "VALUES (?, ?, 0, 24, 0)"),
              {QStringLiteral("Caldaia 24"), QStringLiteral("Orvesta")});
    finestra->Logica().AttivaNodo(QStringLiteral("ImpiantoTermicoGeneratore"));
    QApplication::processEvents();
    QPushButton* command1 = Pulsante("Command1");
    ASSERT_NE(command1, nullptr);
    ASSERT_TRUE(command1->isVisible());
    cerca = QStringLiteral("Caldaia");
    QTest::mouseClick(command1, Qt::LeftButton);
    EXPECT_EQ(Ctrl<QLineEdit>("Text1(8)")->text(), QStringLiteral("26,7"));
    EXPECT_EQ(Ctrl<QLineEdit>("Text1(10)")->text(), QStringLiteral("24,0"));
    EXPECT_EQ(Ctrl<QLineEdit>("Text1(30)")->text(), QStringLiteral("Orvesta"));
    EXPECT_TRUE(P().ProgettoModificato);

    // Switched to a heat pump, the furnace power box empties and its field
    // stays, also through the file.
    Scegli("Combo5", 1);
    EXPECT_EQ(Ctrl<QLineEdit>("Text1(8)")->text(), QString());
    EXPECT_FALSE(Ctrl<QLineEdit>("Text1(8)")->isEnabled());
    EXPECT_TRUE(Ctrl<QComboBox>("Combo8")->isEnabled());
    SalvaERiapri();
    EXPECT_EQ(P().DatiGenerali.tipog, QStringLiteral("P"));
    // The field holds 26.7 itself, the value rounded to one decimal as the box showed it, and it
    // survives although the box was empty when the project was saved.
    EXPECT_FLOAT_EQ(P().DatiGenerali.potenza_focolare, 26.7f);
    EXPECT_EQ(Ctrl<QComboBox>("Combo5")->currentIndex(), 1);
    // Going back to the first type fills the box again from the field that was kept, with no new
    // search in the archive.
    Scegli("Combo5", 0);
    EXPECT_EQ(Ctrl<QLineEdit>("Text1(8)")->text(), QStringLiteral("26,7"));
}

TEST_F(ImpiantoFinestraSuFile, LaPaginaDelGeneratore)
{
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(Doc(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    // Cleared before any page is visited, so that the check further down shows that only looking
    // at the pages changes nothing.
    P().ProgettoModificato = false;
    QApplication::processEvents();
    finestra->Logica().AttivaNodo(QStringLiteral("ImpiantoTermicoGeneratore"));
    QApplication::processEvents();
    EXPECT_EQ(finestra->PaginaCorrente(QStringLiteral("vsIndexTab1")), 2);
    const QString captions = finestra->Logica().Controlli().Testo(QStringLiteral("vsIndexTab33"));
    EXPECT_TRUE(captions.startsWith(QStringLiteral("Dati Generali")));
    // The hourly hot-water frame stands in the place of the daily one.
    EXPECT_TRUE(finestra->Widget(QStringLiteral("Frame19"))->isVisible());
    EXPECT_FALSE(finestra->Widget(QStringLiteral("Frame3"))->isVisible());
    // Screenshots are optional: with the variable unset or empty nothing is written, and the
    // checks run in the same way.
    const QByteArray cartellaSchermate = qgetenv("CALDAVIA_SCHERMATE");
    if (!cartellaSchermate.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(cartellaSchermate));
        finestra->grab().save(QString::fromLocal8Bit(cartellaSchermate) + QStringLiteral("/generatore.png"));
    }
    // The captions come as one string with a bar between tabs, so a bar means that there is a
    // second tab to open.
    if (captions.contains(QLatin1Char('|'))) {
        finestra->Logica().ClickScheda(QStringLiteral("vsIndexTab33"), 1);
        QApplication::processEvents();
        if (!cartellaSchermate.isEmpty()) {
            finestra->grab().save(QString::fromLocal8Bit(cartellaSchermate)
                                  + QStringLiteral("/generatore_caratteristiche.png"));
            // The zones fed by the generator, at the foot of the page.
            for (QScrollArea* a : finestra->Widget(QStringLiteral("vsIndexTab10"))->findChildren<QScrollArea*>())
                a->verticalScrollBar()->setValue(a->verticalScrollBar()->maximum());
            // The scrolled areas must process their events before the window is grabbed, or the
            // picture could show the old position.
            QApplication::processEvents();
            finestra->grab().save(QString::fromLocal8Bit(cartellaSchermate) + QStringLiteral("/generatore_zone.png"));
        }
    }
    EXPECT_FALSE(P().ProgettoModificato);

    // The method B3 shows its lists where the B2 auxiliary powers stand.
    finestra->Logica().ClickScheda(QStringLiteral("vsIndexTab33"), 1);
    QApplication::processEvents();
    QWidget* b2 = finestra->Widget(QStringLiteral("Frame16"));
    QWidget* b3 = finestra->Widget(QStringLiteral("Frame17"));
    QStackedWidget* posto = nullptr;
    // Climbs from the B2 frame through its parents and stops at the nearest stacked widget. Since
    // that stack also contains the B3 frame, only one of the two pages is shown at a time.
    for (QWidget* w = b2; w && !posto; w = w->parentWidget())
        posto = qobject_cast<QStackedWidget*>(w);
    ASSERT_NE(posto, nullptr);
    EXPECT_TRUE(posto->isAncestorOf(b3));
    auto* opzione = finestra->findChild<QRadioButton*>(QStringLiteral("OptionGen(2)"));
    ASSERT_NE(opzione, nullptr);
    opzione->click();
    QApplication::processEvents();
    EXPECT_EQ(P().DatiGenerali.tipo_calcolo_rendimento_generazione, 2);
    EXPECT_TRUE(P().ProgettoModificato);
    EXPECT_TRUE(b3->isVisible());
    EXPECT_FALSE(b2->isVisible());
    // The frame sits somewhere inside the page, so the test asks whether the current page contains
    // it instead of comparing the two pointers.
    EXPECT_TRUE(posto->currentWidget()->isAncestorOf(b3));
    EXPECT_FALSE(finestra->Widget(QStringLiteral("Frame8"))->isVisible());
    // Going back to the other option must bring the B2 frame forward again, so the exchange is
    // checked in both directions.
    finestra->findChild<QRadioButton*>(QStringLiteral("OptionGen(1)"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(b2->isVisible());
    EXPECT_TRUE(posto->currentWidget()->isAncestorOf(b2));
}

// The emitter boxes under the zones list belong to the zone it shows: typed
// and left, they land in that zone, clamped with their message, and come
// back from the file.
TEST_F(ImpiantoFinestraSuFile, ITerminaliDigitatiVannoAllaZonaMostrata)
{
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(Doc(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             prova::AperturaDelProgramma()),
              EsitoApertura::Aperto);
    P().ProgettoModificato = false;
    QApplication::processEvents();
    finestra->Logica().AttivaNodo(QStringLiteral("ImpiantoTermicoGeneratore"));
    finestra->Logica().ClickScheda(QStringLiteral("vsIndexTab33"), 1);
    finestra->findChild<QRadioButton*>(QStringLiteral("OptionGen(1)"))->click();
    QApplication::processEvents();
    ASSERT_GE(Ctrl<QComboBox>("Combo9")->count(), 1);
    Scegli("Combo9", 0);
    const int z = finestra->Logica().Impianto().ZonaCombo9();
    // The list row is translated into a zone number, which is then used as an index into
    // ZoneTermiche. It must be above zero for a zone to be shown.
    ASSERT_GT(z, 0);
    ASSERT_TRUE(Ctrl<QLineEdit>("TextTubo(12)")->isVisible());
    // Choosing the method and the zone may already have set the flag, so it is cleared again: from
    // here on only the typing can set it.
    P().ProgettoModificato = false;

    // -7 is below the lower limit, so it is stored as -5 and the box shows "-5,0". The next value,
    // 42,5, is within range and is kept as typed, with the comma as decimal sign.
    Digita("TextTubo(12)", QStringLiteral("-7"));
    Digita("TextTubo(13)", QStringLiteral("42,5"));
    const ZonaTermica& zona = P().ZoneTermiche[size_t(z)];
    EXPECT_FLOAT_EQ(zona.temp_mandata, -5);
    EXPECT_EQ(Ctrl<QLineEdit>("TextTubo(12)")->text(), QStringLiteral("-5,0"));
    EXPECT_FLOAT_EQ(zona.temp_ritorno, 42.5f);
    EXPECT_TRUE(P().ProgettoModificato);

    SalvaERiapri();
    // The zone is fetched again by the same index, because loading the file may replace the zones
    // and leave the earlier reference dangling.
    const ZonaTermica& riaperta = P().ZoneTermiche[size_t(z)];
    EXPECT_FLOAT_EQ(riaperta.temp_mandata, -5);
    EXPECT_FLOAT_EQ(riaperta.temp_ritorno, 42.5f);
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
