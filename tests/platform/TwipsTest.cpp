// The twips helper: 15 twips to the pixel, rounded only when turned into whole pixels.
#include "platform/Twips.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(Twips, LengthsToWholePixels) {
    struct Case {
        double twips;
        int pixels;
    };
    const Case cases[] = {
        {0, 0},        {15, 1},     {1440, 96}, {7080, 472},
        {1605, 107},   {22, 1},     {23, 2}, // 1.47 and 1.53 px
        {7.5, 1},      {-7.5, -1},           // halves go away from zero
        {3037.5, 203}, {-750, -50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(twips::toPixels(c.twips), c.pixels) << c.twips << " twips";
}

TEST(Twips, UnroundedPixelsKeepTheFraction) {
    EXPECT_DOUBLE_EQ(twips::toPixelsF(3037.5), 202.5);
    EXPECT_DOUBLE_EQ(twips::toPixelsF(4140), 276.0);
}

TEST(Twips, ControlRectangleFromLeftTopWidthHeight) {
    // A button at 4245,2625 of 1260 x 345 twips.
    EXPECT_EQ(twips::rectToPixels(4245, 2625, 1260, 345), QRect(283, 175, 84, 23));
    // An icon at 120,120 of 480 x 480.
    EXPECT_EQ(twips::rectToPixels(120, 120, 480, 480), QRect(8, 8, 32, 32));
}

TEST(Twips, PointsAndSizes) {
    EXPECT_EQ(twips::toPixels(QPointF(4140, 3037.5)), QPoint(276, 203));
    EXPECT_EQ(twips::toPixels(QSizeF(5910, 3990)), QSize(394, 266));
}

TEST(Twips, PixelsBackToTwipsAreExact) {
    EXPECT_DOUBLE_EQ(twips::fromPixels(1024.0), 15360.0);
    EXPECT_EQ(twips::fromPixels(QSizeF(1024, 768)), QSizeF(15360, 11520));
    EXPECT_EQ(twips::fromPixels(QPointF(-3, 2)), QPointF(-45, 30));
    for (int px : {-7, 0, 1, 95, 96, 1919})
        EXPECT_EQ(twips::toPixels(twips::fromPixels(px)), px);
}

} // namespace
