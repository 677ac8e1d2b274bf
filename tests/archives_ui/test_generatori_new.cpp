// The generators' archive window as a window, offscreen, on an SQLite
// archive: the contract of document windows, the sheet driven through its
// controls, a record saved, the window closed and opened again.
#include "ambiente_prova.h"
#include "archives/Archivio.h"
#include "archives/Dialetto.h"
#include "archives/ui/generatori_new.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"
#include "platform/ui/SchedeC1.h"
#include "support/archivio_finestre.h"
#include "support/contesto_finestre_archivio.h"
#include "support/contratto_finestra.h"
#include "support/digita_casella.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace caldavia::prova {

namespace CALDAVIA_ID_SORGENTE {

// An empty SQLite archive opened as ConnessioneArchivio, for the test's life.
class ArchivioSQLite {
public:
    // Opens the archive under the default connection name, the one the destructor closes. A
    // constructor cannot use ASSERT, so the outcome is kept in aperto and each test has to check
    // it before going on.
    ArchivioSQLite()
    {
        ParametriArchivio p;
        p.percorso = dir_.filePath(QStringLiteral("generatori.sqlite"));
        aperto = ApriConnessioneArchivio(p).aperto;
    }
    // The body runs before the members are destroyed, so the connection is closed while the folder
    // and its file still exist.
    ~ArchivioSQLite() { ChiudiConnessione(NomeConnessioneArchivio); }
    bool aperto = false;

private:
    // Removes the folder with the archive in it when the object goes.
    QTemporaryDir dir_;
};

// What the contract suite needs for this window: a way to make one and its tag.
struct FabbricaGeneratori {
    static std::unique_ptr<FinestraFiglia> Crea()
    {
        return std::make_unique<generatori_new>(ArchivioFinestre(), ContestoFinestraDelProgramma());
    }
    static QString Tag() { return QStringLiteral("Generatori"); }
};

using Generatori = ::testing::Types<FabbricaGeneratori>;
// Instantiates each test of the contract suite for the generators' window.
INSTANTIATE_TYPED_TEST_SUITE_P(Generatori, ContrattoFinestraFiglia, Generatori);

// Follows one record through a whole round: inserted by SQL, edited and saved in a first window,
// read again in a second one, which is then closed with a change pending.
TEST(FinestraGeneratori, SalvataChiusaERiapertaMostraGliStessiValori)
{
    AmbienteNuovo();
    ArchivioSQLite archivio;
    ASSERT_TRUE(archivio.aperto);
    // Declared after the archive, so this handle is released before the archive's destructor
    // closes the connection.
    QSqlDatabase db = ConnessioneArchivio();
    // The efficiency has four decimals on purpose for the checks below: the box shows three, while
    // the record keeps them all.
    ASSERT_TRUE(Esegui(db, "INSERT INTO Generatori (Marca, Modello, Tipo, PotenzaNom, Rend100) VALUES (?, ?, 0, 24, 0.9234)",
                       {QStringLiteral("Orvesta"), QStringLiteral("Caldaia 24")}));
    {
        auto w = std::make_unique<generatori_new>(db, ContestoFinestraDelProgramma());
        w->show();
        ASSERT_TRUE(Stato().ArchivioGeneratoriAperto);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Archivio generatori di calore"));
        // The window opens wide and tall enough for its whole sheet.
        EXPECT_GE(w->sizeHint().width(), w->VSViewPort1()->widget()->sizeHint().width());
        EXPECT_GE(w->sizeHint().height(), w->VSViewPort1()->widget()->sizeHint().height());
        // The list: make, model and nominal power only.
        QStringList intestazioni;
        // Hidden columns are still in the model, so they are skipped to get the headings a user
        // sees.
        for (int c = 0; c < w->VSFlexGrid1()->model()->columnCount(); ++c)
            if (!w->VSFlexGrid1()->isColumnHidden(c))
                intestazioni << w->VSFlexGrid1()->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(intestazioni, (QStringList{"Marca", "Modello", "P.Nom [kW]"}));
        // The picture buttons follow the sheet.
        EXPECT_FALSE(w->Pulsante(QStringLiteral("image"))->isEnabled());
        // The tab is set and its click signal emitted by hand, so that the window's answer to a
        // click, here enabling the picture buttons, runs too.
        w->C1Tab1()->setCurrTab(1);
        emit w->C1Tab1()->cliccata(1);
        EXPECT_TRUE(w->Pulsante(QStringLiteral("image"))->isEnabled());
        EXPECT_TRUE(w->Pulsante(QStringLiteral("imagedel"))->isEnabled());

        EXPECT_EQ(w->Text1[3]->text(), QStringLiteral("0,923"));
        // Emptied first, so the message found below can only come from the value typed next.
        sbStatusBar().ImpostaTesto(1, QString());
        // Above the limit: 250000 is brought down to 100000 and the status bar says why.
        Digita(w->Text1[2], QStringLiteral("250000"));
        EXPECT_EQ(w->Text1[2]->text(), QStringLiteral("100000,0"));
        EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Potenza utile del generatore troppo elevata"));
        Digita(w->Text1[0], QStringLiteral("Bianchi"));
        EXPECT_TRUE(w->RecordModificato());
        // Emits the signal of a user's choice with the index as its argument; the handlers work
        // from that index. Entry 9 of this list reads "Pellet" after the reopening, and entry 1 of
        // the next one "Pompa di calore".
        emit w->Combo[5]->activated(9);
        emit w->Combo[1]->activated(1);
        // isHidden looks at the frame's own flag, so the answer does not depend on whether its
        // parents are on screen.
        EXPECT_TRUE(w->FrameCombustione->isHidden());
        EXPECT_FALSE(w->FramePompa->isHidden());
        EXPECT_EQ(w->EtichettaPotenza->text(), QStringLiteral("Potenza nominale [kW]"));
        Digita(w->Text1[10], QStringLiteral("3,5"));
        w->grab().save(QStringLiteral("/tmp/generatori_new_prova.png"));
        w->Pulsante(QStringLiteral("save"))->trigger();
        EXPECT_FALSE(w->RecordModificato());
        // Catches any question asked while closing; none is expected, because the record has just
        // been saved.
        CatturaMessaggi nessuna;
        EXPECT_TRUE(w->close());
        EXPECT_TRUE(nessuna.messaggi.empty());
        // Closing clears the open flag and also the generator selected in the shared state.
        EXPECT_FALSE(Stato().ArchivioGeneratoriAperto);
        EXPECT_EQ(Stato().SelezioneGeneratore.ID_generatore, 0);
    }
    // A new window on the same connection: the values below come from the archive, not from
    // widgets left over.
    auto w = std::make_unique<generatori_new>(db, ContestoFinestraDelProgramma());
    w->show();
    EXPECT_EQ(w->Text1[0]->text(), QStringLiteral("Bianchi"));
    EXPECT_EQ(w->Text1[1]->text(), QStringLiteral("Caldaia 24"));
    EXPECT_EQ(w->Text1[2]->text(), QStringLiteral("100000,0"));
    EXPECT_EQ(w->Text1[3]->text(), QStringLiteral("0,923"));
    EXPECT_EQ(w->Text1[10]->text(), QStringLiteral("3,5"));
    EXPECT_EQ(w->Combo[1]->currentText(), QStringLiteral("Pompa di calore"));
    EXPECT_EQ(w->Combo[5]->currentText(), QStringLiteral("Pellet"));
    EXPECT_FALSE(w->FramePompa->isHidden());
    // The box showed 0,923, yet the value is still 0,9234: saving did not write the rounded text
    // back over it.
    EXPECT_FLOAT_EQ(Stato().SelezioneGeneratore.Rend100, 0.9234f);
    // A model changed and the window closed: Cancel keeps it open, No lets it go.
    Digita(w->Text1[1], QStringLiteral("Altro"));
    {
        CatturaMessaggi annulla({RispostaMessaggio::Annulla});
        EXPECT_FALSE(w->close());
        // Fatal, because the next line reads the first message.
        ASSERT_EQ(annulla.messaggi.size(), 1u);
        EXPECT_TRUE(annulla.messaggi[0].testo.startsWith(QStringLiteral("Attenzione! Sono state effettuate")));
    }
    // The capture that answered Cancel ended with its block, so this one alone answers the second
    // attempt.
    CatturaMessaggi no({RispostaMessaggio::No});
    EXPECT_TRUE(w->close());
}

// The card's boxes take part in the one-level undo of the state and the
// command registry the window was given: the text on entry is kept in that
// state, the toolbar's Copy set in that registry; the program's are left
// alone.
TEST(FinestraGeneratori, LeCaselleAnnullanoSulloStatoESuiComandiDati)
{
    AmbienteNuovo();
    ArchivioSQLite archivio;
    ASSERT_TRUE(archivio.aperto);
    QSqlDatabase db = ConnessioneArchivio();
    ASSERT_TRUE(Esegui(db, "INSERT INTO Generatori (Marca, Modello, Tipo, PotenzaNom) VALUES (?, ?, 0, 24)",
                       {QStringLiteral("Orvesta"), QStringLiteral("Caldaia 24")}));
    // Declared before the window, which works on both of them and so must be destroyed first.
    StatoApplicazione stato;
    RegistroComandi comandi;
    ContestoFinestraArchivio contesto = ContestoFinestraDelProgramma();
    // Takes everything from the program's context except the state and the command registry, the
    // two under test.
    const ContestoFinestraArchivio proprio{{stato, comandi, contesto.archivio.barra, contesto.archivio.finestre, contesto.archivio.aperti},
                                           contesto.avvisi,
                                           contesto.appunti,
                                           contesto.impostazioni,
                                           contesto.documento};
    auto w = std::make_unique<generatori_new>(db, proprio);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->C1Tab1()->setCurrTab(1);
    emit w->C1Tab1()->cliccata(1);
    QLineEdit* marca = w->Text1[0];
    ASSERT_EQ(marca->text(), QStringLiteral("Orvesta"));
    // The focus event is sent directly to the box, so the result does not depend on the platform
    // giving focus to the window.
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(marca, &entra);
    EXPECT_EQ(stato.TestoInizialeCampo, QStringLiteral("Orvesta"));
    EXPECT_TRUE(comandi.Pulsante(QStringLiteral("Copy")).Abilitato());
    // The program's own state and registry, fresh from AmbienteNuovo, must show no trace of the
    // entry.
    EXPECT_TRUE(Stato().TestoInizialeCampo.isEmpty());
    EXPECT_FALSE(Comandi().Pulsante(QStringLiteral("Copy")).Abilitato());
    // Leaving the box ends its turn: the kept text is dropped and Copy is disabled again.
    QFocusEvent esce(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(marca, &esce);
    EXPECT_TRUE(stato.TestoInizialeCampo.isEmpty());
    EXPECT_FALSE(comandi.Pulsante(QStringLiteral("Copy")).Abilitato());
    // The box was entered and left without a change, so closing must not ask anything.
    CatturaMessaggi nessuna;
    EXPECT_TRUE(w->close());
}

} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
