#include "platform/Colori.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

#include <vector>

using namespace caldavia;

TEST(Colori, PackedRgb)
{
    struct Caso {
        int r, g, b;
        int32_t valore;
    };
    const std::vector<Caso> casi = {
        {255, 0, 0, 255}, {0, 255, 0, 65280}, {0, 0, 255, 16711680}, {1, 2, 3, 0x030201},
        {255, 255, 255, 0xFFFFFF}, {0, 0, 0, 0},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(RGBColore(c.r, c.g, c.b), c.valore);
        EXPECT_EQ(ColoreQt(c.valore), QColor(c.r, c.g, c.b)) << c.valore;
        EXPECT_EQ(RGBDaQColor(QColor(c.r, c.g, c.b)), c.valore);
        EXPECT_FALSE(EColoreDiSistema(c.valore));
        EXPECT_EQ(RisolviColore(c.valore), c.valore);
    }
    EXPECT_EQ(RGBColore(300, -5, 128), RGBColore(255, 0, 128));
    EXPECT_EQ(RGBDaQColor(QColor(10, 20, 30, 40)), RGBColore(10, 20, 30));
}

TEST(Colori, SystemColourReferences)
{
    EXPECT_EQ(RiferimentoColoreSistema(ColoreSistema::Finestra), -2147483643);
    EXPECT_EQ(RiferimentoColoreSistema(ColoreSistema::TestoPulsante), int32_t(0x80000012));
    EXPECT_EQ(RiferimentoColoreSistema(ColoreSistema::Menu), int32_t(0x80000004));
    EXPECT_TRUE(EColoreDiSistema(-2147483643));
    EXPECT_EQ(IndiceColoreSistema(-2147483643), 5);

    struct Caso {
        ColoreSistema indice;
        QPalette::ColorGroup gruppo;
        QPalette::ColorRole ruolo;
    };
    const std::vector<Caso> casi = {
        {ColoreSistema::Finestra, QPalette::Active, QPalette::Base},
        {ColoreSistema::TestoPulsante, QPalette::Active, QPalette::ButtonText},
        {ColoreSistema::Menu, QPalette::Active, QPalette::Window},
        {ColoreSistema::FacciaPulsante, QPalette::Active, QPalette::Button},
        {ColoreSistema::TestoEvidenziato, QPalette::Active, QPalette::HighlightedText},
        {ColoreSistema::TestoGrigio, QPalette::Disabled, QPalette::Text},
        {ColoreSistema::SfondoSuggerimento, QPalette::Active, QPalette::ToolTipBase},
    };
    const QPalette tavolozza = QGuiApplication::palette();
    for (const auto& c : casi) {
        const int32_t rif = RiferimentoColoreSistema(c.indice);
        QColor atteso = tavolozza.color(c.gruppo, c.ruolo);
        atteso.setAlpha(255);
        EXPECT_EQ(ColoreQt(rif), atteso) << int(c.indice);
        const int32_t rgb = RisolviColore(rif);
        EXPECT_FALSE(EColoreDiSistema(rgb));
        EXPECT_EQ(rgb, RGBDaQColor(atteso));
    }
    EXPECT_EQ(ColoreQt(int32_t(0x800000FF)), QColor(0, 0, 0)); // unknown index
}

TEST(Colori, ReferencesFollowThePalette)
{
    const QPalette prima = QGuiApplication::palette();
    QPalette p = prima;
    p.setColor(QPalette::Active, QPalette::Base, QColor(12, 34, 56));
    QGuiApplication::setPalette(p);
    EXPECT_EQ(ColoreQt(RiferimentoColoreSistema(ColoreSistema::Finestra)), QColor(12, 34, 56));
    QGuiApplication::setPalette(prima);
}
