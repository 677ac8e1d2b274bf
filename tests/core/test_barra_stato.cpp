/*
 * Checks the three-panel status bar: timed messages in panel 1, a progress bar drawn with "|"
 * marks in panel 3, and the notices sent when a panel changes. The tests share one sbStatusBar()
 * and the MessaggiSospesi flag of Stato(), so the fixture sets both up anew. The timer is never
 * waited for: its tick is called by hand.
 */
#include "core/BarraStato.h"
#include "core/StatoApplicazione.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

struct BarraStatoTest : ::testing::Test {
    void SetUp() override
    {
        Stato().MessaggiSospesi = false;
        sbStatusBar().ImpostaBarraStato();
        // With the timer stopped here, isActive() in a test tells whether that test's own call
        // started it.
        sbStatusBar().Timer1().stop();
    }
    void TearDown() override { Stato().MessaggiSospesi = false; }
};

TEST_F(BarraStatoTest, PanelsAfterSetUp)
{
    // Panels are numbered from 1. Numbers outside 1 to 3, such as 0 and 7 below, may be read or
    // written without effect.
    EXPECT_EQ(sbStatusBar().LarghezzaTwips(2), 5000);
    EXPECT_EQ(sbStatusBar().LarghezzaTwips(3), 3000);
    for (int p = 1; p <= 3; ++p)
        EXPECT_TRUE(sbStatusBar().Testo(p).isEmpty());
    EXPECT_TRUE(sbStatusBar().Testo(0).isEmpty()); // out of range is harmless
    sbStatusBar().ImpostaTesto(7, QStringLiteral("x"));
}

TEST_F(BarraStatoTest, ProgressCharacters)
{
    struct Caso {
        float percento;
        int twips;
        int caratteri;
    };
    // Counts are rounded shares of 97 marks for 3000 twips: 25 % is about 24.25, so 24, and 75 %
    // about 72.75, so 73. Twice the width gives 194, and a negative share gives none.
    const Caso casi[] = {{0, 3000, 0},   {10, 3000, 10}, {25, 3000, 24},  {50, 3000, 49},
                         {75, 3000, 73}, {100, 3000, 97}, {100, 6000, 194}, {-5, 3000, 0}};
    for (const Caso& c : casi) {
        EXPECT_EQ(CaratteriAvanzamento(c.percento, c.twips), c.caratteri) << c.percento << "% " << c.twips;
        sbStatusBar().ImpostaLarghezzaTwips(3, c.twips);
        MostraAvanzamento(sbStatusBar(), c.percento);
        EXPECT_EQ(sbStatusBar().Testo(3), QString(c.caratteri, QLatin1Char('|')));
    }
    NascondiAvanzamento(sbStatusBar());
    EXPECT_TRUE(sbStatusBar().Testo(3).isEmpty());
}

// With the marks a window measured for its panel the bar is that share of
// them, full at 100 % and not before; without a measure, one short of the
// twips' full bar below 100 %.
TEST_F(BarraStatoTest, ProgressFillsTheMeasuredPanelAtTheEndOnly)
{
    struct Caso {
        int capienza;
        float percento;
        int caratteri;
    };
    // With 48 marks, 99.9 % is 47.95 and would round to 48, so it is held at 47. Above 100 %
    // nothing is cut: 110 % is 52.8, so 53.
    const Caso casi[] = {{48, 0, 0},    {48, 10, 5},   {48, 50, 24},   {48, 75, 36},  {48, 99, 47},
                         {48, 99.9f, 47}, {48, 100, 48}, {48, 110, 53}, {0, 99.9f, 96}, {0, 100, 97}};
    sbStatusBar().ImpostaLarghezzaTwips(3, 3000);
    for (const Caso& c : casi) {
        sbStatusBar().ImpostaCapienzaAvanzamento(c.capienza);
        EXPECT_EQ(CaratteriAvanzamento(c.percento, sbStatusBar()), c.caratteri) << c.capienza << " " << c.percento;
        MostraAvanzamento(sbStatusBar(), c.percento);
        EXPECT_EQ(sbStatusBar().Testo(3).size(), c.caratteri) << c.capienza << " " << c.percento;
    }
    // Zero means no measure, so later tests count from the twips again.
    sbStatusBar().ImpostaCapienzaAvanzamento(0);
    NascondiAvanzamento(sbStatusBar());
}

TEST_F(BarraStatoTest, MessageStartsTimerAndTickClearsPanel)
{
    MostraMessaggioStato(sbStatusBar(), Stato(), QStringLiteral("Record copiato negli appunti"));
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Record copiato negli appunti"));
    EXPECT_TRUE(sbStatusBar().Timer1().isActive());
    EXPECT_EQ(sbStatusBar().Timer1().interval(), 3000);
    sbStatusBar().TickTimer();
    EXPECT_TRUE(sbStatusBar().Testo(1).isEmpty());
}

TEST_F(BarraStatoTest, SuspendedMessagesLeavePanelAndTimer)
{
    sbStatusBar().ImpostaTesto(1, QStringLiteral("prima"));
    Stato().MessaggiSospesi = true;
    MostraMessaggioStato(sbStatusBar(), Stato(), QStringLiteral("dopo"));
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("prima"));
    EXPECT_FALSE(sbStatusBar().Timer1().isActive());
}

TEST_F(BarraStatoTest, MenuHelpDoesNotRestartTimer)
{
    // The help text is shown, not the caption, and it stays until RipristinaPuntatore clears it,
    // since no timer runs.
    MenuHelp(sbStatusBar(), QStringLiteral("&Apri"), QStringLiteral("Apre un progetto"), true);
    EXPECT_EQ(sbStatusBar().Testo(1), QStringLiteral("Apre un progetto"));
    EXPECT_FALSE(sbStatusBar().Timer1().isActive());
    RipristinaPuntatore(sbStatusBar());
    EXPECT_TRUE(sbStatusBar().Testo(1).isEmpty());
}

TEST_F(BarraStatoTest, ChangesAreNotified)
{
    std::vector<int> cambiati;
    {
        // The listener is the connection's context object, so leaving this block disconnects the
        // lambda. The vector lives outside to be checked afterwards.
        QObject ascoltatore;
        QObject::connect(&sbStatusBar().Avvisi(), &AvvisiBarraStato::cambiato, &ascoltatore,
                         [&](int p) { cambiati.push_back(p); });
        MostraMessaggioStato(sbStatusBar(), Stato(), QStringLiteral("a"));
        MostraAvanzamento(sbStatusBar(), 50);
    }
    MostraAvanzamento(sbStatusBar(), 60); // the listener is gone: nothing more is heard
    EXPECT_EQ(cambiati, (std::vector<int>{1, 3}));
}

} // namespace CALDAVIA_ID_SORGENTE
