#include "platform/Twips.h"

#include <gtest/gtest.h>

#include <vector>

using namespace caldavia;

TEST(Twips, PixelsAtAGivenDpi)
{
    struct Caso {
        double twips, dpi, pixel;
    };
    const std::vector<Caso> casi = {
        {1440, 96, 96}, {15, 96, 1}, {0, 96, 0}, {-30, 96, -2}, {7.5, 96, 0.5},
        {1440, 120, 120}, {12, 120, 1}, {15, 120, 1.25}, {851, 96, 851.0 / 15},
    };
    for (const auto& c : casi) {
        EXPECT_DOUBLE_EQ(TwipsInPixel(c.twips, c.dpi), c.pixel) << c.twips << " @" << c.dpi;
        EXPECT_DOUBLE_EQ(PixelInTwips(c.pixel, c.dpi), c.twips) << c.pixel << " @" << c.dpi;
    }
    EXPECT_DOUBLE_EQ(TwipsPerPixel(96), 15);
    EXPECT_DOUBLE_EQ(TwipsPerPixel(120), 12);
}

TEST(Twips, ScreenFormsFollowTheScreenDpi)
{
    const double dpi = DpiSchermo();
    ASSERT_GT(dpi, 0);
    EXPECT_DOUBLE_EQ(TwipsInPixel(1440.0), dpi);
    EXPECT_DOUBLE_EQ(PixelInTwips(TwipsInPixel(5000.0)), 5000.0);
    EXPECT_DOUBLE_EQ(TwipsPerPixel() * dpi, 1440.0);
}
