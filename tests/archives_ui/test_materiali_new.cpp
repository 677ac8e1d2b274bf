// The materials' and thermal bridges' archive windows as windows, offscreen and on every engine:
// the contract of document windows, an empty archive, a record typed, saved,
// closed and opened again, and the close question.
#include "ambiente_prova.h"
#include "archives/BancoArchivio.h"
#include "archives/Archivio.h"
#include "archives/Dialetto.h"
#include "archives/ui/materiali_new.h"
#include "archives/ui/pt_new.h"
#include "core/Appunti.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Notifiche.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "platform/ModelloDialogo.h"
#include "platform/ui/SchedeC1.h"
#include "support/archivio_finestre.h"
#include "support/contesto_finestre_archivio.h"
#include "support/contratto_finestra.h"
#include "support/digita_casella.h"

#include <QAction>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

// Type parameter for the contract suite instantiated below: Crea builds a new window on each call
// and hands it over as its base type, so the suite can drive either archive window without knowing
// its class.
struct FabbricaMateriali {
    static std::unique_ptr<FinestraFiglia> Crea()
    {
        return std::make_unique<materiali_new>(ArchivioFinestre(), ContestoFinestraDelProgramma());
    }
    static QString Tag() { return QStringLiteral("Materiali"); }
};
struct FabbricaPonti {
    static std::unique_ptr<FinestraFiglia> Crea()
    {
        return std::make_unique<pt_new>(ArchivioFinestre(), ContestoFinestraDelProgramma());
    }
    static QString Tag() { return QStringLiteral("PontiTermici"); }
};

// Shows the window and waits until it is exposed, so callers can click and grab at once. The wait
// uses EXPECT because ASSERT needs a void function: a window never exposed is recorded as a
// failure, yet still returned. The caller owns the window, and leaving the caller's scope destroys
// it.
template <class W>
std::unique_ptr<W> Apri(QSqlDatabase db)
{
    auto w = std::make_unique<W>(db, ContestoFinestraDelProgramma());
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
}

class FinestreCatalogo : public ArchivioProva {
protected:
    void SetUp() override
    {
        ArchivioProva::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the environment is built.
        if (IsSkipped() || HasFatalFailure())
            return;
        AmbienteNuovo();
    }
};

using FinestreContratto = ::testing::Types<FabbricaMateriali, FabbricaPonti>;
INSTANTIATE_TYPED_TEST_SUITE_P(Catalogo, ContrattoFinestraFiglia, FinestreContratto);

TEST_P(FinestreCatalogo, UnArchivioVuotoMostraSoloLElencoESiChiudeSenzaDomande)
{
    auto w = Apri<materiali_new>(db);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Archivio materiali"));
    EXPECT_EQ(w->C1Tab1()->Caption(), QStringLiteral("Elenco"));
    EXPECT_TRUE(w->Text2()->text().isEmpty());
    EXPECT_FALSE(w->Pulsante(QStringLiteral("image"))->isEnabled());
    // The toolbar's buttons in their order, the picture commands after the find.
    QStringList chiavi;
    // Separators, hidden actions and actions without an object name are left out, so the
    // comparison covers the order of the visible, named commands only.
    for (QAction* a : w->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions())
        if (!a->isSeparator() && !a->objectName().isEmpty() && a->isVisible())
            chiavi << a->objectName();
    EXPECT_EQ(chiavi, (QStringList{"first", "prev", "next", "last", "new", "delete", "save", "cancel", "filter", "find",
                                   "image", "imagedel", "cut", "copy", "paste"}));
    EXPECT_EQ(w->Pulsante(QStringLiteral("image"))->toolTip(), QStringLiteral("Carica immagine da file"));
    // No answer is scripted: the capture only records, and its empty list shows that closing asked
    // nothing.
    CatturaMessaggi nessuna;
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(nessuna.messaggi.empty());
    EXPECT_FALSE(Stato().ArchivioMaterialiAperto);
}

TEST_P(FinestreCatalogo, UnMaterialeScrittoSalvatoChiusoERiapertoMostraGliStessiValori)
{
    {
        // The block destroys this window before the second one opens, so the values compared
        // further down must come from the archive and not from boxes still alive.
        auto w = Apri<materiali_new>(db);
        EXPECT_GE(w->sizeHint().width(), w->VSViewPort1()->widget()->sizeHint().width());
        w->Pulsante(QStringLiteral("new"))->trigger();
        w->C1Tab1()->setCurrTab(1);
        // The tab is changed by code, so the click signal is emitted by hand to run what the
        // window does when a user picks the sheet.
        emit w->C1Tab1()->cliccata(1);
        EXPECT_TRUE(w->Pulsante(QStringLiteral("image"))->isEnabled());
        Digita(w->Text1[0], QStringLiteral("Laterizi"));
        Digita(w->Descrizione, QStringLiteral("Blocco d'acqua"));
        Digita(w->Text1[2], QStringLiteral("1800"));
        Digita(w->Text1[4], QStringLiteral("150"));
        // The box limits what is typed: 150 becomes 100 and is shown with two decimals and the
        // percent sign.
        EXPECT_EQ(w->Text1[4]->text(), QStringLiteral("100,00%"));
        // A mouse selection sets the toolbar's Cut and Copy.
        QLineEdit* famiglia = w->Text1[0];
        famiglia->setFocus();
        // Selected first, then deselected, so the two commands must go on and then off again. The
        // state is read after the mouse release, which is the event that updates it.
        for (bool selezione : {true, false}) {
            if (selezione)
                famiglia->setSelection(0, 3);
            else
                famiglia->deselect();
            QTest::mouseRelease(famiglia, Qt::LeftButton);
            EXPECT_EQ(Comandi().Pulsante(QStringLiteral("Cut")).Abilitato(), selezione);
            EXPECT_EQ(Comandi().Pulsante(QStringLiteral("Copy")).Abilitato(), selezione);
        }
        w->Option1[0]->click();
        Digita(w->Text1[8], QStringLiteral("0,72"));
        EXPECT_TRUE(w->RecordModificato());
        // No expectation depends on this picture. The path is fixed, so each engine's run writes
        // to the same file.
        w->grab().save(QStringLiteral("/tmp/materiali_new_scheda.png"));
        w->Pulsante(QStringLiteral("save"))->trigger();
        EXPECT_FALSE(w->RecordModificato());
        CatturaMessaggi nessuna;
        EXPECT_TRUE(w->close());
        EXPECT_TRUE(nessuna.messaggi.empty());
    }
    auto w = Apri<materiali_new>(db);
    w->C1Tab1()->setCurrTab(1);
    emit w->C1Tab1()->cliccata(1);
    EXPECT_EQ(w->Text1[0]->text(), QStringLiteral("Laterizi"));
    EXPECT_EQ(w->Descrizione->toPlainText(), QStringLiteral("Blocco d'acqua"));
    // Numbers come back in the box's own format: 1800 was typed and reads 1800,0, as 0,72 below
    // reads 0,720.
    EXPECT_EQ(w->Text1[2]->text(), QStringLiteral("1800,0"));
    EXPECT_EQ(w->Text1[4]->text(), QStringLiteral("100,00%"));
    EXPECT_TRUE(w->Option1[0]->isChecked());
    EXPECT_EQ(w->Text1[8]->text(), QStringLiteral("0,720"));
    EXPECT_EQ(Stato().MaterialeSelezionato, w->Logica().RecordCorrente.ID_materiale);
    // A filter that keeps no row says so and leaves its button released.
    {
        // The handler must be in place before the filter button is triggered, since it answers the
        // dialog from inside that call. It asks for Metalli while the only record is Laterizi, so
        // no row matches.
        CatturaDialoghi filtro([](ModelloDialogo& d) {
            d.Clic("Option1(0)");
            d.Digita("Text1(1)", "Metalli");
            d.Clic("Command1(0)");
        });
        CatturaMessaggi ok({RispostaMessaggio::Ok});
        w->Pulsante(QStringLiteral("filter"))->trigger();
        // ASSERT, because the next line reads the first message and would run past the end of an
        // empty list.
        ASSERT_EQ(ok.messaggi.size(), 1u);
        EXPECT_EQ(ok.messaggi[0].testo, QStringLiteral("La selezione non restituisce alcun record"));
        EXPECT_FALSE(w->Pulsante(QStringLiteral("filter"))->isChecked());
    }
    // A changed record closed: Cancel keeps the window, No lets it go.
    Digita(w->Text1[2], QStringLiteral("900"));
    {
        CatturaMessaggi annulla({RispostaMessaggio::Annulla});
        EXPECT_FALSE(w->close());
        ASSERT_EQ(annulla.messaggi.size(), 1u);
        EXPECT_EQ(annulla.messaggi[0].pulsanti, PulsantiMessaggio::SiNoAnnulla);
    }
    CatturaMessaggi no({RispostaMessaggio::No});
    EXPECT_TRUE(w->close());
    // Closing resets the shared selection, which held the key of the record shown while the window
    // was open.
    EXPECT_EQ(Stato().MaterialeSelezionato, 0);
}

TEST_P(FinestreCatalogo, UnPonteTermicoScrittoSalvatoERiapertoMostraGliStessiValori)
{
    Inserisci("PontiTermici", {{"tipologia", "Angolo"}, {"Descrizione", "Parete-parete"}, {"trasm_lin", 0.08}});
    {
        auto w = Apri<pt_new>(db);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Archivio ponti termici"));
        EXPECT_GE(w->sizeHint().width(), w->VSViewPort1()->widget()->sizeHint().width());
        w->C1Tab1()->setCurrTab(1);
        emit w->C1Tab1()->cliccata(1);
        EXPECT_EQ(w->Trasmittanza->text(), QStringLiteral("0,080"));
        Digita(w->Trasmittanza, QStringLiteral("12"));
        // Typing 12 gives 10,000: the box holds the value to an upper limit of 10, and that
        // limited value is the one found after reopening.
        EXPECT_EQ(w->Trasmittanza->text(), QStringLiteral("10,000"));
        Digita(w->Tipologia, QStringLiteral("Balcone"));
        w->grab().save(QStringLiteral("/tmp/pt_new_scheda.png"));
        // Moving with a changed record asks Yes/No.
        CatturaMessaggi si({RispostaMessaggio::Si});
        w->Pulsante(QStringLiteral("first"))->trigger();
        w->Pulsante(QStringLiteral("save"))->trigger();
        EXPECT_TRUE(w->close());
    }
    auto w = Apri<pt_new>(db);
    // The boxes are read without going to the sheet's tab, so opening the window must already have
    // loaded the first record into them.
    EXPECT_EQ(w->Tipologia->text(), QStringLiteral("Balcone"));
    EXPECT_EQ(w->Trasmittanza->text(), QStringLiteral("10,000"));
    EXPECT_EQ(w->Descrizione->toPlainText(), QStringLiteral("Parete-parete"));
}

// What the frame hands the window is what it works on: rows added to its
// table elsewhere are heard on the notices it was given, its list's pop-up
// menu opens through the windows' services it was given, and the toolbar's
// Paste follows the clipboard it was given.
TEST_P(FinestreCatalogo, LaFinestraLavoraSuAvvisiServiziEAppuntiCheLeSonoDati)
{
    // A clipboard whose answer the test can flip while the window is open. This and the other
    // locals given to the window are declared before it, so they are destroyed after it.
    struct AppuntiProva : AppuntiSistema {
        bool testo = false;
        bool ContieneTesto() const override { return testo; }
    } appunti;
    AvvisiArchivi avvisi;
    ServiziFinestre finestre;
    QStringList menu, menuDelProgramma;
    finestre.MostraMenuPopup = [&menu](const QString& m) { menu << m; };
    // The program's own hook is recorded too, so a menu opened through the wrong services would
    // show up in menuDelProgramma, expected empty below.
    GuardiaValore<std::function<void(const QString&)>> programma(
        caldavia::Finestre().MostraMenuPopup, [&menuDelProgramma](const QString& m) { menuDelProgramma << m; });
    ImpostazioniUtente impostazioni;
    DocumentoProgetto documento;
    const ContestoFinestraArchivio contesto{
        {Stato(), Comandi(), sbStatusBar(), finestre, ArchiviApertiDiProva()}, avvisi, appunti, impostazioni, documento};
    Inserisci("Materiali", {{"tipologia", "Laterizi"}, {"Descrizione", "Mattone pieno"}});
    materiali_new w(db, contesto);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(w.VSFlexGrid1()->model()->rowCount(), 1);

    Inserisci("Materiali", {{"tipologia", "Laterizi"}, {"Descrizione", "Mattone forato"}});
    // The second row is already in the table, so a window listening to the program's notices would
    // show 2 here. This check must come before the window's own notice, which brings the count to
    // 2.
    emit AvvisiDegliArchivi().righeAggiunte(QStringLiteral("Materiali"));
    EXPECT_EQ(w.VSFlexGrid1()->model()->rowCount(), 1);
    emit avvisi.righeAggiunte(QStringLiteral("Materiali"));
    EXPECT_EQ(w.VSFlexGrid1()->model()->rowCount(), 2);

    QTableView* elenco = w.VSFlexGrid1();
    // Takes the column drawn at the list's left edge, because a hidden column would give an empty
    // rectangle and no usable point for the menu.
    const QModelIndex riga = elenco->model()->index(0, elenco->horizontalHeader()->logicalIndexAt(0));
    emit elenco->customContextMenuRequested(elenco->visualRect(riga).center());
    EXPECT_EQ(menu, QStringList{QStringLiteral("mnuEditFile")});
    EXPECT_TRUE(menuDelProgramma.isEmpty());

    w.C1Tab1()->setCurrTab(1);
    emit w.C1Tab1()->cliccata(1);
    QLineEdit* famiglia = w.Text1[0];
    famiglia->setFocus();
    for (bool testo : {true, false}) {
        appunti.testo = testo;
        QTest::mouseRelease(famiglia, Qt::LeftButton);
        EXPECT_EQ(Comandi().Pulsante(QStringLiteral("Paste")).Abilitato(), testo);
    }
    // A box that takes the focus sets Paste from the same clipboard.
    for (bool testo : {true, false}) {
        appunti.testo = testo;
        // The box already has the focus, so setFocus would send nothing. The event is sent
        // directly, and the first pass must turn Paste back on after the loop above left it off.
        QFocusEvent fuoco(QEvent::FocusIn);
        QApplication::sendEvent(famiglia, &fuoco);
        EXPECT_EQ(Comandi().Pulsante(QStringLiteral("Paste")).Abilitato(), testo);
    }
    CatturaMessaggi nessuna;
    EXPECT_TRUE(w.close());
}

CALDAVIA_SU_OGNI_MOTORE(FinestreCatalogo);
} // namespace CALDAVIA_ID_SORGENTE

} // namespace caldavia::prova
