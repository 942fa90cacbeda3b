// On the test screen of 1920 x 1080.
#include "ui/platform/screen.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <limits>

namespace pictarelle {
namespace {

TEST(Screen, AWindowIsMovedTheLeastWayIntoTheScreen) {
    struct SCase {
        QRect before;
        QPoint after;
    };
    const SCase cases[] = {
        {{1910, 500, 10, 10}, {1910, 500}}, // flush with the right edge
        {{1915, 500, 10, 10}, {1910, 500}},
        {{-7, 1075, 10, 10}, {0, 1070}},
        // Too wide to fit: its left edge, and with it the caption's start, comes into view.
        {{100, 50, 2000, 10}, {0, 50}},
    };
    for (const auto& [before, after] : cases) {
        QWidget window;
        window.setGeometry(before);
        clampWindowToScreen(window);
        EXPECT_EQ(window.pos(), after) << before.x() << ", " << before.y();
    }
}

// Places from a settings file can be anything.
TEST(Screen, PlacesAtTheEndsOfTheIntegersComeIntoTheScreen) {
    constexpr int kMost = std::numeric_limits<int>::max(), kLeast = std::numeric_limits<int>::min();
    struct SCase {
        QPoint corner;
        QSize size;
        QPoint inside;
    };
    const SCase cases[] = {
        {{kMost, kLeast}, {100, 50}, {1820, 0}},
        {{kLeast, kMost}, {100, 50}, {0, 1030}},
        {{kMost, kMost}, {kMost, kMost}, {0, 0}},
        {{kLeast, kLeast}, {kMost, 1}, {0, 0}},
    };
    const QRect screen(0, 0, 1920, 1080);
    for (const auto& [corner, size, inside] : cases)
        EXPECT_EQ(placeInside(corner, size, screen), inside) << corner.x() << ", " << corner.y();

    QWidget window;
    window.resize(100, 50);
    window.move(kMost, kLeast);
    clampWindowToScreen(window);
    EXPECT_EQ(window.pos(), QPoint(1820, 0));
}

} // namespace
} // namespace pictarelle
