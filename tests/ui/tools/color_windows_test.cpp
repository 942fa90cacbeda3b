/*
 * Drives the colour windows with keys and clicks in a running program, and checks the colours that
 * they share. What one window changes is read back from the workspace, from another window's
 * fields, or after a restart. Each test starts its own program, with black as the drawing colour
 * and white behind it. Hue needs the most care, since black, white and grey have none that could
 * be read back from the colour.
 */
#include "engine/workspace/changes.h"
#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/settings/app_profile.h"
#include "ui/controls/values/my_track_bar.h"
#include "ui/support/test_program.h"
#include "ui/tools/color/color_window.h"
#include "ui/tools/color/component_windows.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

// With the old text selected, the first key replaces it.
void retype(QLineEdit& edit, const char* keys) {
    edit.selectAll();
    QTest::keyClicks(&edit, keys);
}

QStringList textsOf(const TComponentWindow& window) {
    return {window.edit(0).text(), window.edit(1).text(), window.edit(2).text()};
}

TEST(ColorWindows, WhatIsTypedShowsEverywhereAndSurvivesARestart) {
    CTestProgram app;
    auto& rgb = app.show<TRgbWindow>(eToolWindow::Rgb);
    // The letter is refused, and the 300 that remains is cut to 255, the most a channel holds.
    retype(rgb.edit(0), "3x00");
    EXPECT_EQ(textsOf(rgb), QStringList({"255", "0", "0"}));
    // Takes green to 255 as well. Full red and green make yellow, which the other window must show
    // as hue 60.
    click(rgb.bar(1), {98, 6});
    EXPECT_EQ(app.workspace().colors().foreground(), 0xFFFF00U);
    saveShot(*rgb.window(), "rgb");

    auto& hsv = app.show<THsvWindow>(eToolWindow::Hsv);
    EXPECT_EQ(textsOf(hsv), QStringList({"60", "255", "255"}));
    retype(hsv.edit(0), "240");
    saveShot(*hsv.window(), "hsv");

    showAndActivate(app.main());
    // Exchanges the two colours. Hue 240 had made the drawing colour pure blue, so blue goes to
    // the background and white comes to the front, and the restart must bring back both.
    QTest::keyClick(app.main().windowHandle(), Qt::Key_X, Qt::ShiftModifier);
    app.restart();
    EXPECT_EQ(app.workspace().colors().foreground(), 0xFFFFFFU);
    EXPECT_EQ(app.workspace().colors().background(), 0x0000FFU);
}

TEST(ColorWindows, TheRedBarShowsTheOtherChannelsUnlessItIsFixed) {
    CTestProgram app;
    app.workspace().colors().setForeground(0x804020);
    auto& rgb = app.show<TRgbWindow>(eToolWindow::Rgb);
    // The bar's colours one pixel in from its left and right edges, at half its height.
    const auto ends = [&] {
        const QImage shown = rgb.bar(0).grab().toImage();
        const int middle = shown.height() / 2;
        return std::pair(shown.pixelColor(1, middle), shown.pixelColor(shown.width() - 2, middle));
    };
    for (const bool fixed : {false, true}) {
        SCOPED_TRACE(fixed);
        app.workspace().profile().rgbPalBarFixed = fixed;
        // As the environment dialog tells when it is confirmed.
        app.workspace().changes().post(eChange::Settings);
        const auto [left, right] = ends();
        EXPECT_LT(left.red(), 10);
        EXPECT_GT(right.red(), 245);
        // With green 0x40 and blue 0x20, the free bar runs from 004020 to FF4020, and the fixed
        // one from black to pure red.
        for (const QColor& end : {left, right}) {
            EXPECT_EQ(end.green(), fixed ? 0 : 0x40);
            EXPECT_EQ(end.blue(), fixed ? 0 : 0x20);
        }
    }
    EXPECT_EQ(textsOf(rgb), QStringList({"128", "64", "32"}));
}

TEST(ColorWindows, AnEmptyFieldChangesNothingAndIsFilledOnLeaving) {
    CTestProgram app;
    app.workspace().colors().setForeground(0x102030);
    auto& rgb = app.show<TRgbWindow>(eToolWindow::Rgb);
    click(rgb.edit(1));
    rgb.edit(1).selectAll();
    QTest::keyClick(&rgb.edit(1), Qt::Key_Backspace);
    // Moving the keyboard to another window makes the field lose it, which is when the 32 of 0x20
    // comes back.
    showAndActivate(app.main());
    EXPECT_EQ(textsOf(rgb), QStringList({"16", "32", "48"}));
}

TEST(ColorWindows, TheFieldKeepsTheHueOfTheBarEvenThroughGrey) {
    CTestProgram app;
    auto& window = app.show<TGColWindow>(eToolWindow::Color);
    const CColorMngr& colors = app.workspace().colors();

    // Row 35 of 0..105 is the hue 119.67, all but pure green.
    click(window, TGColWindow::kHueBar.topLeft() + QPoint(5, 35));
    // Black stays black under a new hue; the window has to remember the hue itself.
    EXPECT_EQ(colors.foreground(), 0U);
    // The drag ends beyond the field and counts as its top right corner, full saturation and
    // brightness. Red is then (120 - 119.67) / 60 * 255, about 1.4, hence 0x01.
    drag(window, TGColWindow::kField.center(), {300, -20});
    EXPECT_EQ(colors.foreground(), 0x01FF00U);
    click(window, TGColWindow::kField.topLeft());
    EXPECT_EQ(colors.foreground(), 0xFFFFFFU);
    // White lies between the two clicks. A hue worked out from white would be 0 and give red here,
    // so getting the same green shows that the bar's hue was kept.
    click(window, TGColWindow::kField.topRight());
    EXPECT_EQ(colors.foreground(), 0x01FF00U);
}

TEST(ColorWindows, ANewBackgroundBringsThemBackToTheDrawingColoursOwnHue) {
    CTestProgram app;
    CColorMngr& colors = app.workspace().colors();
    auto& hsv = app.show<THsvWindow>(eToolWindow::Hsv);
    retype(hsv.edit(0), "240");
    colors.setBackground(0x123456);
    // The drawing colour was black all along, so the typed 240 was merely remembered. Setting the
    // background drops it for black's own hue, 0.
    EXPECT_EQ(hsv.edit(0).text(), "0");

    auto& window = app.show<TGColWindow>(eToolWindow::Color);
    click(window, TGColWindow::kHueBar.topLeft() + QPoint(5, 35));
    click(window, TGColWindow::kField.topLeft());
    colors.setBackground(0x654321);
    click(window, TGColWindow::kField.topRight());
    // The same through white: the green hue of row 35 is forgotten, and hue 0 at full strength is
    // red.
    EXPECT_EQ(colors.foreground(), 0xFF0000U);
}

TEST(ColorWindows, AClickOnTheBackBoxBringsItsColourToTheFront) {
    CTestProgram app;
    QWidget& swatch = *app.showToolWindow(eToolWindow::Color).findChild<QWidget*>("swatch");
    const CColorMngr& colors = app.workspace().colors();
    click(swatch, {3, 3});
    EXPECT_EQ(colors.foreground(), 0xFFFFFFU);
    EXPECT_FALSE(colors.drawBoxLowerRight);
    // The same point again brings black back. Had the first click copied white instead of
    // exchanging the colours, this one would give white.
    click(swatch, {3, 3});
    EXPECT_EQ(colors.foreground(), 0U);
    EXPECT_FALSE(colors.drawBoxLowerRight);
}

} // namespace
} // namespace pictarelle
