// On the test screen of 1920 x 1080.
#include "ui/platform/screen.h"

#include <QWidget>

#include <gtest/gtest.h>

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

} // namespace
} // namespace pictarelle
