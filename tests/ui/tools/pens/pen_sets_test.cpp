/*
 * Checks the sets of methods and shapes that the pen panels carry, from the built-in ones to sets
 * that are edited, saved, loaded, converted and found again after a restart. A click in a list
 * sets the current pen, and the panels' menus act on the set; the result is read from the pen, the
 * list or the painted picture. Paths and answers go into boxes before the menu entry that asks for
 * them, in the order of asking. After restart() the windows are fetched again through panel() or
 * setWindow().
 */
#include "engine/io/image_file.h"
#include "engine/io/settings_store.h"
#include "support/rasters.h"
#include "support/temp_folder.h"
#include "ui/sets/list/file_editor.h"
#include "ui/sets/list/list_view_frame.h"
#include "ui/support/hosting.h"
#include "ui/tools/pens/pen_rig.h"

#include <QLineEdit>
#include <QMenu>
#include <QWindow>

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using enum eToolWindow;
using testing::ElementsAre;

struct PenSets : CPenRig {
    // Brings the panel to the front and gives false when the entry cannot be chosen, which several
    // tests use to show that it is not offered.
    bool chooseIn(eToolWindow id, const QString& caption) { return chooseEntry(panel(id).menus(), caption); }
    int currentMethod() const { return workspace().sets().methods.curIndex(); }

    CTempFolder folder;
};

TEST_F(PenSets, AFirstStartHasTheBuiltInSetsInsideTheirPanels) {
    TItemListWin& shapes = setWindow(PenShapeSet);
    // The shape list has one cell ahead of its seven shapes, so cell 3 below is shape 2.
    EXPECT_EQ(shapes.itemCount(), 1 + 7);
    clickItem(shapes, 3);
    EXPECT_EQ(pen().shape().params(), getDefaultShapeParams(2));

    TItemListWin& list = setWindow(PenMethodSet);
    EXPECT_EQ(list.itemCount(), 9);
    EXPECT_TRUE(list.isChildMode() && shapes.isChildMode());
    EXPECT_EQ(list.window(), main().toolWindow(Pen)->window());
    EXPECT_FALSE(chooseIn(PenMethod, "笔刷集被覆盖保存"));

    fillBox({0, 0, 100, 80});
    clickItem(list, kEraserMethod);
    EXPECT_EQ(list.hintForItem(kEraserMethod), "橡皮擦");
    EXPECT_EQ(shapes.currentIndex(), 0);
    paintRow(40);
    // Red has little green in it, so a high green value means that the red is gone along the row,
    // while y 5 lies outside the stroke.
    EXPECT_GT(greenOf(colourAt({50, 40})), 240);
    EXPECT_EQ(colourAt({50, 5}), kRed);
}

TEST_F(PenSets, AnAppendedMethodPaintsTheSameWhenItIsLoadedAgain) {
    clickItem(setWindow(PenMethodSet), kAirbrushMethod);
    clickOn(panel(PenMethod), {96, 74});
    clickOn(panel(PenShape), {100, 143});
    paintRow(40);
    const SPictureSnapshot painted = snapshotOf(paper());
    chooseIn(PenMethod, "添加");

    // Loading asks about the change first.
    boxes.answers = {eAnswer::Yes};
    // Two paths are needed: first where to save the changed set, then which file to open. Being
    // the same, they make the load read what was just saved.
    boxes.files = {folder.file("mine.pmt"), folder.file("mine.pmt")};
    chooseIn(PenMethod, "打开笔刷集");
    EXPECT_THAT(boxes.takeTexts(), ElementsAre("要储存目前的笔刷集吗？"));
    EXPECT_FLOAT_EQ(pen().opacity(), 0.1F);

    profile().brushFile = folder.file("mine.pmt");
    restart();
    newPicture({100, 80}).showMaximized();
    EXPECT_EQ(currentMethod(), kAirbrushMethod);
    // The nine built-in methods have indexes 0 to 8, so the appended one is 9.
    clickItem(setWindow(PenMethodSet), 9);
    paintRow(40);
    EXPECT_TRUE(samePicture(paper(), painted));
}

TEST_F(PenSets, RenamingAndIconsChangeTheSet) {
    TItemListWin& list = setWindow(PenMethodSet);
    {
        const CExpectedDialog user([](QWidget& dialog) {
            dialog.findChildren<QLineEdit*>().last()->setText("细线");
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        clickOn(panel(PenMethod), {100, 16}, kRight);
    }
    EXPECT_EQ(pen().methodName() + list.model().itemName(0), "细线细线");
    EXPECT_TRUE(list.model().isChanged());

    // Clears the changed state that the renaming left, so that the next checks speak for the icon
    // alone.
    list.model().setFileState({});
    boxes.files = {folder.write("bad.png", {})};
    chooseIn(PenMethod, "读入图示");
    EXPECT_EQ(boxes.takeTexts().size(), 1);
    EXPECT_FALSE(chooseIn(PenMethod, "删除图示") || list.model().isChanged());

    ASSERT_TRUE(pngSaveImage(folder.file("icon.png"), filledRaster({300, 200}, 0xFF00C000), 72, eAlpha::Drop));
    boxes.files = {folder.file("icon.png")};
    chooseIn(PenMethod, "读入图示");
    EXPECT_TRUE(list.model().isChanged());
    EXPECT_EQ(list.grab(list.cells().cellRect(0)).toImage().pixel(16, 16), 0xFF00C000);
    EXPECT_TRUE(chooseIn(PenMethod, "删除图示"));
    EXPECT_FALSE(workspace().sets().methods.getCur()->hasIcon());
}

TEST_F(PenSets, ShortcutsAreMadeInTheMethodWindowAndOutlastTheProgram) {
    for (const Qt::Key key : {Qt::Key_E, Qt::Key_G, Qt::Key_R, Qt::Key_R}) hitKey(key);
    EXPECT_EQ(currentMethod(), 6);
    hitKey(Qt::Key_D, Qt::AltModifier);
    // Alt+S goes to the method window and gives S to method 6. Alt+D above did not go there and
    // made no shortcut, so D chooses method 2 after the restart and not 6.
    QTest::keyClick(panel(PenMethod).window()->windowHandle(), Qt::Key_S, Qt::AltModifier);

    restart();
    newPicture();
    hitKey(Qt::Key_S);
    EXPECT_EQ(currentMethod(), 6);
    hitKey(Qt::Key_D);
    EXPECT_EQ(currentMethod(), 2);
}

TEST_F(PenSets, APanelMakesRoomForItsSetAndWearsItsMenus) {
    TPenPanel& host = panel(PenShape);
    TItemListWin& list = setWindow(PenShapeSet);
    EXPECT_EQ(host.origin().y(), 2 * 34 + 2);
    // Rows are 34 pixels high with 2 pixels more below them, so two rows give 70. Pulling the edge
    // down by 21, less than a whole row, still makes it three rows, 104.
    dragOn(host, {50, 3}, {50, 3 + 21});
    EXPECT_EQ(host.origin().y(), 3 * 34 + 2);
    chooseIn(PenShape, "大尺寸");
    EXPECT_EQ(host.origin().y(), 3 * 50 + 2);
    EXPECT_TRUE(host.rect().contains(list.geometry()));
    EXPECT_GE(host.height(), host.origin().y() + 173);

    run("actShowPenShpList");
    EXPECT_EQ(host.origin().y(), -7);
    EXPECT_FALSE(findEntry(host.menus(), "添加"));
    run("actShowPenShpList");
    EXPECT_TRUE(findEntry(host.menus(), "添加"));

    const QSize inside = setWindow(PenMethodSet).size();
    chooseIn(PenMethod, "子窗口化");
    EXPECT_EQ(panel(PenMethod).origin().y(), -7);
    EXPECT_EQ(show<TItemListWin>(PenMethodSet).size(), inside);
    saveShot(*main().toolWindow(PenMethodSet)->window(), "method_set");

    restart();
    EXPECT_EQ(panel(PenShape).origin().y(), 3 * 50 + 2);
    EXPECT_FALSE(setWindow(PenMethodSet).isChildMode());
    EXPECT_EQ(setWindow(PenMethodSet).size(), inside);
}

TEST_F(PenSets, AFloatingPanelIsAsHighAsItsSetNeedsAlsoAfterARestart) {
    floatAlone(panel(PenMethod));
    // Two rows of the set put the panel's origin at 70, and without the set it is at -7. The
    // difference of 77 is what the height loses below, from 274 to 197.
    EXPECT_EQ(panel(PenMethod).size(), QSize(186, 274));
    EXPECT_EQ(setWindow(PenMethodSet).cells().grid().columns, 4);
    hitKey(Qt::Key_G);
    for (int step = 0; step < 4; ++step) hitKey(Qt::Key_R);
    // Nine methods in four columns need three rows, one more than show. The keys have moved the
    // choice into the last one, so the list scrolls by a row.
    EXPECT_EQ(setWindow(PenMethodSet).cells().grid().topRow, 1);
    saveShot(*panel(PenMethod).window(), "method_floating");

    run("actShowPenMtdList");
    restart();
    EXPECT_EQ(panel(PenMethod).size(), QSize(186, 197));
    run("actShowPenMtdList");
    EXPECT_EQ(panel(PenMethod).size(), QSize(186, 274));
}

TEST_F(PenSets, TheWheelScrollsASetInsideItsPanelDockedOrFloatingButNotFromTheRestOfThePanel) {
    for (const auto& [id, hostId] : {std::pair(PenMethodSet, PenMethod), {PenShapeSet, PenShape}}) {
        TPenPanel& host = panel(hostId);
        for (const bool floating : {false, true}) {
            if (floating) floatAlone(host);
            TItemListWin& list = setWindow(id);
            ASSERT_TRUE(list.isChildMode());
            // With one visible row the set has more rows than it shows, so the wheel has something
            // to move.
            list.setGrid(list.cells().grid().columns, 1);
            const int& topRow = list.cells().grid().topRow;
            wheelOver(list.cells(), {10, 10}, -1);
            EXPECT_EQ(topRow, 1);
            // These turn the wheel the way that leads back to row 0, so a topRow still at 1 shows
            // that the set did not get them.
            wheelOver(host, host.origin() + QPoint(100, 60), 1);
            wheelOver(host, host.origin() + QPoint(20, 140), 1);
            EXPECT_EQ(topRow, 1);
            wheelOver(list.cells(), {10, 10}, 1);
            EXPECT_EQ(topRow, 0) << floating;
        }
    }

    // Outside pen-method mode the sets take no input.
    pen().togglePenMode();
    const TItemListWin& list = setWindow(PenMethodSet);
    wheelOver(list.cells(), {10, 10}, -1);
    EXPECT_EQ(list.cells().grid().topRow, 0);
}

TEST_F(PenSets, TheFileEditorsOpenOnceTheirSetHasAFile) {
    struct SCase {
        eToolWindow host;
        QString setName;
        const char* file;
    };
    for (const auto& [host, setName, file] : {SCase{PenMethod, "笔刷集", "a.pmt"}, {PenShape, "笔尖设置", "a.psh"}}) {
        // No handler is set up for this first try: without a file the entry must open nothing.
        chooseIn(host, "编辑" + setName);
        boxes.files = {folder.file(file)};
        chooseIn(host, setName + "被另存为");
        const CExpectedDialog user([host = host](QWidget& widget) {
            auto& editor = dynamic_cast<TToolFileEdit&>(widget);
            // The shape editor counts 7, without the extra cell that the list window shows first.
            EXPECT_EQ(editor.leftFrame().findChild<CToolListView*>()->model().count(), host == PenMethod ? 9 : 7);
            saveShot(editor, host == PenMethod ? "method_editor" : "shape_editor");
            editor.close();
        });
        chooseIn(host, "编辑" + setName);
    }
}

TEST_F(PenSets, ASettingsFileOfAnOlderEditionConvertsToASet) {
    {
        CSettingsFiles older;
        writePenSettingRecord(older, "Software\\Meridanstudios\\Pictarelle3 Lumo\\penSetting\\eraser3", {.width = 7});
    }
    EXPECT_FALSE(chooseIn(PenMethod, "从pT2") || chooseIn(PenMethod, "从pT3 笔刷"));
    // Again one path to write and the same one to open. The record's width of 7 comes out as a
    // size value of 700, in hundredths.
    boxes.files = {folder.file("old.pmt"), folder.file("old.pmt")};
    EXPECT_TRUE(chooseIn(PenMethod, "从pT3 Lumo"));
    chooseIn(PenMethod, "打开笔刷集");
    EXPECT_EQ(std::pair(pen().methodName(), pen().getSizeValue()), std::pair(std::string("橡皮擦3"), 700));
    EXPECT_FALSE(chooseIn(PenMethod, "删除("));
}

} // namespace
} // namespace pictarelle
