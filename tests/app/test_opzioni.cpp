// The options dialog below its window: what it shows, what "OK" stores and
// applies, what "Ripristina" restores, and that "Annulla" changes nothing.
#include "app/Opzioni.h"
#include "ambiente_prova.h"
#include "dialogo_file_prova.h"
#include "archives/Retini.h"
#include "calc/TabelleLegge.h"
#include "core/ComandiFile.h"
#include "core/Avvio.h"
#include "core/BarraStato.h"
#include "core/Impostazioni.h"
#include "core/Segreti.h"
#include "core/StatoApplicazione.h"
#include "platform/Date.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QMap>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <limits>
#include <vector>

// Texts shown as text in failures.
namespace CALDAVIA_ID_SORGENTE {
// GoogleTest calls a PrintTo overload for a value when it finds one. The quotes make an empty
// string, or a blank at either end, visible in the failure message.
void PrintTo(const QString& testo, std::ostream* os) { *os << '"' << testo.toStdString() << '"'; }
} // namespace CALDAVIA_ID_SORGENTE

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// Fixture for the tests below; GoogleTest builds a new one for each TEST_F. The guards are
// members, so they take the current hooks before SetUp runs and give them back after TearDown.
// Hooks that a test sets to lambdas over its own locals therefore stay installed a little after
// those locals are gone, and nothing may call them in between.
struct ProvaOpzioni : ::testing::Test {
    // The test's own document, installed as the program's for the test.
    prova::DocumentoDiProva documento_;
    // The hooks this test replaces, put back when it ends.
    GuardiaValore<ServiziFinestre> finestre_{Finestre()};
    GuardiaValore<ServiziAvvio> avvio_{Servizi(), {}};
    void SetUp() override
    {
        // The settings, the hatch list and the library file are shared by the whole run, so traces
        // of an earlier test are removed here. AnnullaChangesNothing relies on it: it expects an
        // empty store and no library file at the end, which holds only if both were absent at the
        // start.
        prova::AmbienteNuovo();
        ApriImpostazioni()->clear();
        ImpostaRetiniPredefiniti(ImageListRetini());
        QFile::remove(PercorsoRetiniUtente());
    }
    void TearDown() override
    {
        // Keys written by "OK" must not outlive the test. A library file written by "OK" is left
        // on disk here and goes at the next SetUp.
        ApriImpostazioni()->clear();
    }
    // The input box answers with the given texts in turn ("" cancels) and
    // records its prompts.
    void rispondi(std::vector<QString> risposte)
    {
        // Starts a new script: unused answers of an earlier call are dropped and the records
        // emptied, so prompt_[0] is the first prompt after this call.
        risposte_ = std::move(risposte);
        prossima_ = 0;
        prompt_.clear();
        immagini_.clear();
        iniziali_.clear();
        // The hook captures this fixture, so it must not outlive it; finestre_ puts the earlier
        // hook back on destruction.
        Finestre().MostraInboxs = [this](const QString& prompt, int immagine, const QString& testo) {
            prompt_.push_back(prompt);
            immagini_.push_back(immagine);
            iniziali_.push_back(testo);
            // Once the answers run out the null string returned is empty too, so further prompts
            // count as cancelled. rispondi({}) uses this to cancel them all while still recording
            // them.
            return prossima_ < risposte_.size() ? risposte_[prossima_++] : QString();
        };
    }
    // prompt_, iniziali_ and immagini_ grow together: the same index in the three belongs to one
    // prompt.
    std::vector<QString> risposte_, prompt_, iniziali_;
    std::vector<int> immagini_;
    // Index into risposte_ of the next answer to give.
    size_t prossima_ = 0;
};

// The setting holds a factor and the box shows its reciprocal with four decimals: 0.36 gives 1 /
// 0.36 = 2,7778. "OK" turns the text back into a factor, so each row checks both directions, with
// or without a new text typed in between.
TEST_F(ProvaOpzioni, ConversionFactorShowsItsReciprocalAndComesBack)
{
    struct Caso {
        float memorizzato;
        const char* mostrato;
        const char* digitato; // nullptr: as shown
        float atteso;
    };
    // Edge cases of the way back: "0,2" is stored as 0.2 itself, not as its reciprocal 5; "20"
    // ends at 0.1, the reciprocal of 10; an empty box gives 1 / 2.17. "1,2,3" and "-" are not
    // numbers and leave the stored 0.5. A stored 2 is shown as an empty box, so a plain "OK" turns
    // it into 1 / 2.17.
    const Caso casi[] = {
        {0.36f, "2,7778", nullptr, 0.36f}, {1.0f, "1,0000", nullptr, 1.0f},  {0.1f, "10,0000", nullptr, 0.1f},
        {0.5f, "2,0000", "0,2", 0.2f},     {0.5f, "2,0000", "20", 0.1f},      {0.5f, "2,0000", "", 1 / 2.17f},
        {0.5f, "2,0000", "1,2,3", 0.5f},   {0.5f, "2,0000", "-", 0.5f},       {2.0f, "", nullptr, 1 / 2.17f},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.mostrato) + " / " + (c.digitato ? c.digitato : "as shown"));
        // Must come before the dialog is built, since the controls take their texts from the
        // settings at construction.
        Impostazioni().Parametri010 = c.memorizzato;
        Opzioni o;
        EXPECT_EQ(o.CSText1[3], QString::fromUtf8(c.mostrato));
        if (c.digitato)
            o.CSText1[3] = QString::fromUtf8(c.digitato);
        ASSERT_TRUE(o.cmdOK_Click());
        // The shown text has only four decimals: 1 / 2,7778 is 0.359997, about 3e-6 below 0.36.
        // EXPECT_FLOAT_EQ would refuse that difference.
        EXPECT_NEAR(Impostazioni().Parametri010, c.atteso, 1e-5);
    }
}

// Boxes 2 to 5 hold temperatures and are held between -30 and 30, so 45 is stored as 30 and -31 as
// -30. Boxes 0 and 7 take 120 and -5 unchanged.
TEST_F(ProvaOpzioni, BoundaryConditionsAreClampedOnlyWhenTemperatures)
{
    struct Caso {
        int campo;
        const char* testo;
        // Pointer to member, so a row can name the setting its box feeds. The numbering of the
        // boxes does not follow that of the settings: box 2 feeds Variabili001 and box 0 feeds
        // Variabili003.
        float ImpostazioniUtente::*variabile;
        float atteso;
    };
    // The last three rows type something that is no number. Nothing typed reaches the setting: box
    // 2 ends at 20 and box 1 at 90.
    const Caso casi[] = {
        {2, "45", &ImpostazioniUtente::Variabili001, 30},   {2, "-31", &ImpostazioniUtente::Variabili001, -30},
        {3, "30", &ImpostazioniUtente::Variabili002, 30},   {5, "-30", &ImpostazioniUtente::Variabili005, -30},
        {4, "22,45", &ImpostazioniUtente::Variabili006, 22.45f},
        {0, "120", &ImpostazioniUtente::Variabili003, 120}, {7, "-5", &ImpostazioniUtente::Variabili008, -5},
        {2, "", &ImpostazioniUtente::Variabili001, 20},     {2, "-", &ImpostazioniUtente::Variabili001, 20},
        {1, "1,2,3", &ImpostazioniUtente::Variabili004, 90},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        // Repeated for each row, because several rows write the same setting and must not start
        // from the result of the row before.
        prova::AmbienteNuovo();
        Opzioni o;
        o.Text1[size_t(c.campo)] = QString::fromUtf8(c.testo);
        ASSERT_TRUE(o.cmdOK_Click());
        EXPECT_FLOAT_EQ(Impostazioni().*c.variabile, c.atteso);
    }
}

TEST_F(ProvaOpzioni, ValuesPassThroughTheirShownText)
{
    Impostazioni().Variabili007 = 55.6f;
    Impostazioni().Variabili002 = -5.26f;
    Opzioni o;
    EXPECT_EQ(o.Text1[6], QStringLiteral("56"));
    EXPECT_EQ(o.Text1[3], QStringLiteral("-5,3"));
    ASSERT_TRUE(o.cmdOK_Click());
    EXPECT_FLOAT_EQ(Impostazioni().Variabili007, 56);
    EXPECT_FLOAT_EQ(Impostazioni().Variabili002, -5.3f);
    // The store keeps numbers as text with a blank in the sign's place, hence " 56". A comparison
    // with "56" would fail.
    EXPECT_EQ(ApriImpostazioni()->value(QStringLiteral("Variabili/Variabili007")).toString(),
              QStringLiteral(" 56"));
}

TEST_F(ProvaOpzioni, FirstPageIsTheLeadingWholeNumber)
{
    struct Caso {
        const char* testo;
        int32_t atteso;
    };
    // The comma ends the number, so "12,7" gives 12 and is not rounded up to 13. The point is a
    // decimal mark, and halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Values
    // beyond 32 bits stop at the nearest limit instead of wrapping, and an empty box gives 0.
    const Caso casi[] = {
        {"0", 0}, {"", 0}, {"7", 7}, {"12,7", 12}, {"2.5", 2}, {"3.5", 4},
        {"99999999999", std::numeric_limits<int32_t>::max()}, {"-99999999999", std::numeric_limits<int32_t>::min()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        Opzioni o;
        o.CSLong1 = QString::fromUtf8(c.testo);
        ASSERT_TRUE(o.cmdOK_Click());
        EXPECT_EQ(Impostazioni().StampaPaginaIniziale, c.atteso);
    }
    // The opposite direction: page 0 is shown as an empty box, not as "0". With the empty row
    // above, the value survives a plain "OK".
    Impostazioni().StampaPaginaIniziale = 0;
    EXPECT_EQ(Opzioni().CSLong1, QString());
}

// The three hooks write their names into passi, so the rows check the order of the calls as well
// as their number: the archive's windows are unloaded first, then the archive is closed, then the
// new one is opened.
TEST_F(ProvaOpzioni, ArchiveReopensOnlyWhenItsPathChanged)
{
    std::vector<QString> passi;
    bool finestreChiuse = true;
    Servizi().ChiudiArchivio = [&] { passi.push_back("chiudi"); };
    // Records the path in the settings at the moment of the call. The expected "apri
    // /dati/b.sqlite" therefore requires the new path to be stored before the archive is opened.
    Servizi().ApriArchivio = [&] { passi.push_back("apri " + Impostazioni().DatabaseName); };
    // Returning false stands for a window that refuses to close. "OK" must then stop before
    // closing the archive and return false itself.
    Finestre().ScaricaFinestreArchivio = [&] {
        passi.push_back("finestre");
        return finestreChiuse;
    };
    Impostazioni().DatabaseName = QStringLiteral("/dati/a.sqlite");
    struct Caso {
        const char* digitato;
        bool finestreChiuse;
        bool confermato;
        std::vector<QString> passi;
        const char* memorizzato;
    };
    // In the second row the blanks around the path are trimmed before the comparison, so it counts
    // as unchanged and no hook is called. In the last row the refusal leaves the old path in the
    // settings.
    const Caso casi[] = {
        {"/dati/a.sqlite", true, true, {}, "/dati/a.sqlite"},
        {" /dati/a.sqlite  ", true, true, {}, "/dati/a.sqlite"},
        {"/dati/b.sqlite", true, true, {"finestre", "chiudi", "apri /dati/b.sqlite"}, "/dati/b.sqlite"},
        {"/dati/c.sqlite", false, false, {"finestre"}, "/dati/a.sqlite"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        // The third row stores another path and 25 in Variabili001, so both are set again before
        // each dialog is built.
        Impostazioni().DatabaseName = QStringLiteral("/dati/a.sqlite");
        Impostazioni().Variabili001 = 20;
        passi.clear();
        finestreChiuse = c.finestreChiuse;
        Opzioni o;
        // A marker that is no real answer: after a refusal it must still be there, which shows
        // that Risposta was not touched.
        o.Risposta = QStringLiteral("x");
        o.Text1[20] = QString::fromUtf8(c.digitato);
        // A second edit, unrelated to the archive, to tell whether a refusal holds back the rest
        // of the dialog too.
        o.Text1[2] = QStringLiteral("25");
        EXPECT_EQ(o.cmdOK_Click(), c.confermato);
        EXPECT_EQ(passi, c.passi);
        EXPECT_EQ(Impostazioni().DatabaseName, QString::fromUtf8(c.memorizzato));
        // Refused: nothing of the dialog is committed.
        EXPECT_FLOAT_EQ(Impostazioni().Variabili001, c.confermato ? 25 : 20);
        EXPECT_EQ(o.Risposta, c.confermato ? QStringLiteral("ok") : QStringLiteral("x"));
        // Three steps mean that the archive was closed and opened again. A refusal leaves one step
        // and an unchanged path none, and in both cases the flag stays false.
        EXPECT_EQ(o.OrigineDatiCambiata, passi.size() == 3);
    }
}

// The file dialog only fills the path box, and the setting waits for "OK". Cancelling afterwards
// therefore leaves the old path, although the box already showed the chosen one.
TEST_F(ProvaOpzioni, BrowsedArchiveWaitsForOk)
{
    Impostazioni().DatabaseName = QStringLiteral("/dati/a.sqlite");
    prova::DialogoFileProva dialogo;
    dialogo.InstallaDialogoFile();
    // The answers are queued and used in order: the first Command6_Click gets the file, the
    // second, on another dialog, gets the cancellation.
    dialogo.Scegli(QStringLiteral("/altri/b.mdb"), 2);
    dialogo.Annulla();
    Opzioni o;
    ASSERT_TRUE(o.Command6_Click());
    ASSERT_EQ(dialogo.richieste.size(), 1u);
    const RichiestaDialogoFile& richiesta = dialogo.richieste[0];
    EXPECT_EQ(richiesta.titolo, QStringLiteral("Database"));
    EXPECT_EQ(richiesta.filtri, (QStringList{"Archivio Caldavia 6 (*.sqlite)", "Access (*.mdb)", "Tutti (*.*)"}));
    EXPECT_EQ(richiesta.nomeFile, QStringLiteral("/dati/a.sqlite"));
    EXPECT_FALSE(richiesta.salva);
    EXPECT_EQ(o.Text1[20], QStringLiteral("/altri/b.mdb"));
    o.cmdCancel_Click();
    EXPECT_EQ(Impostazioni().DatabaseName, QStringLiteral("/dati/a.sqlite"));

    // A new dialog shows the path of the settings again, and a cancelled browse returns false and
    // leaves the box as it was.
    Opzioni annullato;
    EXPECT_FALSE(annullato.Command6_Click());
    EXPECT_EQ(annullato.Text1[20], QStringLiteral("/dati/a.sqlite"));
}

// A click on the grid asks for a value, checks it and puts it in the dialog's own copy of the
// settings, where the days are counted again at once. Row 5 is zone E; column 1 holds the hours,
// column 2 the start and column 3 the end of the period.
TEST_F(ProvaOpzioni, HeatingPeriodEditsChangeTheCopyAtOnce)
{
    auto& e = Impostazioni().PeriodiRiscaldamento[5];
    e[2] = QDate(2024, 10, 15);
    e[3] = QDate(2025, 4, 15);
    // The dates above were set directly, so the days must be recalculated here. Both ends count:
    // 17 days of October, 30, 31, 31, 28 and 31 for the months between, and 15 of April make 183.
    CalcolaGiorniRiscaldamento(Impostazioni());
    ASSERT_EQ(Impostazioni().GiorniRiscaldamento[5], 183);

    struct Caso {
        int colonna;
        const char* risposta;
        const char* cella;     // Grid1 cell of zone E afterwards
        int16_t giorni;
        const char* messaggio; // status message, "" none
    };
    // An end five days earlier gives 178 and a start fourteen days earlier 197. A start equal to
    // the end, an end equal to the start and a day that does not exist are refused with a message,
    // and the cell keeps its old date. An empty answer cancels without a message. Hours above 24
    // are refused, while decimals are rounded: 24,4 gives 24 and 10,6 gives 11. The hours do not
    // alter the days.
    const Caso casi[] = {
        {3, "10/04/2025", "10/04/2025", 178, ""},
        {2, "15/04/2025", "15/10/2024", 183, "Data inizio periodo non valida"},
        {3, "15/10/2024", "15/04/2025", 183, "Data fine periodo non valida"},
        {2, "1/3/2010", "15/10/2024", 183, "Data inizio periodo non valida"},
        {3, "31/02/2025", "15/04/2025", 183, "Data fine periodo non valida"},
        {2, "", "15/10/2024", 183, ""},
        {2, "01/10/2024", "01/10/2024", 197, ""},
        {1, "25", "14", 183, "Numero di ore non valido"},
        {1, "24", "24", 183, ""},
        {1, "24,4", "24", 183, ""},
        {1, "10,6", "11", 183, ""},
        {1, "", "14", 183, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.risposta) + " in column " + std::to_string(c.colonna));
        // The status bar is shared by the rows: without this, the message of a refused row would
        // still be there for the next one.
        sbStatusBar().ImpostaTesto(1, QString());
        rispondi({QString::fromUtf8(c.risposta)});
        // A new dialog for each row copies the unchanged settings, so the edit of the row before
        // is gone and 183 is again the starting count.
        Opzioni o;
        o.Grid1_Click(5, c.colonna);
        EXPECT_EQ(o.CellaGrid1(5, c.colonna), QString::fromUtf8(c.cella));
        EXPECT_EQ(o.Copia().GiorniRiscaldamento[5], c.giorni);
        EXPECT_EQ(sbStatusBar().Testo(1), QString::fromUtf8(c.messaggio));
        // The settings change only at OK.
        EXPECT_EQ(Impostazioni().GiorniRiscaldamento[5], 183);
    }
    // One accepted edit is now confirmed, to follow it from the copy into the settings and the
    // store.
    rispondi({QStringLiteral("10/04/2025")});
    Opzioni o;
    o.Grid1_Click(5, 3);
    ASSERT_TRUE(o.cmdOK_Click());
    EXPECT_EQ(Impostazioni().PeriodiRiscaldamento[5][3], QDate(2025, 4, 10));
    EXPECT_EQ(Impostazioni().GiorniRiscaldamento[5], 178);
    // The digits of the key are the column and then the zone: 35 is the end date of zone E.
    EXPECT_EQ(ApriImpostazioni()->value(QStringLiteral("Periodi/Periodi35")).toString(), QStringLiteral("10/04/2025"));
}

TEST_F(ProvaOpzioni, PeriodPromptsStartFromTheCellAndShowTenCharacterExamples)
{
    Impostazioni().PeriodiRiscaldamento[2][2] = QDate(2024, 12, 1);
    // No answers at all, so the prompts are recorded and cancelled and the cells keep their
    // values.
    rispondi({});
    Opzioni o;
    // The day is read before and after the clicks, because the start prompt contains the current
    // date.
    const QDate prima = QDate::currentDate();
    o.Grid1_Click(2, 1);
    o.Grid1_Click(2, 2);
    o.Grid1_Click(2, 3);
    // Row 0 and column 0 hold the headings: these two clicks must add no prompt, so exactly three
    // are expected.
    o.Grid1_Click(0, 2);
    o.Grid1_Click(2, 0);
    const QDate dopo = QDate::currentDate();
    // The start prompt's example is the day it was asked on: the day the
    // clicks began, or the next one when they ran across midnight.
    const auto attesi = [](const QDate& giorno) {
        return std::vector<QString>{
            QStringLiteral("Ore di accensione giornaliere per la zona  B"),
            "Data inizio perido per la zona B\n(Inserire la data nella forma 'GG/MM/AAAA' ad esempio '" +
                giorno.toString(QStringLiteral("dd/MM/yyyy")) + "')",
            QStringLiteral("Data fine periodo per la zona B\n(Inserire la data nella forma "
                           "'GG/MM/AAAA' ad esempio '15/08/2001')")};
    };
    // The comparison with the later day is made only when the earlier one does not match. A real
    // difference fails against both, and the message then shows the texts of the later day.
    if (prompt_ != attesi(prima)) {
        EXPECT_EQ(prompt_, attesi(dopo));
    }
    EXPECT_EQ(immagini_, (std::vector<int>{7, 6, 6}));
    // The input box opens with the text of the clicked cell: the 8 hours of zone B and the start
    // date set above.
    EXPECT_EQ(iniziali_[0], QStringLiteral("8"));
    EXPECT_EQ(iniziali_[1], QStringLiteral("01/12/2024"));
}

// The limit grids keep the typed text in their cells and convert it only at "OK". That is why 9,87
// and 0,257 keep all their decimals, although values coming from the settings are shown with
// fewer.
TEST_F(ProvaOpzioni, LimitCellsAreReadAtOkAndZeroTakesTheLegalValue)
{
    ImpostaLimitiEPi(Impostazioni());
    ImpostaLimitiTrasmittanza(Impostazioni());
    // Chosen because one decimal cannot show it: the cell reads 3,0, and "OK" stores 3.0 although
    // nobody edits that cell.
    Impostazioni().TrasmTermChiusure[2] = 2.96f;
    // The answers go in order to the first four clicks below. The last two clicks are on fixed
    // cells and must not ask for anything, so six clicks give four prompts.
    rispondi({QStringLiteral("9,87"), QStringLiteral("0"), QStringLiteral("0,257"), QStringLiteral("x")});
    Opzioni o;
    EXPECT_EQ(o.Cella(Opzioni::VSFlexGrid3, 1, 1), QStringLiteral("8,5"));
    EXPECT_EQ(o.Cella(Opzioni::VSFlexGrid4, 2, 8), QStringLiteral("31,0"));
    EXPECT_EQ(o.Cella(Opzioni::VSFlexGridU4, 2, 1), QStringLiteral("3,0"));
    EXPECT_EQ(o.Cella(Opzioni::VSFlexGridU1, 1, 0), QStringLiteral("A"));
    o.Griglia_Click(Opzioni::VSFlexGrid3, 2, 3);
    o.Griglia_Click(Opzioni::VSFlexGridU2, 3, 1);
    o.Griglia_Click(Opzioni::VSFlexGridU1, 6, 1);
    o.Griglia_Click(Opzioni::VSFlexGrid4, 1, 1);
    o.Griglia_Click(Opzioni::VSFlexGrid4, 0, 1); // fixed cells are not edited
    o.Griglia_Click(Opzioni::VSFlexGridU3, 1, 0);
    EXPECT_EQ(prompt_.size(), 4u);
    EXPECT_EQ(prompt_[0], PromptLimite(Opzioni::VSFlexGrid3, 2, 3));
    EXPECT_TRUE(prompt_[0].endsWith(QStringLiteral("Gradi Giorno  superiori a 900")));
    EXPECT_TRUE(prompt_[1].endsWith(QStringLiteral("di copertura espresso in [W/m² K] per la zona climatica C")));
    EXPECT_EQ(immagini_, (std::vector<int>{9, 9, 9, 9}));
    // The typed zero stays visible until "OK"; the legal value replaces it only when the cell is
    // read, giving 0.38 for zone C.
    EXPECT_EQ(o.Cella(Opzioni::VSFlexGridU2, 3, 1), QStringLiteral("0"));
    ASSERT_TRUE(o.cmdOK_Click());
    // The indexes are swapped between grid and settings: the cell at row 2, column 3 is stored in
    // [3][2].
    EXPECT_FLOAT_EQ(Impostazioni().LimitiEPiResidenziali[3][2], 9.87f);
    EXPECT_FLOAT_EQ(Impostazioni().TrasmTermStruOrizOpache[3], 0.38f);
    EXPECT_FLOAT_EQ(Impostazioni().TrasmTermStruVertOpache[6], 0.257f);
    EXPECT_FLOAT_EQ(Impostazioni().LimitiEPiAltriEdifici[1][1], 2.0f);
    // The window limits pass through their one-decimal text.
    EXPECT_FLOAT_EQ(Impostazioni().TrasmTermChiusure[2], 3.0f);
}

// The values set first all differ from the defaults, so a setting that the restore skipped would
// show up at the end. The same question is answered with No on one dialog and with Yes on another,
// and only the second is confirmed.
TEST_F(ProvaOpzioni, RipristinaThenOkStoresTheDefaults)
{
    Impostazioni().nome_progettista = QStringLiteral("Rossi");
    Impostazioni().Variabili001 = 12;
    Impostazioni().TrasmTermStruVertOpache.fill(1.5f);
    Impostazioni().LimitiEPiResidenziali[1][1] = 3;
    Impostazioni().PeriodiRiscaldamento[1][2] = QDate(2020, 1, 1);
    Impostazioni().OptAxesColor = 0;
    Impostazioni().u_misura_falvena = QStringLiteral("kcal/h");
    Impostazioni().TipoTarga = 2;
    // This table belongs to the open document, not to the settings, and the restore must reach it
    // as well.
    documento_.Aperto().TabellaPrestazioneAcquaCalda.fill(1);

    // The scripted No must leave the controls as they were and make Command5_Click return false.
    CatturaMessaggi no({RispostaMessaggio::No});
    Opzioni rifiutato;
    EXPECT_FALSE(rifiutato.Command5_Click());
    EXPECT_EQ(rifiutato.CSText1[0], QStringLiteral("Rossi"));
    ASSERT_EQ(no.messaggi.size(), 1u);
    EXPECT_EQ(no.messaggi[0].testo, QStringLiteral("Si vogliono ripristinare le opzioni di default?"));
    EXPECT_EQ(no.messaggi[0].icona, IconaMessaggio::Domanda);
    EXPECT_EQ(no.messaggi[0].predefinita, RispostaMessaggio::No);

    CatturaMessaggi si({RispostaMessaggio::Si});
    Opzioni o;
    // Moved away from the position that matches the stored "kcal/h", so that the return to 1 after
    // the restore can be seen.
    o.Combo4 = 0;
    // Read before the restore, because the default periods are built from the current year.
    const int annoPrima = QDate::currentDate().year();
    ASSERT_TRUE(o.Command5_Click());
    EXPECT_EQ(o.CSText1[0], QString());
    EXPECT_EQ(o.Text1[2], QStringLiteral("20,0"));
    EXPECT_EQ(o.Combo4, 1); // the unit is not restored: the control shows the setting again
    EXPECT_EQ(o.Cella(Opzioni::VSFlexGridU1, 1, 1), QStringLiteral("0,62"));
    EXPECT_EQ(o.Cella(Opzioni::VSFlexGridU1, 6, 1), QStringLiteral("0,33"));
    EXPECT_EQ(o.Cella(Opzioni::VSFlexGrid3, 1, 1), QStringLiteral("8,5"));
    EXPECT_EQ(o.Cella(Opzioni::VSFlexGrid3, 2, 8), QStringLiteral("116,0"));
    EXPECT_TRUE(o.RetiniModificati);
    ASSERT_TRUE(o.cmdOK_Click());

    const ImpostazioniUtente& i = Impostazioni();
    EXPECT_EQ(i.nome_progettista, QString());
    EXPECT_FLOAT_EQ(i.Variabili001, 20);
    // Indexed from 0, while the settings use zones 1 to 6, hence the z - 1 in the loop.
    const float muri[6] = {0.62f, 0.48f, 0.40f, 0.36f, 0.34f, 0.33f};
    for (int z = 1; z <= 6; ++z)
        EXPECT_FLOAT_EQ(i.TrasmTermStruVertOpache[z], muri[z - 1]);
    EXPECT_FLOAT_EQ(i.LimitiEPiResidenziali[1][1], 8.5f);
    EXPECT_FLOAT_EQ(i.LimitiEPiResidenziali[8][2], 116);
    EXPECT_EQ(i.TabellaPrestazioneEnergetica1[0], 14);
    EXPECT_EQ(documento_.Aperto().TabellaPrestazioneAcquaCalda[2], 12);
    EXPECT_EQ(i.OptAxesColor, 255);
    // The unit and the class scale are not among the restored values: they keep what was set at
    // the top, even after "OK".
    EXPECT_EQ(i.u_misura_falvena, QStringLiteral("kcal/h"));
    EXPECT_EQ(i.TipoTarga, 2);
    // The periods begin in the year of the restore: the year the test began
    // in, or the next one when it ran across New Year's midnight.
    const int anno = i.PeriodiRiscaldamento[1][2].year() == annoPrima ? annoPrima : QDate::currentDate().year();
    // Start and end for the six zones. Each period runs over New Year, so the end falls in the
    // following year.
    const QDate periodi[6][2] = {
        {{anno, 12, 1}, {anno + 1, 3, 15}},  {{anno, 12, 1}, {anno + 1, 3, 31}}, {{anno, 11, 15}, {anno + 1, 3, 31}},
        {{anno, 11, 1}, {anno + 1, 4, 15}},  {{anno, 10, 15}, {anno + 1, 4, 15}}, {{anno, 10, 5}, {anno + 1, 4, 23}},
    };
    for (int z = 1; z <= 6; ++z) {
        EXPECT_EQ(i.PeriodiRiscaldamento[z][2], periodi[z - 1][0]);
        EXPECT_EQ(i.PeriodiRiscaldamento[z][3], periodi[z - 1][1]);
        // The daily hours sit in a date cell as its serial number: zone 1 gives 2 * 1 + 4 = 6 and
        // zone 6 gives 16. They must be read back with SerialeDaData, not as a date.
        EXPECT_EQ(SerialeDaData(i.PeriodiRiscaldamento[z][1]), 2 * z + 4);
    }
    // As with " 56" above, a blank stands in the sign's place, and here the zero before the
    // decimal point is left out as well.
    EXPECT_EQ(ApriImpostazioni()->value(QStringLiteral("U/TrasmTermStruVertOpacheA")).toString(),
              QStringLiteral(" .62"));
    // The library counts its pictures from 1 and the list of types from 0, so picture k goes with
    // type k - 1.
    ASSERT_EQ(ImageListRetini().Count(), 19);
    for (int k = 1; k <= 19; ++k)
        EXPECT_EQ(ImageListRetini().Chiave(k), TipiRetino()[k - 1]);
    EXPECT_TRUE(QFileInfo::exists(PercorsoRetiniUtente()));
}

TEST_F(ProvaOpzioni, AnnullaChangesNothing)
{
    Impostazioni().nome_progettista = QStringLiteral("Rossi");
    Impostazioni().OptDrawFontSize = 10;
    Impostazioni().DatabaseName = QStringLiteral("/dati/a.sqlite");
    Impostazioni().TrasmTermStruVertOpache[1] = 1.5f;
    // A full copy, not a reference: it must keep the old values while the dialog works on the live
    // settings.
    const ImpostazioniUtente prima = Impostazioni();
    const QImage laterizi = ImageListRetini().Immagine(10);
    prova::DialogoFileProva dialogo;
    dialogo.InstallaDialogoFile();
    // One scripted answer is prepared for each question the dialog will ask: a file for the
    // browse, a date for the grid and a Yes for the restore.
    dialogo.Scegli(QStringLiteral("/altri/b.sqlite"));
    rispondi({QStringLiteral("10/04/2025")});
    CatturaMessaggi si({RispostaMessaggio::Si});
    Opzioni o;
    // Starts as "ok" so that the check after "Annulla" shows that the button empties it, and not
    // merely that nobody filled it in.
    o.Risposta = QStringLiteral("ok");
    o.Command5_Click();
    o.Command6_Click();
    o.CaratterePlanimetria(QStringLiteral("Courier"), 24);
    o.Grid1_Click(5, 3);
    // The box counts from 0 and the library from 1, so choice 9 is picture 10, the one saved in
    // laterizi above.
    o.Combo2 = 9;
    QImage nuova(8, 8, QImage::Format_RGB32);
    nuova.fill(Qt::red);
    // Replaces the choice of a picture file, so the scripted file dialog has only the archive to
    // answer for.
    o.ScegliImmagine = [&] { return nuova; };
    EXPECT_TRUE(o.Command1_Click());
    EXPECT_EQ(o.Image2(), nuova);
    o.cmdCancel_Click();

    EXPECT_EQ(o.Risposta, QString());
    const ImpostazioniUtente& dopo = Impostazioni();
    EXPECT_EQ(dopo.nome_progettista, prima.nome_progettista);
    EXPECT_EQ(dopo.OptDrawFontSize, prima.OptDrawFontSize);
    EXPECT_EQ(dopo.DatabaseName, prima.DatabaseName);
    EXPECT_EQ(dopo.TrasmTermStruVertOpache, prima.TrasmTermStruVertOpache);
    EXPECT_EQ(dopo.PeriodiRiscaldamento, prima.PeriodiRiscaldamento);
    EXPECT_EQ(dopo.GiorniRiscaldamento, prima.GiorniRiscaldamento);
    // The new picture was visible in the dialog only: the shared library still has the old one,
    // and neither the library file nor a single key has been written.
    EXPECT_EQ(ImageListRetini().Immagine(10), laterizi);
    EXPECT_FALSE(QFileInfo::exists(PercorsoRetiniUtente()));
    EXPECT_TRUE(ApriImpostazioni()->allKeys().isEmpty());
}

// Follows a picture from the choice to the shared list and the file. The button needs a selected
// type and then a picture; lacking either, Command1_Click returns false and RetiniModificati stays
// unset.
TEST_F(ProvaOpzioni, ChosenHatchReachesTheLibraryAtOk)
{
    QImage nuova(8, 8, QImage::Format_RGB32);
    nuova.fill(Qt::blue);
    Opzioni o;
    EXPECT_FALSE(o.Command1Abilitato());
    EXPECT_TRUE(o.Image2().isNull());
    o.ScegliImmagine = [&] { return QImage(); };
    EXPECT_FALSE(o.Command1_Click()); // no type selected
    o.Combo2 = 9;
    EXPECT_TRUE(o.Command1Abilitato());
    EXPECT_FALSE(o.Command1_Click()); // no picture chosen
    EXPECT_FALSE(o.RetiniModificati);
    o.ScegliImmagine = [&] { return nuova; };
    EXPECT_TRUE(o.Command1_Click());
    ASSERT_TRUE(o.cmdOK_Click());
    EXPECT_EQ(ImageListRetini().Chiave(10), QStringLiteral("Laterizi"));
    EXPECT_EQ(ImageListRetini().Immagine(10).pixelColor(0, 0), QColor(Qt::blue));

    // Puts the default pictures back first, so the blue found after loading can only come from the
    // file written at "OK".
    ImpostaRetiniPredefiniti(ImageListRetini());
    ASSERT_EQ(CaricaRetini(ImageListRetini(), PercorsoRetiniUtente()), 19);
    EXPECT_EQ(ImageListRetini().Immagine(10).pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(ProvaOpzioni, UnwritableHatchLibraryIsReported)
{
    // A folder in the library's place: the file cannot be written.
    ASSERT_TRUE(QDir().mkpath(PercorsoRetiniUtente()));
    // Only the restore question has a scripted answer. The warning of "OK" comes second and needs
    // none.
    CatturaMessaggi cattura({RispostaMessaggio::Si});
    Opzioni o;
    ASSERT_TRUE(o.Command5_Click());
    // The failed write is reported, but "OK" still succeeds and the dialog can close.
    EXPECT_TRUE(o.cmdOK_Click());
    // Done before the next ASSERT, which could end the test early. SetUp removes a file at this
    // path, not a folder, so one left behind would spoil the tests that follow.
    QDir(PercorsoRetiniUtente()).removeRecursively();
    ASSERT_EQ(cattura.messaggi.size(), 2u);
    EXPECT_TRUE(cattura.messaggi[1].testo.startsWith(QStringLiteral("Attenzione! Impossibile scrivere la libreria "
                                                                    "dei retini ")));
    EXPECT_TRUE(cattura.messaggi[1].testo.contains(PercorsoRetiniUtente()));
    EXPECT_EQ(cattura.messaggi[1].icona, IconaMessaggio::Esclamazione);
    // The pictures serve the run all the same.
    EXPECT_EQ(ImageListRetini().Chiave(1), QStringLiteral("Acqua"));
}

// The password is filed in the secret store under a key made from server and user, so all three
// boxes are filled. The settings keep it in memory for the run, but the settings store must not
// contain its key.
TEST_F(ProvaOpzioni, TypedPasswordGoesToTheSecretStore)
{
    SegretiInMemoria segreti;
    // Puts the in-memory store in place of the program's for this scope. It is declared after
    // segreti, so it is destroyed first and does not refer to a store that is gone.
    SostituisciSegreti sostituzione(segreti);
    Opzioni o;
    o.Text1[14] = QStringLiteral("srv");
    o.Text1[13] = QStringLiteral("utente");
    o.Text1[12] = QStringLiteral("segreta");
    ASSERT_TRUE(o.cmdOK_Click());
    EXPECT_EQ(segreti.valori[ChiavePasswordSqlServer(QStringLiteral("srv"), QStringLiteral("utente"))],
              QStringLiteral("segreta"));
    EXPECT_EQ(Impostazioni().PwdSQLServer, QStringLiteral("segreta"));
    EXPECT_FALSE(ApriImpostazioni()->contains(QStringLiteral("OrigineDati/PwdSQLServer")));
}

// A stored number without a button shows as -1, no selection. "OK" then leaves the setting alone,
// so the 7 and the -1 are still there afterwards instead of being replaced by the control's value.
TEST_F(ProvaOpzioni, OriginButtonsAndClassScaleOutsideTheirRangeSelectNothing)
{
    Impostazioni().TipoDati = 7;
    Impostazioni().TipoTarga = -1;
    Opzioni o;
    EXPECT_EQ(o.Option1, -1);
    EXPECT_EQ(o.Option2, -1);
    ASSERT_TRUE(o.cmdOK_Click());
    EXPECT_EQ(Impostazioni().TipoDati, 7);
    EXPECT_EQ(Impostazioni().TipoTarga, -1);
    // Once a button is chosen its index is stored, even where the setting was out of range before.
    Opzioni accesso;
    accesso.Option1 = 0;
    ASSERT_TRUE(accesso.cmdOK_Click());
    EXPECT_EQ(Impostazioni().TipoDati, 0);
}

TEST_F(ProvaOpzioni, HatchPictureFromAFileRemembersItsFolder)
{
    QTemporaryDir radice;
    // The folder's name contains the name of the file in it. Removing "x.bmp" from the path by a
    // plain text search would cut at the folder; only the last part may go.
    const QString cartella = radice.filePath(QStringLiteral("progetti/x.bmp.d"));
    ASSERT_TRUE(QDir().mkpath(cartella));
    QImage piccola(8, 8, QImage::Format_RGB32);
    piccola.fill(Qt::green);
    // Large enough to make the dialog ask before it accepts the picture.
    QImage grande(200, 200, QImage::Format_RGB32); // about 160 KB as a bitmap
    grande.fill(Qt::green);
    ASSERT_TRUE(piccola.save(cartella + QStringLiteral("/x.bmp"), "BMP"));
    ASSERT_TRUE(grande.save(cartella + QStringLiteral("/grande.bmp"), "BMP"));
    QFile rotto(cartella + QStringLiteral("/rotto.jpeg"));
    ASSERT_TRUE(rotto.open(QIODevice::WriteOnly));
    rotto.write("no picture");
    // Closed before the dialog reads the file, so that the text is on disk by then.
    rotto.close();

    struct Caso {
        const char* file;
        std::vector<RispostaMessaggio> risposte;
        bool scelta;            // a picture reaches the hatch
        size_t messaggi;
        bool ricordata;         // the file's folder becomes OpenImageDir
        const char* estensione; // OpenImageExt afterwards
    };
    // Refusing the large picture leaves folder and extension as they were. The unreadable file
    // gives a message and no picture, yet its folder is remembered. The extension is the last
    // three characters of the name, so "rotto.jpeg" gives "peg".
    const Caso casi[] = {
        {"x.bmp", {}, true, 0, true, "bmp"},
        {"grande.bmp", {RispostaMessaggio::No}, false, 1, false, "jpg"},
        {"grande.bmp", {RispostaMessaggio::Si}, true, 1, true, "bmp"},
        {"rotto.jpeg", {}, false, 1, true, "peg"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file);
        // Set again for each row, since an accepted row changes both and the refused one is
        // expected to leave the starting values.
        Impostazioni().OpenImageDir = radice.path();
        Impostazioni().OpenImageExt = QStringLiteral("jpg");
        prova::DialogoFileProva dialogo;
        dialogo.InstallaDialogoFile();
        dialogo.Scegli(cartella + QLatin1Char('/') + QString::fromLatin1(c.file));
        CatturaMessaggi cattura(c.risposte);
        Opzioni o;
        // A type must be selected, otherwise the button returns false before asking for a file.
        // ScegliImmagine is left unset, so the choice goes through the file dialog.
        o.Combo2 = 0;
        EXPECT_EQ(o.Command1_Click(), c.scelta);
        EXPECT_EQ(o.RetiniModificati, c.scelta);
        EXPECT_EQ(cattura.messaggi.size(), c.messaggi);
        ASSERT_EQ(dialogo.richieste.size(), 1u);
        EXPECT_EQ(dialogo.richieste[0].titolo, QStringLiteral("Seleziona immagine"));
        EXPECT_EQ(Impostazioni().OpenImageDir, c.ricordata ? cartella : radice.path());
        EXPECT_EQ(Impostazioni().OpenImageExt, QString::fromLatin1(c.estensione));
    }
}

// Every setting the dialog shows, each set to a value of its own that its
// control's mask shows exactly, none of them its default.
void ImpostazioniDistinte(ImpostazioniUtente& i)
{
    i.u_misura = QStringLiteral("kWh");
    i.u_misura_falvena = QStringLiteral("kcal/h");
    // Its reciprocal is exactly 4, so the text 4,0000 brings back the same factor without
    // rounding.
    i.Parametri010 = 0.25f;
    i.nome_progettista = QStringLiteral("Rossi");
    i.ordine = QStringLiteral("Periti");
    i.provincia_iscrizione = QStringLiteral("Torino");
    i.numero_iscrizione = QStringLiteral("1234");
    // Paired by position with the pointers below. The four temperatures lie within 30 degrees of
    // zero and have one decimal, the other values are whole, so neither the limits nor the
    // rounding of the boxes change them.
    const float condizioni[8] = {21.5f, -7.5f, 55, 85, 24.5f, 29.5f, 65, 75};
    float* const variabili[8] = {&i.Variabili001, &i.Variabili002, &i.Variabili003, &i.Variabili004,
                                 &i.Variabili005, &i.Variabili006, &i.Variabili007, &i.Variabili008};
    for (int k = 0; k < 8; ++k)
        *variabili[k] = condizioni[k];
    i.DatabaseName = QStringLiteral("/dati/archivio.sqlite");
    i.DNSString = QStringLiteral("Fonte");
    i.ServerSQL = QStringLiteral("server");
    i.DataBaseSQL = QStringLiteral("banca");
    i.UserSQLServer = QStringLiteral("utente");
    i.PwdSQLServer = QStringLiteral("segreta");
    i.TipoDati = 2;
    i.StampaProgettista = 1;
    i.StampaNumeriPagina = 0;
    i.StampaPaginaIniziale = 7;
    i.StampaColore = 0;
    i.StampaData = 0;
    i.OptPrintFont = QStringLiteral("Times New Roman");
    i.OptBackColor = 0x112233;
    i.OptForeColor = 0x445566;
    i.OptGridColor = 0x778899;
    i.OptAxesColor = 0x0A0B0C;
    i.OptDrawFont = QStringLiteral("Courier");
    i.OptAddNumStru = 1;
    // Column and row can be read from the value: [7][2] holds 72.5, and the same cell of the other
    // table 172.5. Swapped indexes or tables would therefore give a different number.
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 2; ++r) {
            i.LimitiEPiResidenziali[c][r] = float(c * 10 + r) + 0.5f;
            i.LimitiEPiAltriEdifici[c][r] = float(c * 10 + r + 100) + 0.5f;
        }
    // The first two tables and the third have ranges of their own with two decimals, the window
    // limits one decimal, matching their cells. For zone 4 the walls get 0.54.
    for (int z = 1; z <= 6; ++z) {
        i.TrasmTermStruVertOpache[z] = float((50 + z) / 100.0);
        i.TrasmTermStruOrizOpache[z] = float((150 + z) / 100.0);
        i.TrasmTermStruOrizOpache2[z] = float((250 + z) / 100.0);
        i.TrasmTermChiusure[z] = float((30 + z) / 10.0);
        i.TrasmTermVetri[z] = 5; // not shown; "OK" gives a 0 its legal value
    }
    i.TipoTarga = 1;
}

QString TestoNumero(double v) { return QString::number(v, 'g', 6); }

// The store as SalvaImpostazioni writes it, key by key.
QMap<QString, QString> Memorizzato()
{
    QMap<QString, QString> m;
    const auto s = ApriImpostazioni();
    for (const QString& chiave : s->allKeys())
        m[chiave] = s->value(chiave).toString();
    return m;
}

// First each control is compared with the setting it shows, then "OK" is pressed without an edit
// and the whole store is compared with one written directly from the same settings. A control
// bound to the wrong setting fails in the first part, a value altered on the way back in the
// second.
TEST_F(ProvaOpzioni, EverySettingShowsInItsControlAndComesBackUnchanged)
{
    // Needed because the settings contain a password, which "OK" passes to the secret store.
    SegretiInMemoria segreti;
    SostituisciSegreti sostituzione(segreti);
    ImpostazioniDistinte(Impostazioni());
    ImpostazioniUtente prima = Impostazioni();
    Opzioni o;

    EXPECT_EQ(o.Combo3, 1);
    EXPECT_EQ(o.Combo4, 1);
    EXPECT_EQ(o.CSText1[3], QStringLiteral("4,0000"));
    EXPECT_EQ(o.CSText1[0], QStringLiteral("Rossi"));
    EXPECT_EQ(o.Combo1, QStringLiteral("Periti"));
    EXPECT_EQ(o.CSText1[1], QStringLiteral("Torino"));
    EXPECT_EQ(o.CSText1[2], QStringLiteral("1234"));
    // In the order of the boxes, not of the settings: box 0 shows Variabili003, box 2
    // Variabili001, and boxes 4 and 5 show Variabili006 and Variabili005.
    const char* const condizioni[8] = {"55", "85", "21,5", "-7,5", "29,5", "24,5", "65", "75"};
    for (size_t k = 0; k < 8; ++k)
        EXPECT_EQ(o.Text1[k], QString::fromUtf8(condizioni[k])) << k;
    EXPECT_EQ(o.Text1[20], QStringLiteral("/dati/archivio.sqlite"));
    EXPECT_EQ(o.cboDSNList, QStringLiteral("Fonte"));
    EXPECT_EQ(o.Text1[14], QStringLiteral("server"));
    EXPECT_EQ(o.Text1[15], QStringLiteral("banca"));
    EXPECT_EQ(o.Text1[13], QStringLiteral("utente"));
    EXPECT_EQ(o.Text1[12], QStringLiteral("segreta"));
    EXPECT_EQ(o.Option1, 2);
    EXPECT_TRUE(o.Check3D3);
    EXPECT_FALSE(o.Check3D4);
    EXPECT_EQ(o.CSLong1, QStringLiteral("7"));
    EXPECT_FALSE(o.Check3D5);
    EXPECT_FALSE(o.Check3D6);
    EXPECT_EQ(o.Label4, QStringLiteral("Times New Roman"));
    EXPECT_EQ(o.Label7, (std::array<int32_t, 4>{0x112233, 0x445566, 0x778899, 0x0A0B0C}));
    EXPECT_EQ(o.Label3, QStringLiteral("Courier"));
    EXPECT_TRUE(o.Check1);
    // Row 2, column 7 of the grid is [7][2] in the settings, hence 7 * 10 + 2 + 0.5 = 72,5.
    EXPECT_EQ(o.Cella(Opzioni::VSFlexGrid3, 2, 7), QStringLiteral("72,5"));
    EXPECT_EQ(o.Cella(Opzioni::VSFlexGrid4, 1, 3), QStringLiteral("131,5"));
    EXPECT_EQ(o.Cella(Opzioni::VSFlexGridU1, 4, 1), QStringLiteral("0,54"));
    EXPECT_EQ(o.Cella(Opzioni::VSFlexGridU3, 6, 1), QStringLiteral("2,56"));
    EXPECT_EQ(o.Cella(Opzioni::VSFlexGridU4, 2, 1), QStringLiteral("3,2"));
    EXPECT_EQ(o.Option2, 1);

    // Written back as shown, the store holds what the same settings give.
    ASSERT_TRUE(o.cmdOK_Click());
    const QMap<QString, QString> dopoOk = Memorizzato();
    // Emptied between the two saves: a key left from "OK" would otherwise pass for one written by
    // the direct save.
    ApriImpostazioni()->clear();
    SalvaImpostazioni(prima, Servizi());
    const QMap<QString, QString> stesse = Memorizzato();
    // Collects the differing keys with both values, so one failure lists them all instead of
    // stopping at the first.
    QStringList diverse;
    for (auto k = stesse.cbegin(); k != stesse.cend(); ++k)
        if (dopoOk.value(k.key()) != k.value() || !dopoOk.contains(k.key()))
            diverse << k.key() + QStringLiteral(": ") + dopoOk.value(k.key()) + QStringLiteral(" / ") + k.value();
    EXPECT_EQ(diverse.join(u'\n').toStdString(), "");
    // The loop walks only the keys of the direct save. Equal sizes rule out extra keys written by
    // "OK".
    EXPECT_EQ(dopoOk.size(), stesse.size());
    EXPECT_EQ(Impostazioni().PwdSQLServer, QStringLiteral("segreta"));
}

// One row per control: how it is changed, how its setting is read, and the text expected. The
// changes go into a single dialog and a single "OK", so a control that overwrites the setting of
// another is noticed as well.
TEST_F(ProvaOpzioni, EveryControlChangedInTheDialogIsStored)
{
    SegretiInMemoria segreti;
    SostituisciSegreti sostituzione(segreti);
    struct Cambio {
        const char* controllo;
        // Plain function pointers: the lambdas in the table must capture nothing and work only on
        // the dialog or settings passed to them.
        void (*digita)(Opzioni&);
        QString (*memorizzato)(const ImpostazioniUtente&);
        const char* atteso;
    };
    // Some rows expect something other than the typed text: "4" is stored as its reciprocal 0.25,
    // "33" is held at the limit of 30, and the archive path loses its blanks. The grid rows write
    // the cell texts directly, with row before column, while the settings have the column first:
    // CelleEPi[0][2][5] ends up in LimitiEPiResidenziali[5][2].
    const Cambio cambi[] = {
        {"Combo3", [](Opzioni& o) { o.Combo3 = 1; }, [](const ImpostazioniUtente& i) { return i.u_misura; }, "kWh"},
        {"Combo4", [](Opzioni& o) { o.Combo4 = 1; }, [](const ImpostazioniUtente& i) { return i.u_misura_falvena; },
         "kcal/h"},
        {"CSText1(3)", [](Opzioni& o) { o.CSText1[3] = QStringLiteral("4"); },
         [](const ImpostazioniUtente& i) { return TestoNumero(i.Parametri010); }, "0.25"},
        {"CSText1(0)", [](Opzioni& o) { o.CSText1[0] = QStringLiteral("Bianchi"); },
         [](const ImpostazioniUtente& i) { return i.nome_progettista; }, "Bianchi"},
        {"Combo1", [](Opzioni& o) { o.Combo1 = QStringLiteral("Geometri"); },
         [](const ImpostazioniUtente& i) { return i.ordine; }, "Geometri"},
        {"CSText1(1)", [](Opzioni& o) { o.CSText1[1] = QStringLiteral("Asti"); },
         [](const ImpostazioniUtente& i) { return i.provincia_iscrizione; }, "Asti"},
        {"CSText1(2)", [](Opzioni& o) { o.CSText1[2] = QStringLiteral("42"); },
         [](const ImpostazioniUtente& i) { return i.numero_iscrizione; }, "42"},
        {"Text1(2)", [](Opzioni& o) { o.Text1[2] = QStringLiteral("18,5"); },
         [](const ImpostazioniUtente& i) { return TestoNumero(i.Variabili001); }, "18.5"},
        {"Text1(3)", [](Opzioni& o) { o.Text1[3] = QStringLiteral("-8"); },
         [](const ImpostazioniUtente& i) { return TestoNumero(i.Variabili002); }, "-8"},
        {"Text1(0)", [](Opzioni& o) { o.Text1[0] = QStringLiteral("45"); },
         [](const ImpostazioniUtente& i) { return TestoNumero(i.Variabili003); }, "45"},
        {"Text1(1)", [](Opzioni& o) { o.Text1[1] = QStringLiteral("95"); },
         [](const ImpostazioniUtente& i) { return TestoNumero(i.Variabili004); }, "95"},
        {"Text1(5)", [](Opzioni& o) { o.Text1[5] = QStringLiteral("26"); },
         [](const ImpostazioniUtente& i) { return TestoNumero(i.Variabili005); }, "26"},
        {"Text1(4)", [](Opzioni& o) { o.Text1[4] = QStringLiteral("33"); },
         [](const ImpostazioniUtente& i) { return TestoNumero(i.Variabili006); }, "30"},
        {"Text1(6)", [](Opzioni& o) { o.Text1[6] = QStringLiteral("60"); },
         [](const ImpostazioniUtente& i) { return TestoNumero(i.Variabili007); }, "60"},
        {"Text1(7)", [](Opzioni& o) { o.Text1[7] = QStringLiteral("66"); },
         [](const ImpostazioniUtente& i) { return TestoNumero(i.Variabili008); }, "66"},
        {"Text1(20)", [](Opzioni& o) { o.Text1[20] = QStringLiteral(" /altro/b.sqlite "); },
         [](const ImpostazioniUtente& i) { return i.DatabaseName; }, "/altro/b.sqlite"},
        {"cboDSNList", [](Opzioni& o) { o.cboDSNList = QStringLiteral("Altra"); },
         [](const ImpostazioniUtente& i) { return i.DNSString; }, "Altra"},
        {"Text1(14)", [](Opzioni& o) { o.Text1[14] = QStringLiteral("srv2"); },
         [](const ImpostazioniUtente& i) { return i.ServerSQL; }, "srv2"},
        {"Text1(15)", [](Opzioni& o) { o.Text1[15] = QStringLiteral("db2"); },
         [](const ImpostazioniUtente& i) { return i.DataBaseSQL; }, "db2"},
        {"Text1(13)", [](Opzioni& o) { o.Text1[13] = QStringLiteral("u2"); },
         [](const ImpostazioniUtente& i) { return i.UserSQLServer; }, "u2"},
        {"Text1(12)", [](Opzioni& o) { o.Text1[12] = QStringLiteral("p2"); },
         [](const ImpostazioniUtente& i) { return i.PwdSQLServer; }, "p2"},
        {"Option1", [](Opzioni& o) { o.Option1 = 1; }, [](const ImpostazioniUtente& i) { return TestoNumero(i.TipoDati); }, "1"},
        {"Check3D3", [](Opzioni& o) { o.Check3D3 = true; },
         [](const ImpostazioniUtente& i) { return TestoNumero(i.StampaProgettista); }, "1"},
        {"Check3D4", [](Opzioni& o) { o.Check3D4 = false; },
         [](const ImpostazioniUtente& i) { return TestoNumero(i.StampaNumeriPagina); }, "0"},
        {"CSLong1", [](Opzioni& o) { o.CSLong1 = QStringLiteral("12"); },
         [](const ImpostazioniUtente& i) { return TestoNumero(i.StampaPaginaIniziale); }, "12"},
        {"Check3D5", [](Opzioni& o) { o.Check3D5 = false; },
         [](const ImpostazioniUtente& i) { return TestoNumero(i.StampaColore); }, "0"},
        {"Check3D6", [](Opzioni& o) { o.Check3D6 = false; },
         [](const ImpostazioniUtente& i) { return TestoNumero(i.StampaData); }, "0"},
        {"Label4", [](Opzioni& o) { o.Label4 = QStringLiteral("Verdana"); },
         [](const ImpostazioniUtente& i) { return i.OptPrintFont; }, "Verdana"},
        {"Label7(0)", [](Opzioni& o) { o.Label7[0] = 11; }, [](const ImpostazioniUtente& i) { return TestoNumero(i.OptBackColor); },
         "11"},
        {"Label7(1)", [](Opzioni& o) { o.Label7[1] = 12; }, [](const ImpostazioniUtente& i) { return TestoNumero(i.OptForeColor); },
         "12"},
        {"Label7(2)", [](Opzioni& o) { o.Label7[2] = 13; }, [](const ImpostazioniUtente& i) { return TestoNumero(i.OptGridColor); },
         "13"},
        {"Label7(3)", [](Opzioni& o) { o.Label7[3] = 14; }, [](const ImpostazioniUtente& i) { return TestoNumero(i.OptAxesColor); },
         "14"},
        {"Label3", [](Opzioni& o) { o.Label3 = QStringLiteral("Verdana"); },
         [](const ImpostazioniUtente& i) { return i.OptDrawFont; }, "Verdana"},
        {"Check1", [](Opzioni& o) { o.Check1 = true; }, [](const ImpostazioniUtente& i) { return TestoNumero(i.OptAddNumStru); },
         "1"},
        {"VSFlexGrid3", [](Opzioni& o) { o.CelleEPi[0][2][5] = QStringLiteral("77,7"); },
         [](const ImpostazioniUtente& i) { return TestoNumero(i.LimitiEPiResidenziali[5][2]); }, "77.7"},
        {"VSFlexGrid4", [](Opzioni& o) { o.CelleEPi[1][1][8] = QStringLiteral("8,8"); },
         [](const ImpostazioniUtente& i) { return TestoNumero(i.LimitiEPiAltriEdifici[8][1]); }, "8.8"},
        {"VSFlexGridU2", [](Opzioni& o) { o.CelleU[1][3] = QStringLiteral("0,99"); },
         [](const ImpostazioniUtente& i) { return TestoNumero(i.TrasmTermStruOrizOpache[3]); }, "0.99"},
        {"VSFlexGridU4", [](Opzioni& o) { o.CelleU[3][6] = QStringLiteral("4,4"); },
         [](const ImpostazioniUtente& i) { return TestoNumero(i.TrasmTermChiusure[6]); }, "4.4"},
        {"Option2", [](Opzioni& o) { o.Option2 = 2; }, [](const ImpostazioniUtente& i) { return TestoNumero(i.TipoTarga); }, "2"},
    };
    Opzioni o;
    // All the controls are changed before "OK", and the settings are read only after it, in the
    // second loop. A new control in the dialog needs a row here to be covered.
    for (const Cambio& c : cambi)
        c.digita(o);
    ASSERT_TRUE(o.cmdOK_Click());
    for (const Cambio& c : cambi)
        EXPECT_EQ(c.memorizzato(Impostazioni()), QString::fromUtf8(c.atteso)) << c.controllo;
}

} // namespace CALDAVIA_ID_SORGENTE
