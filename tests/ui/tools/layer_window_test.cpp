/*
 * Drives the layer window with simulated mouse, wheel and keys in a whole test program, then reads
 * the results from the picture, the controls and the undo history. The fixture shows the window
 * and makes a picture; makeLayers names a stack of layers and empties the history, so that later
 * undo checks see just the test's own edits. Row positions come from the list's own geometry, and
 * layers() puts the outcome into one string to compare. Handlers and answers for popups are set up
 * before the step that opens them.
 */
#include "engine/document/paper.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/settings/app_profile.h"
#include "support/replays.h"
#include "ui/canvas/draw_window.h"
#include "ui/controls/values/track_bar.h"
#include "ui/support/hosting.h"
#include "ui/support/menus.h"
#include "ui/support/test_program.h"
#include "ui/tools/lists/layer_header.h"
#include "ui/tools/lists/layer_window.h"
#include "ui/tools/lists/row_list.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

// x positions in a row: at 10 a click toggles visibility, at 30 it leaves the current layer as it
// was, and at 120 it selects the layer or takes hold of its row.
constexpr int kOnEye = 10, kBesideEye = 30, kOnName = 120;

// As any tool window whose size the settings hold.
TEST(LayerWindowSize, AStoredSizeTooLargeForTheScreenIsCutToItAndTheSettingsKeepIt) {
    CTestProgram app;
    TToolWindow& layers = app.showToolWindow(eToolWindow::Layers);
    floatAlone(layers);
    layers.window()->resize(5000, 4000);
    app.restart();
    const QWidget& frame = *app.showToolWindow(eToolWindow::Layers).window();
    EXPECT_TRUE(frame.screen()->availableGeometry().contains(frame.frameGeometry()));
    app.main().saveOnExit();
    const SWindowPlace& stored = app.workspace().profile().place(eToolWindow::Layers);
    EXPECT_EQ(QSize(stored.width, stored.height), QSize(5000, 4000));
}

// Members are initialised in the order declared, and the later ones are drawn from the earlier:
// app, then window, then list and bar. The constructor's body runs after them, so the window is
// already showing when the picture is made.
class LayerWindow : public testing::Test {
protected:
    LayerWindow() { app.newPicture(); }

    // From the bottom up, a letter for each name. The history starts afresh.
    void makeLayers(std::string_view names) {
        // Layer 0 is the one the new picture brings, so it is renamed without being added; "abc"
        // adds two more. This counts on a picture with a single layer.
        for (int index = 0; index < std::ssize(names); ++index) {
            if (index > 0) app.paper().newLayerAbove(eBlendMode::Normal);
            app.paper().renameLayer(index, {names[index]});
        }
        app.paper().clearAllUndo();
    }

    // A '+' for each level of depth comes before a name, and a hidden layer's stands in brackets.
    std::string layers() {
        std::string text;
        for (const auto& layer : app.paper().layers())
            text += std::string(layer->depth(), '+') + (layer->visible ? layer->name : "(" + layer->name + ")");
        return text;
    }

    QPoint inRow(int index, int x = kOnName) const { return {x, list.rowRect(index).center().y()}; }
    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(window.window()->windowHandle(), key, modifiers);
    }

    CTestProgram app;
    TLayerWindow2& window = app.show<TLayerWindow2>(eToolWindow::Layers);
    CRowList& list = window.list();
    CTrackBar& bar = *window.findChild<CTrackBar*>();
};

TEST_F(LayerWindow, ReordersGroupsAndHidesLayers) {
    makeLayers("abcd");
    click(list, inRow(1, kBesideEye));
    EXPECT_EQ(app.paper().getCurLayerIndex(), 3);
    drag(list, inRow(0), inRow(2));
    EXPECT_EQ(layers(), "bcad");
    drag(list, inRow(3), inRow(0));
    EXPECT_EQ(layers(), "dbca");

    click(list, inRow(1));
    emit app.main().notifier().ticked();
    ASSERT_TRUE(chooseEntry(window.menus(), "加入群组"));
    click(list, inRow(0, kOnEye));
    EXPECT_EQ(layers(), "(d)+(b)ca");
    EXPECT_EQ(app.paper().getCurLayerIndex(), 1);

    // A layer dropped on its own member stays put. Dropped on row 2 below, it takes its member b
    // along, and c moves under both.
    drag(list, inRow(0), inRow(1));
    EXPECT_EQ(layers(), "(d)+(b)ca");
    press(list, inRow(0));
    moveTo(list, inRow(2));
    saveShot(*window.window(), "layers-dragging");
    release(list, inRow(2));
    EXPECT_EQ(layers(), "c(d)+(b)a");
    EXPECT_TRUE(replaysAlike(app.paper()));
}

TEST_F(LayerWindow, EscapeOrAChangeOfTheListEndsARowDrag) {
    makeLayers("abc");
    press(list, inRow(2));
    moveTo(list, inRow(0));
    type(Qt::Key_Escape);
    release(list, inRow(0));
    EXPECT_EQ(layers(), "abc");

    // The press already makes b current, so the command deletes b and not the top layer c. Were
    // the drag still alive, the release could move a row and give another order than "ac".
    press(list, inRow(1));
    app.run("actDeleteCurLayer");
    moveTo(list, inRow(0));
    release(list, inRow(0));
    EXPECT_EQ(layers(), "ac");
}

TEST_F(LayerWindow, AnOpacityDragIsOneUndoStepAndEscapeLeavesNone) {
    const uint8_t& opacity = app.paper().getCurLayer()->blend.opacity;
    const auto at = [&](int position) { return bar.barRect().topLeft() + QPoint(position, 0); };
    press(bar, at(80));
    moveTo(bar, at(20));
    type(Qt::Key_Escape);
    moveTo(bar, at(30));
    release(bar, at(30));
    EXPECT_EQ(opacity, 255);
    EXPECT_EQ(bar.knobPos(), 100);
    EXPECT_FALSE(app.paper().canUndo());

    // A position becomes a byte as position * 255 / 100, cut down: 50 gives 127 and 10 gives 25.
    // The drag and the click are one step each, so the first undo returns to 50 and the second to
    // 255.
    drag(bar, at(80), at(50));
    EXPECT_EQ(opacity, 127);
    click(bar, at(10));
    EXPECT_EQ(opacity, 25);
    app.run("actEditUndo");
    EXPECT_EQ(bar.knobPos(), 50);
    app.run("actEditUndo");
    EXPECT_EQ(opacity, 255);
    EXPECT_FALSE(app.paper().canUndo());

    // The duplicate is made while the knob is held at 40. Its opacity must be the 255 from before
    // the press, not the value of the unfinished drag.
    press(bar, at(40));
    app.run("actLayerDuplicate");
    release(bar, at(40));
    EXPECT_EQ(app.paper().getCurLayer()->blend.opacity, 255);
    EXPECT_TRUE(replaysAlike(app.paper()));
}

TEST_F(LayerWindow, TheHeaderSetsTheModeAndProtectsTransparency) {
    const auto choose = [&](const QString& mode, const QString& ticked) {
        // Set up before the click that opens the menu. The ticked entry is checked before another
        // is clicked, and a popup that is not a QMenu makes the cast throw.
        const CExpectedDialog expected([&](QWidget& popup) {
            auto& menu = dynamic_cast<QMenu&>(popup);
            EXPECT_TRUE(findEntry({&menu}, ticked)->isChecked());
            click(menu, menu.actionGeometry(findEntry({&menu}, mode)).center());
        });
        click(window.header(), window.header().modeBox().center());
    };
    choose("一般", "一般");
    EXPECT_FALSE(app.paper().canUndo());
    choose("定光", "一般");
    EXPECT_EQ(app.paper().getCurLayer()->blend.mode, eBlendMode::PinLight);

    auto& protect = *window.header().findChild<QToolButton*>();
    click(protect);
    EXPECT_TRUE(app.paper().getCurLayer()->lockAlpha && protect.isChecked());
    app.run("actEditUndo");
    EXPECT_FALSE(app.paper().getCurLayer()->lockAlpha || protect.isChecked());
}

TEST_F(LayerWindow, NothingChangesWhileThePictureMayNotBeEdited) {
    makeLayers("ab");
    app.document().setKeyMoveMode(true);
    click(list, inRow(0, kOnEye));
    drag(list, inRow(0), inRow(1));
    click(bar);
    click(window.header(), window.header().modeBox().center());
    EXPECT_EQ(layers(), "ab");
    EXPECT_EQ(bar.knobPos(), 100);
    EXPECT_FALSE(app.paper().canUndo());
}

TEST_F(LayerWindow, AddsRenamesAndMergesLayers) {
    makeLayers("a");
    emit app.main().notifier().ticked();
    ASSERT_TRUE(chooseEntry(window.menus(), "新增乘法图层"));
    {
        const CExpectedDialog properties([](QWidget& dialog) {
            // Shown and active first, so that focusWidget() has a field to give the keys to. The
            // typing replaces the name offered, hence "ink" alone in the result.
            showAndActivate(dialog);
            QTest::keyClicks(dialog.focusWidget(), "ink");
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        });
        doubleClick(list, inRow(1));
    }
    EXPECT_EQ(layers(), "aink");
    emit app.main().notifier().ticked();
    ASSERT_TRUE(chooseEntry(window.menus(), "向下合并"));
    EXPECT_EQ(layers(), "a");
    EXPECT_FALSE(list.hitTest({kOnName, CRowList::kRowHeight}));
    EXPECT_TRUE(replaysAlike(app.paper()));
}

TEST_F(LayerWindow, ScrollsByWheelAndWhileARowIsDraggedPastTheEnd) {
    makeLayers("abcdefghij");
    const QScrollBar& scroll = list.scrollBar();
    // Ten rows of 35 pixels, less what the list shows at once. Two wheel notches move two rows, 70
    // pixels; twenty more stop at this limit.
    const int limit = 350 - list.height();
    wheel(list, {50, 50}, -2);
    EXPECT_EQ(scroll.value(), 70);
    wheel(list, {50, 50}, -20);
    EXPECT_EQ(scroll.value(), limit);
    EXPECT_EQ(list.hitTest({50, list.height() - 1})->index, 0);

    press(list, inRow(0));
    // Held 5 pixels above the list, the pointer sends no more moves, so the list must go on
    // scrolling by itself while qWaitFor runs the event loop. The release out there moves no
    // layer.
    moveTo(list, {kOnName, -5});
    EXPECT_TRUE(QTest::qWaitFor([&] { return scroll.value() <= limit - 20; }));
    release(list, {kOnName, -5});
    EXPECT_EQ(layers(), "abcdefghij");

    app.newPicture();
    EXPECT_FALSE(scroll.isEnabled());
    EXPECT_EQ(scroll.value(), 0);
}

TEST_F(LayerWindow, OnlyANameThatIsCutShortGetsAHint) {
    makeLayers("ab");
    const std::string name = "a name that is far too long for its row";
    app.paper().renameLayer(1, name);
    const auto restOn = [&](QPoint point) {
        moveTo(list, point);
        // Sent by hand instead of waiting for Qt's tooltip delay. QToolTip::text() is empty while
        // no hint shows.
        QHelpEvent rest(QEvent::ToolTip, point, list.mapToGlobal(point));
        QApplication::sendEvent(&list, &rest);
        return QToolTip::text().toStdString();
    };
    EXPECT_EQ(restOn(inRow(1, kBesideEye)), "");
    EXPECT_EQ(restOn(inRow(0)), "");
    EXPECT_EQ(restOn(inRow(1)), name + "\n100% 一般");
}

TEST_F(LayerWindow, ShowsTheMemoryOfTheActivePicture) {
    app.paper().fillEllipseArea(0, {0, 0}, {150, 150}, {});
    emit app.main().notifier().refreshDue();
    EXPECT_EQ(window.caption(), QString("图层 (使用内存 %1KB)").arg(app.paper().getMemorySize().total >> 10));
    EXPECT_EQ(window.tabText(), "图层");

    // The answer is queued before the command that asks for it. The last click has no check after
    // it: it has just to work on a list without a picture.
    app.boxes.answers = {eAnswer::No};
    app.run("actFileClose");
    EXPECT_EQ(window.statusLine().text(), "图层: 0KB, 还原: 0KB");
    EXPECT_FALSE(bar.isEnabled());
    click(list, {kOnName, 10});
}

} // namespace
} // namespace pictarelle
