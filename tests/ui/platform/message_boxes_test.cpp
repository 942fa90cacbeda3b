#include "ui/platform/message_boxes.h"
#include "ui/support/input.h"

#include <QDialog>
#include <QFontDatabase>
#include <QPointer>
#include <QTimer>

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

// As when a dock site that owns a box is dissolved by a deferred relayout while the box shows.
TEST(MessageBoxes, ABoxWhoseOwnerIsDeletedWhileItShowsGoesWithItAndAnswersCancel) {
    const auto deleteSoon = [](QWidget* owner) {
        QTimer::singleShot(100, owner, [owner] { owner->deleteLater(); });
        return owner;
    };
    const QPointer owner = deleteSoon(new QWidget);
    warningBox("警告", owner);
    EXPECT_TRUE(owner.isNull());

    const QPointer active = deleteSoon(new QWidget);
    showAndActivate(*active);
    EXPECT_EQ(askYesNoCancel("储存吗？"), eAnswer::Cancel);
    EXPECT_TRUE(active.isNull());
}

} // namespace
} // namespace pictarelle
