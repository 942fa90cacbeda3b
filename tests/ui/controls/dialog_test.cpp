#include "ui/controls/dialog/airbrush_dialog.h"
#include "ui/controls/dialog/color_box.h"
#include "ui/controls/dialog/dialog.h"
#include "ui/controls/dialog/radio_group.h"
#include "ui/controls/values/my_track_bar.h"
#include "ui/support/input.h"

#include <QCheckBox>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

TEST(Dialog, StartsInItsFirstFieldReportsChangesAndAnswersEnter) {
    TDialog dialog("浮雕");
    CFormGrid& form = dialog.form();
    const CNumEdit& angle = form.addAngle("角度(&A)", {.min = -999, .max = 999, .defaultValue = -120});
    form.addSlider("量(&M)", {.max = 500, .defaultValue = 100}, {.unit = "%", .centered = true, .partition = 2});
    form.addTrack("强度", 0, 100).drawTicks(8, 4);
    form.addColor("色", 0x3D85D8);
    const CRadioGroup& mode = form.addChoice("模式", {"一般(&N)", "比较(暗)(&D)"});
    QCheckBox& linear = form.addGroup("选项").addCheck("线性(&L)");
    showAndActivate(dialog);
    saveShot(dialog, "dialog");

    const QSignalSpy changes(&form, &CFormGrid::changed);
    QTest::keyClick(dialog.windowHandle(), Qt::Key_7);
    click(*mode.button(1));
    click(linear);
    EXPECT_EQ(angle.value(), 7);
    EXPECT_EQ(mode.index(), 1);
    EXPECT_EQ(changes.size(), 3);

    QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(AirbrushDialog, AClickedProfileStandsEvenAfterEscape) {
    TAirbrushDlg dialog(1, nullptr);
    showAndActivate(dialog);
    click(dialog, {60, 50});
    click(dialog, {110, 50});
    saveShot(dialog, "airbrush");
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.profile(), 4);
}

} // namespace
} // namespace pictarelle
