/*
 * Drives the main window's actions as a user would, by running them, pressing their keys or
 * clicking, and checks when they are enabled, what they do to the picture and whether undo brings
 * it back. Most tests start from a small picture with a red square on a white paper, and send the
 * program's tick by hand where the moment of an update matters. The later tests cover playback,
 * the caption, help and printing, where the result arrives while the event loop runs.
 */
#include "engine/document/paper.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/opening.h"
#include "engine/workspace/documents/playback.h"
#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/settings/app_profile.h"
#include "support/picture_snapshot.h"
#include "support/temp_folder.h"
#include "ui/canvas/draw_window.h"
#include "ui/controls/windows/tool_frame.h"
#include "ui/platform/printer.h"
#include "ui/support/printers.h"
#include "ui/support/test_program.h"

#include <QApplication>

#include <gmock/gmock.h>

#include <condition_variable>
#include <mutex>

namespace pictarelle {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Actions : public testing::Test {
protected:
    // Of the actions that concern a picture's content.
    QStringList enabledEdits() {
        // The lookahead leaves out names that start with actEditVis or actEditCopy: actEditUndo
        // and actVisFlipLR match, while actEditVisCanvasColor does not.
        const QRegularExpression editing("^act(Edit(?!Vis|Copy)|Vis|All|Layer|Create|Delete|Protect|Select|Filter)");
        // Brings the states up to date here, so the answer does not depend on when the last tick
        // came.
        m_program.main().actionList().update();
        QStringList names;
        for (const QAction* action : m_program.main().findChildren<QAction*>(editing, Qt::FindDirectChildrenOnly))
            if (action->isEnabled()) names << action->objectName();
        return names;
    }

    // A red square in the top left corner of an upper layer, and selected.
    TPaper& paintPicture() {
        // The picture is 40 by 20, so the square's corner at (0, 0) lands on a different pixel
        // under each flip or turn, and points such as (30, 0) show the white paper.
        TPaper& paper = m_program.newPicture({40, 20}).paper();
        m_program.workspace().colors().setForeground(kRed);
        m_program.run("actCreateLayerStd");
        paper.selectRect(1, eCombineMode::New, {0, 0}, {9, 9});
        m_program.run("actSelectImgFill");
        return paper;
    }

    // Reads the composite and not a layer, so hidden or masked pixels count as the user sees them.
    // Alpha is masked off to allow a plain comparison with kRed and kWhite.
    uint32_t shown(SPoint at) { return m_program.paper().compositeImage().getPixel(at.x, at.y) & kRgbMask; }

    QList<QAction*> actions() {
        return m_program.main().findChildren<QAction*>(QRegularExpression("^act"), Qt::FindDirectChildrenOnly);
    }
    // Sends the signal directly, which lets a test decide when the states are refreshed instead of
    // waiting for a timer.
    void tick() { emit m_program.main().notifier().ticked(); }

    static constexpr uint32_t kRed = 0xFF0000, kWhite = 0xFFFFFF;
    CTestProgram m_program;
};

TEST_F(Actions, NothingEditsWithoutAPictureOrDuringAStroke) {
    EXPECT_THAT(enabledEdits(), IsEmpty());
    for (const char* name : {"actFileNew", "actFileOpen", "actFileOpenEvent", "actWebHomePage", "actOpenHtmlHelp"})
        EXPECT_TRUE(m_program.action(name).isEnabled()) << name;
    EXPECT_FALSE(m_program.main().runAction("actViewZoomIn"));

    paintPicture();
    QWidget& surface = m_program.window().surface();
    // The press without a release keeps a stroke going while the states are read.
    press(surface, surface.rect().center());
    EXPECT_THAT(enabledEdits(), IsEmpty());
    release(surface, surface.rect().center());
    EXPECT_TRUE(enabledEdits().contains("actLayerGroupIn"));
}

TEST_F(Actions, EachHasACommand) {
    const auto actions =
        m_program.main().findChildren<QAction*>(QRegularExpression("^act"), Qt::FindDirectChildrenOnly);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(actions.isEmpty());
    for (const QAction* action : actions) {
        const std::string name = action->objectName().toStdString();
        EXPECT_TRUE(m_program.main().actionList().hasCommand(name)) << name;
    }
}

// The tick sets only the states that differ from those the actions show, whoever set those.
TEST_F(Actions, TheNextTickSetsRightAStateChangedElsewhere) {
    paintPicture();
    TToolWindow& layers = m_program.showToolWindow(eToolWindow::Layers);
    tick();
    // Both start out true, so finding them false at the end proves a change.
    ASSERT_TRUE(m_program.action("actShowLayerWindow").isChecked());
    ASSERT_TRUE(m_program.action("actSelectInvert").isEnabled());
    std::vector<std::pair<bool, bool>> states;
    for (QAction* action : actions()) {
        states.emplace_back(action->isEnabled(), action->isChecked());
        // Turns the state around behind the program's back. An action that is not checkable keeps
        // its unchecked state, so there is nothing to flip for it.
        action->setEnabled(!action->isEnabled());
        if (action->isCheckable()) action->setChecked(!action->isChecked());
    }
    tick();
    // States are matched by position, which relies on findChildren giving the actions in the same
    // order as before.
    for (int i = 0; const QAction* action : actions()) {
        EXPECT_EQ(std::pair(action->isEnabled(), action->isChecked()), states[i++])
            << action->objectName().toStdString();
    }

    // This half changes the program instead of the actions: the window is closed by its box and
    // the selection dropped, and the next tick has to carry both over.
    click(layers.floatingFrame(), layers.floatingFrame().closeBoxRect().center());
    m_program.paper().deselect();
    tick();
    EXPECT_FALSE(m_program.action("actShowLayerWindow").isChecked());
    EXPECT_FALSE(m_program.action("actSelectInvert").isEnabled());
}

TEST_F(Actions, ATickWithNothingChangedSetsNothing) {
    paintPicture();
    m_program.showToolWindow(eToolWindow::Layers);
    // Settles the states first, so that the ticks counted below have nothing left to do.
    tick();
    QObject listener;
    int changes = 0;
    // With the listener as context, the connections end when it is destroyed, and later changes
    // cannot reach the local counter.
    for (const QAction* action : actions()) QObject::connect(action, &QAction::changed, &listener, [&] { ++changes; });
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_EQ(changes, 0);
}

TEST_F(Actions, NoTwoShareAKey) {
    m_program.newPicture();
    QList<QKeySequence> keys;
    // Searches all descendants and not just those named act, since a shortcut clashes wherever its
    // action sits.
    for (const QAction* action : m_program.main().findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts()) {
            EXPECT_FALSE(keys.contains(key)) << key.toString().toStdString();
            keys << key;
        }
    }
    // Qt does not trigger an action whose key is ambiguous, so a key sent to the canvas that
    // reaches its setting shows the shortcut working in practice.
    QTest::keyClick(&m_program.window().surface(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(m_program.workspace().profile().eventWait);
    EXPECT_TRUE(m_program.action("actEventWait").isChecked());
}

TEST_F(Actions, AKeyWorksAsSoonAsItsActionCan) {
    TDrawWindow& window = m_program.newPicture();
    // The layer is added on the paper itself and the test sends no tick afterwards, so undo may
    // still have been shown as disabled when the key arrives.
    window.paper().newLayerAbove(eBlendMode::Normal);
    QTest::keyClick(&window.surface(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.paper().getLayerCount(), 1);
}

TEST_F(Actions, MoveOrChangeThePixelsAsTheirCaptionsSayAndCanBeUndone) {
    struct SCase {
        const char* action;
        SPoint at;
        uint32_t color;
    };
    paintPicture();
    // Without a selection the filters act on the whole layer. That is why actFilterFlipLR is
    // expected to move the corner to x = 39 and not to x = 9, the far side of the square.
    m_program.run("actSelectDelete");
    // Each case names a pixel and its colour after the action. A quarter turn makes the 40 by 20
    // picture 20 by 40, so the corner goes to (19, 0) with actAllRot90 and to (0, 39) with
    // actAllRot270. Where the upper layer is masked, hidden or deleted, the white below shows at
    // (0, 0).
    for (const SCase& expected : {SCase{"actVisFlipLR", {39, 0}, kRed},
                                  {"actVisFlipTB", {0, 19}, kRed},
                                  {"actVisRot180", {39, 19}, kRed},
                                  {"actVisNeg", {30, 0}, 0},
                                  {"actAllRot90", {19, 0}, kRed},
                                  {"actAllRot270", {0, 39}, kRed},
                                  {"actFilterFlipLR", {39, 0}, kRed},
                                  {"actFilterFlipTB", {0, 19}, kRed},
                                  {"actFilterNega", {0, 0}, 0x00FFFF},
                                  {"actLayerMaskClear", {0, 0}, kWhite},
                                  {"actLayerMaskNega", {0, 0}, kWhite},
                                  {"actLayerHideAll", {0, 0}, kWhite},
                                  {"actDeleteCurLayer", {0, 0}, kWhite},
                                  {"actLayerBindBelow", {0, 0}, kRed}}) {
        SCOPED_TRACE(expected.action);
        ASSERT_TRUE(m_program.run(expected.action));
        EXPECT_EQ(shown(expected.at), expected.color);
        // Undoing also restores the starting picture for the next case, so a failure here stops
        // the loop.
        ASSERT_TRUE(m_program.run("actEditUndo"));
        EXPECT_EQ(shown({0, 0}), kRed);
    }
}

TEST_F(Actions, EveryEditWithoutADialogLeavesOneStepToUndo) {
    TPaper& paper = paintPicture();
    m_program.run("actLayerDuplicate");
    m_program.run("actLayerGroupIn");
    m_program.run("actSelectDuplicate");
    paper.selectLayer(1);
    // Taken with layer 1 current, and the loop selects that layer again after each undo, so a
    // different current layer is not mistaken for a changed picture.
    const auto before = snapshotOf(paper);
    const QStringList skipped{"actEditUndo", "actEditUndoClear", "actEditCut", "actLayerPasteNew"};
    for (const QString& name : enabledEdits()) {
        const std::string action = name.toStdString();
        // A caption with "..." marks an action that opens a dialog, which would wait for input
        // here.
        if (skipped.contains(name) || m_program.action(action).text().contains("...")) continue;
        SCOPED_TRACE(action);
        ASSERT_TRUE(m_program.run(action));
        ASSERT_TRUE(m_program.run("actEditUndo"));
        paper.selectLayer(1);
        // Later edits are compared with the same snapshot, so the first one that is not fully
        // undone ends the test.
        ASSERT_TRUE(samePicture(snapshotOf(paper), before));
    }
    EXPECT_THAT(m_program.boxes.takeTexts(), IsEmpty());
}

TEST_F(Actions, TheHistoryIsClearedOnlyAfterYes) {
    paintPicture();
    // The first run gets No and must leave the history alone; the second gets Yes and must clear
    // it.
    m_program.boxes.answers = {eAnswer::No, eAnswer::Yes};
    m_program.run("actEditUndoClear");
    EXPECT_TRUE(m_program.action("actEditUndo").isEnabled());
    m_program.run("actEditUndoClear");
    EXPECT_FALSE(m_program.action("actEditUndo").isEnabled());
}

TEST_F(Actions, ThePaperCanBeHiddenOnlyWhileItIsWhite) {
    paintPicture();
    EXPECT_FALSE(m_program.action("actEditVisBGPattern").isEnabled());
    // The action is a toggle, and this first run hides the paper. While hidden, its colour cannot
    // be changed, but the background pattern can be switched.
    ASSERT_TRUE(m_program.run("actEditVisCanvasColor"));
    EXPECT_FALSE(m_program.action("actEditVisCanvasColor").isChecked());
    EXPECT_FALSE(m_program.action("actEditChgPaperColor").isEnabled());
    EXPECT_TRUE(m_program.action("actEditVisBGPattern").isEnabled());

    m_program.run("actEditVisCanvasColor");
    // Takes the red foreground set by paintPicture. A paper that is no longer white cannot be
    // hidden, which the last check confirms.
    ASSERT_TRUE(m_program.run("actEditChgPaperColor"));
    EXPECT_EQ(m_program.paper().state().paperColor, kRed);
    EXPECT_FALSE(m_program.action("actEditVisCanvasColor").isEnabled());
}

TEST_F(Actions, APlaybackRunsByItselfAndOnlyPauseResumeAndStopWorkMeanwhile) {
    const CTempFolder folder;
    paintPicture();
    // One name answers the save and the other the open. The save is given no extension and the
    // open asks for making.pe4, so the test also needs the save to add it.
    m_program.boxes.files = {folder.file("making"), folder.file("making.pe4")};
    m_program.run("actFileSaveEvent");
    m_program.run("actEventWait");
    m_program.run("actFileOpenEvent");
    const auto controls = [&] {
        std::vector<bool> enabled;
        for (const char* name : {"actEventPlayPause", "actEventPlayResume", "actEventPlayStop"})
            enabled.push_back(m_program.action(name).isEnabled());
        return enabled;
    };
    // The order is pause, resume, stop. Running gives pause and stop; paused gives resume alone;
    // after the end none of them is enabled.
    EXPECT_THAT(controls(), ElementsAre(true, false, true));
    EXPECT_THAT(enabledEdits(), IsEmpty());

    m_program.run("actEventPlayPause");
    const float progress = m_program.document().playback()->playProgress();
    // Lets the event loop run for a while, so a playback that ignored the pause would have moved
    // on.
    QTest::qWait(60);
    EXPECT_EQ(m_program.document().playback()->playProgress(), progress);
    EXPECT_THAT(controls(), ElementsAre(false, true, false));

    m_program.run("actEventPlayResume");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_program.document().playbackMode(); }));
    EXPECT_EQ(shown({0, 0}), kRed);
    EXPECT_THAT(controls(), ElementsAre(false, false, false));

    // The suffix is still in the caption after the playback has ended, and goes once another
    // action has run.
    EXPECT_TRUE(m_program.window().windowTitle().endsWith(" : 补充模式"));
    m_program.run("actViewZoomIn");
    EXPECT_EQ(m_program.window().windowTitle(), " \"making\"");
}

TEST_F(Actions, TheCaptionKeepsUpWithAPlaybackWhileAMenuOrABoxIsOpen) {
    // Thirty strokes, which take many seconds at the pace of the recording.
    const CTempFolder folder;
    QWidget& surface = m_program.newPicture({300, 200}).surface();
    for (int stroke = 0; stroke < 30; ++stroke) {
        press(surface, {10, 10 + stroke * 5});
        // The small wobble in y varies from point to point: in the first stroke x = 20, 30 and 40
        // give y = 12, 10 and 11. Rows are 5 apart, so the last one starts at 155, inside the
        // height of 200.
        for (int x = 20; x < 220; x += 10) moveTo(surface, {x, 10 + stroke * 5 + x % 3});
        release(surface, {220, 10 + stroke * 5});
    }
    m_program.boxes.files = {folder.file("making"), folder.file("making.pe4")};
    m_program.run("actFileSaveEvent");
    m_program.run("actEventWait");
    m_program.run("actFileOpenEvent");
    ASSERT_TRUE(m_program.document().playbackMode());

    // The caption that the playback gives next, which names the time it has taken: it cannot be the one shown before.
    const auto awaitNextCaption = [&] {
        const QString shown = m_program.window().windowTitle();
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_program.window().windowTitle() != shown; }, 10'000));
        EXPECT_THAT(m_program.window().windowTitle().toStdString(),
                    testing::ContainsRegex(" : 事件播放中 [0-9]+% \\([0-9]+ms\\)$"));
    };
    {
        // Set up before the action runs, because runAction does not return until the box is
        // closed. The callback therefore does its waiting while the box is open.
        const CExpectedDialog about([&](QWidget& box) {
            awaitNextCaption();
            box.close();
        });
        m_program.main().runAction("actAboutBox");
    }
    showAndActivate(m_program.main());
    QTest::keyClick(&m_program.main(), Qt::Key_N, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_TRUE(menu);
    awaitNextCaption();
    // The caption must have changed without closing the menu.
    EXPECT_EQ(QApplication::activePopupWidget(), menu);
    QTest::keyClick(menu, Qt::Key_Escape);
    // Still in playback, so the captions seen above came from a running one and not from its end.
    EXPECT_TRUE(m_program.document().playbackMode());
}

TEST_F(Actions, TheWindowTurnsWithItsPicture) {
    // The reference stays on the same widget, whose size is expected to go from width by height to
    // height by width.
    const QWidget& surface = m_program.newPicture({200, 100}).surface();
    const QSize before = surface.size();
    m_program.run("actAllRot90");
    EXPECT_EQ(surface.size(), before.transposed());
}

TEST_F(Actions, HelpWarnsWhenItsPageIsMissing) {
    // Shows that the page is found with the normal folder, so the warning below can be put down to
    // the changed one.
    EXPECT_TRUE(fileExistsOrWarn(m_program.workspace(),
                                 m_program.workspace().profile().system.programFolder + "/Pictarelle4.html"));
    m_program.workspace().profile().system.programFolder = "/nowhere";
    m_program.run("actOpenHtmlHelp");
    EXPECT_THAT(m_program.boxes.takeTexts(), ElementsAre("显示说明文件失败!\n   file = /nowhere/Pictarelle4.html"));
}

// The print system is asked again every few seconds.
constexpr int kAnswerWaitMs = 30'000;

TEST_F(Actions, PrintFollowsThePrintersAsTheyComeAndGo) {
    m_program.newPicture();
    const QAction& print = m_program.action("actPrintOut");
    setTestPrinter(true);
    showAndActivate(m_program.main());
    QTest::keyClick(&m_program.main(), Qt::Key_F, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_TRUE(menu);
    // The wait happens with the menu open, so the entry has to become enabled while the user is
    // looking at it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return print.isEnabled(); }, kAnswerWaitMs));
    QTest::keyClick(menu, Qt::Key_Escape);

    setTestPrinter(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !print.isEnabled(); }, kAnswerWaitMs));
}

// A print system that answers only once the test lets it, or after a good while.
class CHeldPrinters {
public:
    CHeldPrinters() {
        // The state is static and outlives the object, so values left by an earlier use are reset
        // before the question is replaced.
        held().asked = held().answered = false;
        held().let = false;
        replacePrinterQuestion(&answer);
    }
    ~CHeldPrinters() {
        // Releases the question and waits until it has been answered, so that it is not left
        // hanging when the test is over.
        let();
        EXPECT_TRUE(QTest::qWaitFor([] { return answered(); }));
    }

    static bool asked() { return held().asked; }
    static bool answered() { return held().answered; }
    static void let() {
        const std::lock_guard lock(held().mutex);
        held().let = true;
        held().changed.notify_all();
    }

private:
    struct SHeld {
        std::mutex mutex;
        std::condition_variable changed;
        std::atomic<bool> asked = false, answered = false;
        bool let = false;
    };
    // The question may still be waiting here once the program has ended.
    static SHeld& held() {
        static SHeld state;
        return state;
    }

    static bool answer() {
        SHeld& state = held();
        std::unique_lock lock(state.mutex);
        // Set under the lock, which wait_for then gives up so that let() can take it. The
        // predicate covers both a spurious wake-up and a release that came before the wait began.
        // After 60 seconds the answer is given anyway.
        state.asked = true;
        state.changed.wait_for(lock, std::chrono::seconds(60), [&] { return state.let; });
        state.answered = true;
        return true;
    }
};

// The main window goes while the print system has not answered yet.
TEST_F(Actions, TheEndDoesNotWaitForASlowPrintSystem) {
    const CHeldPrinters printers;
    m_program.newPicture();
    // Makes sure the question is under way before the program ends; otherwise the check below
    // would pass without testing anything.
    ASSERT_TRUE(QTest::qWaitFor([] { return CHeldPrinters::asked(); }));
    m_program.restart();
    // Had the restart waited for the print system, the question would have timed out and been
    // answered by now. The destructor of the printers releases it afterwards.
    EXPECT_FALSE(CHeldPrinters::answered());
}

} // namespace
} // namespace pictarelle
