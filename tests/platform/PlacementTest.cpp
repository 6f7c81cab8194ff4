// Window placement: centred across, the middle at one third of the screen's height.
#include "platform/Placement.h"

#include "support/QtPrinters.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using platform::FormPlacementTwips;

TEST(Placement, FormulaInTwips) {
    struct Case {
        const char* what;
        QSizeF screen;
        QSizeF window;
        QPointF expected;
    };
    const Case cases[] = {
        {"the launcher-sized example", {15360, 11520}, {7080, 1605}, {4140, 3037.5}},
        {"exactly two thirds tall: Top 0", {15360, 11520}, {7080, 7680}, {4140, 0}},
        {"taller than two thirds: negative Top", {15360, 11520}, {7080, 8000}, {4140, -160}},
        {"taller than the screen", {15360, 11520}, {7080, 12000}, {4140, -2160}},
        {"wider than the screen: negative Left", {15360, 11520}, {16000, 1605}, {-320, 3037.5}},
        // 12001/2 - 4001/2 = 4000; 9001/3 - 3001/2 = 3000.333 - 1500.5
        {"odd sizes keep their fractions", {12001, 9001}, {4001, 3001}, {4000, 1499.8333}},
    };
    for (const Case& c : cases) {
        const QPointF p = FormPlacementTwips(c.screen, c.window);
        EXPECT_NEAR(p.x(), c.expected.x(), 0.001) << c.what;
        EXPECT_NEAR(p.y(), c.expected.y(), 0.001) << c.what;
    }
    // The example exactly, unrounded.
    EXPECT_EQ(FormPlacementTwips({15360, 11520}, {7080, 1605}), QPointF(4140, 3037.5));
}

TEST(Placement, ComputedInSinglePrecision) {
    // A third of 10000 has no exact binary value: in single precision the
    // result is a float, which the double-precision result is not.
    const QPointF p = FormPlacementTwips({10000, 10000}, {1605, 1605});
    EXPECT_EQ(static_cast<double>(static_cast<float>(p.y())), p.y());
    EXPECT_NE(p.y(), 10000.0 / 3.0 - 802.5);
    EXPECT_NEAR(p.y(), 10000.0 / 3.0 - 802.5, 0.001);
}

// The move on the real screen, worked out in pixels: Left = (W - w) / 2,
// Top = H / 3 - h / 2, rounded once.
class PlaceFormOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
        screen = QGuiApplication::primaryScreen()->geometry();
    }
    QPoint expected(QSize window) const {
        return screen.topLeft() + QPoint(qRound((screen.width() - window.width()) / 2.0),
                                         qRound(screen.height() / 3.0 - window.height() / 2.0));
    }
    QRect screen;
};

TEST_F(PlaceFormOnScreenTest, CentredAcrossMiddleAtOneThird) {
    for (const QSize size : {QSize(472, 107), QSize(395, 266), QSize(101, 33)}) {
        QWidget window;
        window.resize(size);
        platform::PlaceFormOnScreen(&window);
        EXPECT_EQ(window.pos(), expected(size)) << size.width() << " x " << size.height();
    }
}

TEST_F(PlaceFormOnScreenTest, TallWindowGoesAboveTheScreen) {
    QWidget window;
    const QSize size(200, screen.height()); // Top = H/3 - H/2 = -H/6
    window.resize(size);
    platform::PlaceFormOnScreen(&window);
    EXPECT_LT(window.y(), screen.top());
    EXPECT_EQ(window.pos(), expected(size));
}

} // namespace
