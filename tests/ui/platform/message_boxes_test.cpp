#include "ui/platform/message_boxes.h"
#include "ui/support/input.h"

#include <QDialog>
#include <QFontDatabase>

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

TEST(MessageBoxes, AShortWarningLeavesRoomForItsWholeCaptionInADialogFrame) {
    const CExpectedDialog user([](QWidget& box) {
        QFont bold = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        bold.setBold(true);
        // The title bar's icon and three buttons, of 16 pixels at the least.
        constexpr int kTitleBarCells = 4 * 16;
        EXPECT_GE(box.width(), QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kTitleBarCells);
        EXPECT_FALSE(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(box.windowFlags() & Qt::WindowCloseButtonHint);
        static_cast<QDialog&>(box).accept();
    });
    warningBox("短", nullptr);
}

} // namespace
} // namespace pictarelle
