/*
 * Sends synthetic keys and clicks to the main form's windows and checks where each one ends up: at
 * a shortcut, in the picture, in a field or dialog, or nowhere. The fixture runs one program with
 * one open picture, and the tests read the outcome from the tool windows' visibility, the pen's
 * opacity, the foreground colour and the document's state. The last tests put up a form through
 * runSemiModal with a filter that decides which input still gets through while the form is up.
 */
#include "engine/workspace/documents/document.h"
#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/painting/current_pen.h"
#include "ui/app/docking/tab_dock_site.h"
#include "ui/canvas/draw_window.h"
#include "ui/support/dialog_keys.h"
#include "ui/support/test_program.h"
#include "ui/tools/color/color_window.h"
#include "ui/tools/toolbox/tools_window.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

class InputRouting : public testing::Test {
protected:
    bool toolsVisible() { return m_main.toolWindow(eToolWindow::Tools)->isVisible(); }
    float opacity() { return m_program.workspace().pen().opacity(); }
    uint32_t foreground() { return m_program.workspace().colors().foreground() & kRgbMask; }

    void repeatKey(Qt::Key key) {
        // The last argument marks the event as an auto-repeat, as a held key sends.
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, {}, true);
        QApplication::sendEvent(&m_surface, &repeat);
    }

    // The steps are taken once the form is up; then it is closed, unless they have ended the run.
    bool runSemiModal(TRunFilter filter, const std::function<void(QDialog&)>& steps) {
        QDialog form(&m_main);
        form.setGeometry(600, 20, 60, 60);
        // The zero timer fires only in the event loop that runSemiModal runs, so the steps find
        // the form up. With the form as context, the timer dies with it.
        QTimer::singleShot(0, &form, [&] {
            steps(form);
            // After steps that have accepted the form this leaves the result alone; otherwise the
            // run ends as refused and runSemiModal returns false.
            form.close();
        });
        return m_main.runSemiModal(form, std::move(filter));
    }

    // The order matters: the two references below are initialised from the program.
    CTestProgram m_program;
    TMainForm& m_main = m_program.main();
    QWidget& m_surface = m_program.newPicture().surface();
};

TEST_F(InputRouting, TabHidesAndShowsTheToolWindowsOncePerPress) {
    QTest::keyClick(&m_surface, Qt::Key_Tab);
    // A repeat that counted as a second press would show the windows again.
    repeatKey(Qt::Key_Tab);
    EXPECT_FALSE(toolsVisible());
    QTest::keyClick(&m_surface, Qt::Key_Tab);
    EXPECT_TRUE(toolsVisible());

    // A check box is reached by Tab itself, so there the key is not taken for the shortcut.
    QCheckBox check(m_main.toolWindow(eToolWindow::Tools));
    QTest::keyClick(&check, Qt::Key_Tab);
    EXPECT_TRUE(toolsVisible());
}

TEST_F(InputRouting, DigitsSetTheOpacityAndShiftXSwapsTheColours) {
    QTest::keyClick(&m_surface, Qt::Key_5);
    EXPECT_FLOAT_EQ(opacity(), 0.5f);
    // Neither Ctrl+3 nor a repeated 3 counts as a digit; either would have made it 0.3.
    QTest::keyClick(&m_surface, Qt::Key_3, Qt::ControlModifier);
    repeatKey(Qt::Key_3);
    EXPECT_FLOAT_EQ(opacity(), 0.5f);
    // The digit works from a tool window too, and 0 stands for full opacity, not for none.
    QTest::keyClick(m_main.toolWindow(eToolWindow::Tools), Qt::Key_0);
    EXPECT_FLOAT_EQ(opacity(), 1);

    QTest::keyClick(&m_surface, Qt::Key_X, Qt::ShiftModifier);
    EXPECT_EQ(foreground(), 0xFFFFFFU);
}

TEST_F(InputRouting, KeysAreLeftAloneInAFieldInADialogAndDuringAStroke) {
    QLineEdit field(m_main.toolWindow(eToolWindow::Tools));
    QTest::keyClicks(&field, "5b");
    // The cursor is at the end of the text, so the field has nothing to delete. The picture must
    // not take the key instead.
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_EQ(field.text(), "5b");
    EXPECT_FALSE(m_program.document().isModified());

    QDialog dialog(&m_main);
    QTest::keyClick(&dialog, Qt::Key_5);
    // The button stays down while the digit is typed, which makes it a key during a stroke. The
    // opacity of 1 at the end covers the field, the dialog and the stroke together.
    press(m_surface, m_surface.rect().center());
    QTest::keyClick(&m_surface, Qt::Key_5);
    release(m_surface, m_surface.rect().center());
    EXPECT_FLOAT_EQ(opacity(), 1);
}

TEST_F(InputRouting, KeysThatNoToolWindowTakesReachThePicture) {
    // Typing goes to whichever window has the focus, as from a real keyboard, so the test depends
    // on the click below leaving it with the tools window.
    const auto type = [](Qt::Key key) { QTest::keyClick(QGuiApplication::focusWindow(), key); };
    const auto moving = [&] { return m_program.document().isKeyMoveMode(); };
    QWidget& tools = m_program.showToolWindow(eToolWindow::Tools);
    click(tools, TToolsWindow::buttonRect(eTool::MoveLayer).center());
    ASSERT_EQ(QGuiApplication::focusWindow(), tools.window()->windowHandle());
    ASSERT_FALSE(m_program.document().isModified());
    // The first cursor key starts the move, and Return ends it and keeps the change. Escape,
    // further down, ends it as well.
    type(Qt::Key_Right);
    EXPECT_TRUE(moving());
    type(Qt::Key_Right);
    type(Qt::Key_Return);
    EXPECT_FALSE(moving());
    EXPECT_TRUE(m_program.document().isModified());

    const TToolWindow& layers = m_program.showToolWindow(eToolWindow::Layers);
    ASSERT_TRUE(layers.isDocked());
    type(Qt::Key_Down);
    EXPECT_TRUE(moving());
    type(Qt::Key_Escape);
    EXPECT_FALSE(moving());

    // The cursor starts after "ab", at 2, so Left takes it to 1 within the field and starts no
    // move.
    QLineEdit field("ab", &tools);
    QTest::keyClick(&field, Qt::Key_Left);
    EXPECT_EQ(field.cursorPosition(), 1);
    EXPECT_FALSE(moving());
}

TEST_F(InputRouting, KeysHeldAreKnownFromAnyWindowAndForgottenWithTheKeyboard) {
    int changes = 0;
    QObject::connect(&m_main.notifier(), &CFrameSignals::keysHeldChanged, &m_surface, [&] { ++changes; });
    // The two keys are pressed in different windows, yet both are held at once. Space is no
    // modifier, so the shift state shows Control alone.
    QTest::keyPress(m_main.toolWindow(eToolWindow::Tools), Qt::Key_Space);
    QTest::keyPress(&m_surface, Qt::Key_Control);
    EXPECT_TRUE(m_main.isKeyDown(Qt::Key_Space));
    EXPECT_EQ(m_main.currentShiftState(), Qt::ControlModifier);

    QEvent deactivation(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivation);
    EXPECT_FALSE(m_main.isKeyDown(Qt::Key_Space) || m_main.isKeyDown(Qt::Key_Control));
    // Two presses make two changes, and the deactivation makes one more although it drops two
    // keys.
    EXPECT_EQ(changes, 3);
    // The lambda refers to the local counter, and the surface outlives this test body.
    m_main.notifier().disconnect(&m_surface);
}

// Space on the lighting dialog's colour box opens the colour dialog, and Qt drops the release that comes to the box.
TEST_F(InputRouting, NoKeyStaysHeldWhoseReleaseADialogKeptAway) {
    EXPECT_TRUE(runDialog(m_program, "actFilterLighting", [&](CDialogKeys lighting) {
        lighting.go('C');
        QWindow& window = *lighting.dialog().windowHandle();
        // The press of Space below opens the colour dialog, and these steps run while it is up.
        // The release therefore goes to the lighting window at a time when the colour dialog
        // blocks it.
        const CExpectedDialog colours([&](QWidget& dialog) {
            QTest::keyRelease(&window, Qt::Key_Space);
            CDialogKeys(dialog).hit(Qt::Key_Escape);
        });
        QTest::keyPress(&window, Qt::Key_Space);
        lighting.hit(Qt::Key_Escape);
    }));
    EXPECT_FALSE(m_main.isKeyDown(Qt::Key_Space));
    drag(m_surface, {20, 20}, {60, 40});
    EXPECT_TRUE(m_program.document().isModified());
}

TEST_F(InputRouting, ATextRunTurnsClicksIntoPointsAndLetsOnlyTabThrough) {
    std::vector<QPointF> clicks;
    const TRunFilter filter = filterTextRun(m_surface, [&](QPointF point) { clicks.push_back(point); });
    EXPECT_FALSE(runSemiModal(filter, [&](QDialog&) {
        EXPECT_FALSE(m_main.canEditLayer());
        click(m_surface, {30, 40});
        showAndActivate(m_main);
        QTest::keyClick(&m_surface, Qt::Key_5);
        // Were the digit or Ctrl+F4 let through, the opacity would change or the picture would
        // close; the checks after the run would show it. Tab does get through and hides the tool
        // windows.
        QTest::keyClick(&m_surface, Qt::Key_F4, Qt::ControlModifier);
        QTest::keyClick(&m_surface, Qt::Key_Tab);
        EXPECT_FALSE(m_main.close());
        QDialog second;
        EXPECT_FALSE(m_main.showModalForm(second));
    }));
    EXPECT_EQ(clicks, std::vector{QPointF(30, 40)});
    ASSERT_TRUE(m_main.canEditLayer());
    EXPECT_FALSE(m_program.document().isModified());
    EXPECT_FLOAT_EQ(opacity(), 1);
    EXPECT_FALSE(toolsVisible());
}

TEST_F(InputRouting, AColourRunLeavesTheColourWindowsWorkingAndThePictureActive) {
    // The new picture is the active one, so m_surface now belongs to a picture behind it, which a
    // click would normally activate.
    TDrawWindow& active = m_program.newPicture({20, 20});
    TToolWindow& colors = m_program.showToolWindow(eToolWindow::Color);
    EXPECT_TRUE(runSemiModal(filterColourRun(), [&](QDialog& form) {
        click(colors, TGColWindow::kField.center());
        click(m_surface, m_surface.rect().bottomRight());
        // Gives a late activation the chance to happen before the form goes.
        QApplication::processEvents();
        form.accept();
    }));
    EXPECT_NE(foreground(), 0U);
    EXPECT_EQ(m_main.activeChild(), &active);
}

TEST_F(InputRouting, AColourRunLetsThePaletteBeBroughtToTheFrontButNotBePulledAway) {
    const TToolWindow& palette = *m_main.toolWindow(eToolWindow::Palette);
    CTabPages& pages = hostTabDockSite(m_program.showToolWindow(eToolWindow::Gradation))->pages();
    ASSERT_FALSE(palette.isVisible());
    runSemiModal(filterColourRun(), [&](QDialog&) {
        const QPoint tab = pages.tabRect(palette).center();
        // The press on the tab brings the palette to the front; the 200 pixels to the left would
        // normally pull it out of its dock.
        drag(pages, tab, tab - QPoint(200, 0));
    });
    EXPECT_TRUE(palette.isVisible());
    EXPECT_EQ(pages.activeClient(), &palette);
}

} // namespace
} // namespace pictarelle
