// The climate-data archive window as a user drives it, offscreen.
#include "ambiente_prova.h"
#include "archives/Archivio.h"
#include "archives/Dialetto.h"
#include "archives/ui/daticli.h"
#include "support/archivio_finestre.h"
#include "support/contesto_finestre_archivio.h"
#include "support/contratto_finestra.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"
#include "platform/ModelloDialogo.h"
#include "platform/ui/Griglia.h"
#include "platform/ui/SchedeC1.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

// Drives the climate-data window with keys, clicks and direct calls, then checks what its boxes,
// grid and database hold. The factory hands the window to the shared contract tests for child
// windows, while the fixture refills the table before each test and opens windows on it. Tests of
// the card first switch to the second tab, then type, and then save or close. Where a dialog or
// message is expected, the object that answers it is created before the action that opens it.
struct FabbricaDatiClimatici {
    static std::unique_ptr<FinestraFiglia> Crea()
    {
        return std::make_unique<daticli>(ArchivioFinestre(), ContestoFinestraDelProgramma(), Impostazioni());
    }
    static QString Tag() { return QStringLiteral("DatiClimatici"); }
};
using Finestre = ::testing::Types<FabbricaDatiClimatici>;
INSTANTIATE_TYPED_TEST_SUITE_P(DatiClimatici, ContrattoFinestraFiglia, Finestre);

class FinestraDatiClimatici : public ::testing::Test {
protected:
    void SetUp() override
    {
        AmbienteNuovo();
        db = ArchivioFinestre();
        // Leaves exactly the three rows inserted below, which "Record 1 di 3" and the row count
        // rely on.
        ASSERT_TRUE(Esegui(db, QStringLiteral("DELETE FROM DatiClimatici")));
        // The towns go in out of alphabetical order, yet the card tests expect Bolzano first, so
        // the order comes from the window and not from the insertion.
        for (const char* c : {"Torino", "Bolzano", "Palermo"})
            ASSERT_TRUE(Esegui(db,
                               QStringLiteral("INSERT INTO DatiClimatici (Comune, Provincia, regione, Altitudine, "
                                              "GradiGiorno, ZonaClimatica, Latitudine, Te_gen, Irr_dir_lug) VALUES "
                                              "(?, 'TO', 'Piemonte', 239, 2617, 'E', 45.04, -1.5, 22.5)"),
                               {QString::fromLatin1(c)}));
    }
    // Returns a window that is already on screen, since focus and typed keys need one. The caller
    // owns it, and letting the pointer go destroys the window.
    std::unique_ptr<daticli> Apri()
    {
        auto f = std::make_unique<daticli>(db, ContestoFinestraDelProgramma(), Impostazioni());
        f->resize(900, 700);
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        return f;
    }
    // Selecting all makes the keys replace the old text. The final Tab leaves the box, and the
    // tests read the reworked value only after that: "600,4" typed as degree days then reads
    // "600".
    static void Scrivi(QLineEdit* casella, const QString& testo)
    {
        casella->setFocus();
        casella->selectAll();
        QTest::keyClicks(casella, testo);
        QTest::keyClick(casella, Qt::Key_Tab);
    }
    // A QSqlDatabase is a handle to a named connection, so the window and the tests' own queries
    // work on the same one.
    QSqlDatabase db;
};

TEST_F(FinestraDatiClimatici, LElencoHaLeSueSeiIntestazioni)
{
    auto f = Apri();
    QTableView* elenco = f->VSFlexGrid1();
    QStringList intestazioni;
    for (int c = 0; c < elenco->model()->columnCount(); ++c)
        if (!elenco->isColumnHidden(c))
            intestazioni << elenco->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(intestazioni, (QStringList{"Comune", "Prov.", "Regione", "Alt. [m]", "Zona", "GG"}));
    EXPECT_EQ(elenco->model()->rowCount(), 3);
    // Every named control of the window is one it declares.
    int nominati = 0;
    for (const QWidget* w : f->findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) &&
            !w->objectName().startsWith(QLatin1String("Scroll"))) { // Qt's own tab-bar arrows
            ++nominati;
            EXPECT_TRUE(NomiControlliDatiClimatici().Contiene(w->objectName())) << w->objectName().toStdString();
        }
    // Without this lower bound the loop above would also pass on a window whose controls had lost
    // their names.
    EXPECT_GE(nominati, 20);
    EXPECT_EQ(f->Text2()->text(), QStringLiteral("Record 1 di 3"));
    EXPECT_EQ(f->C1Tab1()->Caption(), QStringLiteral("Elenco|Scheda"));
    EXPECT_FALSE(f->Pulsante(QStringLiteral("paste"))->isEnabled());
    // Captions are never cut.
    for (int c = 0; c < elenco->model()->columnCount(); ++c)
        if (!elenco->isColumnHidden(c)) {
            const QString t = elenco->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_GE(elenco->columnWidth(c), elenco->horizontalHeader()->fontMetrics().horizontalAdvance(t)) << t.toStdString();
        }
    // Two clicks on "Comune" order it back to front.
    const int comune = 1;
    // The index counts the model's columns, hidden ones included, so it is 1 although "Comune" is
    // the first visible heading. Back to front the rows are Torino, Palermo, Bolzano.
    elenco->horizontalHeader()->sectionClicked(comune);
    elenco->horizontalHeader()->sectionClicked(comune);
    EXPECT_EQ(elenco->model()->index(0, comune).data().toString(), QStringLiteral("Torino"));
    f->grab().save(QStringLiteral("/tmp/base_daticli_elenco.png"));
}

// A tool of the "&Calcolo" menu reads the altitude being typed (a menu takes
// no focus from the box) and shows what it wrote.
TEST_F(FinestraDatiClimatici, UnoStrumentoDelMenuLeggeLaCasellaInCorsoEMostraIlRisultato)
{
    // The reference town for the calculation. The card's altitude will be 100 m above its 239 m,
    // and 2617 + 183 * 100 / 100 gives the 2800 degree days expected below.
    ASSERT_TRUE(Esegui(db, QStringLiteral("INSERT INTO DatiClimatici (Comune, Altitudine, GradiGiorno, "
                                          "PeriodoRiscaldamento) VALUES ('Rif', 239, 2617, 183)")));
    auto f = Apri();
    f->C1Tab1()->setCurrTab(1);
    emit f->C1Tab1()->cliccata(1);
    QLineEdit* altitudine = f->Text1(2);
    altitudine->setFocus();
    altitudine->selectAll();
    QTest::keyClicks(altitudine, QStringLiteral("339"));
    // Scrivi would not do here: its Tab would end the edit before the tool starts.
    ASSERT_TRUE(altitudine->hasFocus());
    // The handler fills in the dialog while CalcoloGradiGiorno runs, so it has to be in place
    // before the call.
    CatturaDialoghi dialoghi([](ModelloDialogo& d) {
        d.Digita("Text1", "Rif");
        d.Clic("Check1");
        d.Clic("Command1(0)");
    });
    f->CalcoloGradiGiorno();
    EXPECT_EQ(dialoghi.Aperti(), QStringList{"inboxs"});
    EXPECT_EQ(f->Text1(3)->text(), QStringLiteral("2800"));
    EXPECT_EQ(f->Combo(2)->currentText(), QStringLiteral("E"));
    EXPECT_TRUE(f->RecordDatiClimaticiCambiato());
}

TEST_F(FinestraDatiClimatici, UnRecordSalvatoChiusoERiapertoMostraGliStessiValori)
{
    QStringList attesi;
    {
        // The block destroys the first window before the second opens, so the values compared at
        // the end come from the database and not from boxes still in memory.
        auto f = Apri();
        f->C1Tab1()->setCurrTab(1);
        emit f->C1Tab1()->cliccata(1);
        EXPECT_EQ(f->Text1(1)->text(), QStringLiteral("Bolzano"));
        Scrivi(f->Text1(3), QStringLiteral("600,4"));
        EXPECT_EQ(f->Text1(3)->text(), QStringLiteral("600"));
        // By the Italian limits zone A reaches 600 degree days and B starts above that, so B fits
        // the typed 600,4 and not the rounded 600 in the box.
        EXPECT_EQ(f->Combo(2)->currentText(), QStringLiteral("B"));
        Scrivi(f->Text1(4), QStringLiteral("46,3"));
        Scrivi(f->Text1(8), QStringLiteral("-7,5"));
        f->Combo(1)->setCurrentIndex(f->Combo(1)->findText(QStringLiteral("BZ")));
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
        // sends it by hand.
        emit f->Combo(1)->activated(f->Combo(1)->currentIndex());
        EXPECT_TRUE(f->RecordDatiClimaticiCambiato());
        f->Pulsante(QStringLiteral("save"))->trigger();
        EXPECT_FALSE(f->RecordDatiClimaticiCambiato());
        // Read after the save and as displayed text, so the later comparison covers the formatting
        // as well as the stored values.
        for (int i = 0; i <= 8; ++i)
            attesi << f->Text1(i)->text();
        attesi << f->Combo(1)->currentText() << f->Combo(2)->currentText();
        f->vsIndexTab1()->setCurrentIndex(1);
        EXPECT_FALSE(f->Immagine(QStringLiteral("FWGraphBar1")).isNull());
        f->grab().save(QStringLiteral("/tmp/base_daticli_grafici.png"));
        // No answer is prepared because a saved record must close without a question.
        CatturaMessaggi cattura;
        EXPECT_TRUE(f->close());
        EXPECT_TRUE(cattura.messaggi.empty());
    }
    EXPECT_FALSE(Stato().ArchivioDatiClimaticiAperto);
    auto f = Apri();
    f->C1Tab1()->setCurrTab(1);
    emit f->C1Tab1()->cliccata(1);
    QStringList letti;
    for (int i = 0; i <= 8; ++i)
        letti << f->Text1(i)->text();
    letti << f->Combo(1)->currentText() << f->Combo(2)->currentText();
    EXPECT_EQ(letti, attesi);
    // The digits after the comma are minutes: "46,3" means 46 degrees 30 minutes, whereas a
    // decimal 46.3 would be 46 degrees 18 minutes.
    EXPECT_EQ(f->Text1(4)->text(), QStringLiteral("46° 30'"));
    // Row 2 is January, the row before February's row 3, and still shows the -1.5 that SetUp
    // stored in Te_gen.
    EXPECT_EQ(f->Grid1()->Celle().TextMatrix(2, 1), QStringLiteral("-1,5"));
    f->grab().save(QStringLiteral("/tmp/base_daticli_scheda.png"));
}

// Monza's card shows MB and keeps it; a province of an earlier time shows
// in the list as long as its row does, and a save keeps it.
TEST_F(FinestraDatiClimatici, LaProvinciaDellaRigaSiVedeESiConserva)
{
    ASSERT_TRUE(Esegui(db, QStringLiteral("DELETE FROM DatiClimatici")));
    for (const auto& [comune, provincia] : {std::pair{"Iglesias", "CI"}, std::pair{"Monza", "MB"}})
        ASSERT_TRUE(Esegui(db, QStringLiteral("INSERT INTO DatiClimatici (Comune, Provincia, regione) VALUES (?, ?, ?)"),
                           {QString::fromLatin1(comune), QString::fromLatin1(provincia), QStringLiteral("Lombardia")}));
    auto f = Apri();
    f->C1Tab1()->setCurrTab(1);
    emit f->C1Tab1()->cliccata(1);
    QComboBox* provincia = f->Combo(1);
    // Iglesias comes before Monza, so the "next" at the end of the first pass leads from CI to MB.
    for (const char* atteso : {"CI", "MB"}) {
        SCOPED_TRACE(atteso);
        const QString comune = f->Text1(1)->text();
        EXPECT_EQ(provincia->currentText(), QString::fromLatin1(atteso));
        // The list has 107 provinces of its own. CI makes 108 while its row is shown, and the
        // count must be back to 107 on Monza's card.
        EXPECT_EQ(provincia->count(), 107 + (QString::fromLatin1(atteso) == QLatin1String("CI") ? 1 : 0));
        QTest::keyClick(f->Text1(0), Qt::Key_5); // the record is changed
        f->Pulsante(QStringLiteral("save"))->trigger();
        // Asks the table directly, so a province that is right only in the window does not pass.
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT Provincia FROM DatiClimatici WHERE Comune = ?"));
        q.addBindValue(comune);
        ASSERT_TRUE(q.exec() && q.next());
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(atteso));
        f->Pulsante(QStringLiteral("next"))->trigger();
    }
}

// A key in the read-only heating-period box marks the record modified; Enter
// in the grid opens the input box for the current cell.
TEST_F(FinestraDatiClimatici, UnTastoNellaCasellaBloccataModificaIlRecord)
{
    auto f = Apri();
    f->C1Tab1()->setCurrTab(1);
    emit f->C1Tab1()->cliccata(1);
    EXPECT_FALSE(f->RecordDatiClimaticiCambiato());
    EXPECT_TRUE(f->Text1(6)->isReadOnly());
    QTest::keyClick(f->Text1(6), Qt::Key_5);
    EXPECT_TRUE(f->RecordDatiClimaticiCambiato());
    QString prompt;
    // Stands in for the input box: it records the prompt and answers "4", which the grid then
    // shows with one decimal as "4,0".
    f->Logica().ChiediValore = [&](const QString& p, int, const QString&, bool) {
        prompt = p;
        return QStringLiteral("4");
    };
    f->Grid1()->setFocus();
    f->Grid1()->Celle().setRow(3);
    f->Grid1()->Celle().setCol(1);
    QTest::keyClick(f->Grid1(), Qt::Key_Return);
    EXPECT_EQ(prompt, QStringLiteral("Temperatura esterna per il mese di febbraio [°C]"));
    EXPECT_EQ(f->Grid1()->Celle().TextMatrix(3, 1), QStringLiteral("4,0"));
    // The record is modified by now, so closing asks; the prepared No lets the window go without
    // saving.
    CatturaMessaggi cattura({RispostaMessaggio::No});
    f->close();
}

// Closing with unsaved edits asks; Annulla keeps the window and its edits.
TEST_F(FinestraDatiClimatici, ChiudereConModificheChiedeEAnnullaLaTieneAperta)
{
    auto f = Apri();
    f->C1Tab1()->setCurrTab(1);
    emit f->C1Tab1()->cliccata(1);
    Scrivi(f->Text1(2), QStringLiteral("300"));
    {
        // This answer lives only in the block, so the second close below gets its own.
        CatturaMessaggi cattura({RispostaMessaggio::Annulla});
        EXPECT_FALSE(f->close());
        // Stops the test before the first message is read if none was shown.
        ASSERT_EQ(cattura.messaggi.size(), 1u);
        EXPECT_EQ(cattura.messaggi[0].titolo, QStringLiteral("Caldavia 6 - Archivio dati climatici"));
    }
    EXPECT_TRUE(f->RecordDatiClimaticiCambiato());
    EXPECT_EQ(f->Text1(2)->text(), QStringLiteral("300"));
    // The edits are still pending after Annulla, so this close asks again, and No drops them.
    CatturaMessaggi cattura({RispostaMessaggio::No});
    EXPECT_TRUE(f->close());
}
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
