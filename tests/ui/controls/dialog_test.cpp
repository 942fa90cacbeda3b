/*
 * Drives two dialogs through real key presses and clicks, then reads their values, results and
 * grabbed pixels. The first test builds a form from fields of several kinds; the others take the
 * airbrush dialog through choosing, closing and drawing its five profiles. Keys go to the window's
 * handle rather than to a widget, so the focus decides who gets them, and a dialog must be shown
 * and active first.
 */
#include "ui/controls/dialog/airbrush_dialog.h"
#include "ui/controls/dialog/color_box.h"
#include "ui/controls/dialog/dialog.h"
#include "ui/controls/dialog/radio_group.h"
#include "ui/controls/values/my_track_bar.h"
#include "ui/support/input.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

TEST(Dialog, StartsInItsFirstFieldReportsChangesAndAnswersEnter) {
    TDialog dialog("浮雕");
    CFormGrid& form = dialog.form();
    // Added first, so it should have the focus when the dialog opens. Typing 7 gives 7 and not
    // -1207, so its text must also be selected by then.
    const CNumEdit& angle = form.addAngle("角度(&A)", {.min = -999, .max = 999, .defaultValue = -120});
    form.addSlider("量(&M)", {.max = 500, .defaultValue = 100}, {.unit = "%", .centered = true, .partition = 2});
    form.addTrack("强度", 0, 100).drawTicks(8, 4);
    form.addColor("色", 0x3D85D8);
    const CRadioGroup& mode = form.addChoice("模式", {"一般(&N)", "比较(暗)(&D)"});
    QCheckBox& linear = form.addGroup("选项").addCheck("线性(&L)");
    showAndActivate(dialog);
    saveShot(dialog, "dialog");

    // Set up after the dialog is shown, so that the count covers just the key, the choice and the
    // check box.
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
    click(dialog, {47, 20});
    saveShot(dialog, "airbrush");
    // The profile is taken at the click and Escape does not put back the 1 that the dialog opened
    // with, so profile() can differ from it even when the result is Rejected.
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.profile(), 4);
}

TEST(AirbrushDialog, EnterClosesItWhileTheButtonHasTheFocus) {
    TAirbrushDlg dialog(0, nullptr);
    showAndActivate(dialog);
    // Enter must accept the dialog even though a button has the focus. Key_Enter is the keypad's
    // key; the first test covers Key_Return.
    dialog.findChild<QPushButton*>()->setFocus();
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Enter);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The top of each column is the baseline less 16 rows times the level; the vertical line is not smoothed at its top.
TEST(AirbrushDialog, DrawsEachProfileAsColumnsOnABand) {
    constexpr uint32_t kGrey = 0x00EEEEEE, kOutline = 0xFF444444, kBlack = 0;
    // The baseline is row 21, where the black band starts. A level of 1 puts the first black row
    // at 21 - 16 = 5; a level of 0 leaves 21, the band itself, as in the last two columns.
    struct SColumn {
        int profile, x, firstBlack;
    };
    // x 12 is 8 columns left of the centre, at entry 955; x 24 is 5 right, at entry 682.
    constexpr SColumn kColumns[] = {{0, 12, 5},  {1, 12, 6},  {2, 12, 12}, {3, 12, 12}, {3, 19, 5},
                                    {4, 12, 18}, {4, 24, 16}, {3, 4, 21},  {3, 34, 21}};
    for (const auto& [profile, x, firstBlack] : kColumns) {
        TMTC image(39, 32);
        TAirbrushDlg::drawProfile(image, buildAirFalloffTable(profile));
        EXPECT_EQ(image.getPixel(x, firstBlack - 1), kGrey) << profile << ' ' << x;
        EXPECT_EQ(image.getPixel(x, firstBlack), kBlack) << profile << ' ' << x;
        // Row 20 lies just above the band, so it is black where a column stands and grey where the
        // level is 0.
        EXPECT_EQ(image.getPixel(x, 20), firstBlack <= 20 ? kBlack : kGrey) << profile << ' ' << x;
        for (const SPoint margin : {SPoint{3, 20}, SPoint{35, 20}, SPoint{1, 5}})
            EXPECT_EQ(image.getPixel(margin.x, margin.y), kGrey);
        for (const SPoint band : {SPoint{1, 21}, SPoint{37, 30}}) EXPECT_EQ(image.getPixel(band.x, band.y), kBlack);
        for (const SPoint outline : {SPoint{0, 0}, SPoint{38, 15}, SPoint{20, 31}, SPoint{0, 25}})
            EXPECT_EQ(image.getPixel(outline.x, outline.y), kOutline);
    }
}

TEST(AirbrushDialog, FramesOnlyAProfileInRange) {
    // Profiles run from 0 to 4. With 7 none is framed, so the pixel just inside every outline
    // keeps the grey of the background.
    TAirbrushDlg dialog(7, nullptr);
    showAndActivate(dialog);
    // Grabs the dialog again at every call, so it sees the state after the last click; `at` counts
    // from the top left of the choice.
    const auto shown = [&](int position, QPoint at) {
        return dialog.grab().toImage().pixelColor(TAirbrushDlg::choiceRect(position).topLeft() + at);
    };
    for (int profile = 0; profile < 5; ++profile) EXPECT_EQ(shown(profile, {1, 1}), QColor(238, 238, 238));
    // Profile 3 has its first black at row 12 in column 12, as in the table above, which shows
    // that the fourth choice draws the fourth profile.
    EXPECT_EQ(shown(3, {12, 11}), QColor(238, 238, 238));
    EXPECT_EQ(shown(3, {12, 12}), QColor(Qt::black));
    EXPECT_EQ(shown(3, {0, 0}), QColor(68, 68, 68));

    click(dialog, TAirbrushDlg::choiceRect(2).center());
    EXPECT_EQ(dialog.profile(), 2);
    // The red frame runs just inside the outline, from 1, 1 to 37, 30, and leaves the outline's
    // own corner at 38, 31 dark grey.
    EXPECT_EQ(shown(2, {1, 1}), QColor(Qt::red));
    EXPECT_EQ(shown(2, {37, 30}), QColor(Qt::red));
    EXPECT_EQ(shown(2, {38, 31}), QColor(68, 68, 68));
    EXPECT_EQ(shown(0, {1, 1}), QColor(238, 238, 238));
}

} // namespace
} // namespace pictarelle
