/*
 * Drives the two-pane list editor with mouse and keys. PaletteEditor opens it from the palette
 * window's menu and runs each test's work while the dialog is up, with small numbers as colours so
 * that the order of items can be read off. NamedItems builds the editor directly around views that
 * count their drawing, for renaming, sorting, redrawing and views that cannot be edited. Prompts
 * are answered from lists filled beforehand in the test program, so these must be set before the
 * step that asks.
 */
#include "engine/paint/palette/palette_files.h"
#include "engine/workspace/painting/resource_sets.h"
#include "engine/workspace/sets/list_set_model.h"
#include "engine/workspace/sets/palette_set_model.h"
#include "engine/workspace/settings/app_profile.h"
#include "support/temp_folder.h"
#include "ui/sets/list/file_editor.h"
#include "ui/sets/list/list_view_frame.h"
#include "ui/sets/palette/palette_list_view.h"
#include "ui/sets/rename_dialog.h"
#include "ui/support/menus.h"
#include "ui/support/test_program.h"

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::ElementsAre;

QPoint itemIn(const CToolListView& view, int index) {
    return view.cellRect(index).center();
}

// Just after the gap that lies before the item.
QPoint gapIn(const CToolListView& view, int index) {
    return view.cellRect(index).topLeft() + QPoint(3, 3);
}

// The caption must be that of a button in this pane, as the result of the search is used directly.
QToolButton& buttonOf(TToolListViewFrame& pane, const QString& caption) {
    const auto buttons = pane.findChildren<QToolButton*>();
    return **std::ranges::find(buttons, caption, &QToolButton::text);
}

class PaletteEditor : public testing::Test {
protected:
    // Opens the editor from the palette window on a file of five colours. What is left unsaved is dropped.
    void edit(const std::function<void()>& work) {
        ASSERT_EQ(savePaletteFile(leftFile, CPalette({1, 2, 3, 4, 5})), eStatus::Ok);
        // The palette window's current file is the one that the editor opens in its left pane.
        app.workspace().profile().palFile = leftFile;
        // Must stand before the menu entry is chosen, since the work runs while that call has the
        // dialog open.
        const CExpectedDialog expected([&](QWidget& dialog) {
            editor = &dynamic_cast<TToolFileEdit&>(dialog);
            showAndActivate(dialog);
            work();
            // One No for each pane that may hold changes. This also replaces any answers that the
            // test left over.
            app.boxes.answers = {eAnswer::No, eAnswer::No};
            dialog.close();
        });
        ASSERT_TRUE(chooseEntry(app.main().toolWindow(eToolWindow::Palette)->menus(), "编辑调色盘"));
    }

    CToolListView& left() const { return editor->leftFrame().view(); }
    CToolListView& right() const { return editor->rightFrame().view(); }
    static std::vector<uint32_t> colorsOf(CToolListView& view) {
        const auto entries = static_cast<CPaletteListView&>(view).colors().palette().entries();
        return {entries.begin(), entries.end()};
    }
    void dragFromLeft(int index, QWidget& target, QPoint point) const {
        // The drag is played in the left view's coordinates, so the target point is converted by
        // way of the screen.
        drag(left(), itemIn(left(), index), left().mapFromGlobal(target.mapToGlobal(point)));
    }

    // Declared first because leftFile is made from it, and destroyed last, after the program that
    // uses its files.
    CTempFolder folder;
    const std::string leftFile = folder.file("left.ppl");
    CTestProgram app;
    // Set by edit() and of use only within the work passed to it.
    TToolFileEdit* editor = nullptr;
};

TEST_F(PaletteEditor, DraggingReordersItemsAndCopiesThemToTheOtherPane) {
    edit([&] {
        // The gap is counted before the item is taken out: 1, dropped before index 3, ends at
        // index 2.
        dragFromLeft(0, left(), gapIn(left(), 3));
        EXPECT_THAT(colorsOf(left()), ElementsAre(2, 3, 1, 4, 5));
        dragFromLeft(4, left(), gapIn(left(), 0));
        EXPECT_THAT(colorsOf(left()), ElementsAre(5, 2, 3, 1, 4));

        // A drop on free space appends, a drop on a gap inserts. The left pane keeps its items.
        dragFromLeft(1, right(), {100, 100});
        dragFromLeft(2, right(), gapIn(right(), 0));
        EXPECT_THAT(colorsOf(right()), ElementsAre(3, 2));
        EXPECT_TRUE(right().hasFocus());

        press(left(), itemIn(left(), 0));
        moveTo(left(), gapIn(left(), 3));
        EXPECT_FALSE(buttonOf(editor->rightFrame(), "删除").isEnabled());
        // Escape ends the drag but not the dialog, and the release that follows must not drop
        // anything.
        QTest::keyClick(&left(), Qt::Key_Escape);
        moveTo(left(), gapIn(left(), 4));
        release(left(), gapIn(left(), 4));
        EXPECT_THAT(colorsOf(left()), ElementsAre(5, 2, 3, 1, 4));
        EXPECT_TRUE(editor->isVisible());
    });
    // The program's own palette keeps its 256 entries, whatever the editor did to the file's
    // colours.
    EXPECT_EQ(app.workspace().sets().palette.count(), 256);
}

TEST_F(PaletteEditor, ButtonsActOnTheCurrentItemAndTakeDrops) {
    edit([&] {
        TToolListViewFrame& pane = editor->leftFrame();
        // At first the first item is current, so it cannot move forward, and with nothing changed
        // there is nothing to save.
        EXPECT_FALSE(buttonOf(pane, "向前移动").isEnabled());
        EXPECT_FALSE(buttonOf(pane, "覆盖 调色盘文件").isEnabled());
        click(buttonOf(pane, "往后移动"));
        click(buttonOf(pane, "复制"));
        EXPECT_THAT(colorsOf(left()), ElementsAre(2, 1, 3, 4, 5, 1));

        // A drop on the copy button puts the copy beside its original, whereas the click above put
        // it at the end. Dropping a left item on the right pane's delete button does nothing; on
        // its copy button it adds the item there.
        dragFromLeft(2, buttonOf(pane, "复制"), {5, 5});
        dragFromLeft(0, buttonOf(pane, "删除"), {5, 5});
        dragFromLeft(3, buttonOf(editor->rightFrame(), "删除"), {5, 5});
        dragFromLeft(3, buttonOf(editor->rightFrame(), "复制"), {5, 5});
        EXPECT_THAT(colorsOf(left()), ElementsAre(1, 3, 3, 4, 5, 1));
        EXPECT_THAT(colorsOf(right()), ElementsAre(4));

        EXPECT_TRUE(chooseEntry({&pane.headerMenu()}, "以BGR顺序排列"));
        EXPECT_EQ(pane.findChild<QLabel*>()->text(), "left.ppl *");
        click(buttonOf(pane, "覆盖 调色盘文件"));
        EXPECT_EQ(pane.findChild<QLabel*>()->text(), "left.ppl");
    });
    EXPECT_EQ(loadPaletteFile(leftFile, {}).palette, CPalette({1, 1, 3, 3, 4, 5}));
}

TEST_F(PaletteEditor, ClicksWithKeysHeldEditAndTheLeftPaneIsAskedAboutFirst) {
    edit([&] {
        // Makes the 5 current. Shift then puts it in place of the 1, and Shift with Ctrl inserts
        // it before the 3, which gives 5 2 5 3 4 5. The last two clicks on the left leave a 5
        // where the 4 was.
        click(left(), itemIn(left(), 4));
        click(left(), itemIn(left(), 0), {.modifiers = Qt::ShiftModifier});
        click(left(), itemIn(left(), 2), {.modifiers = Qt::ShiftModifier | Qt::ControlModifier});
        click(left(), itemIn(left(), 4), {.modifiers = Qt::ControlModifier});
        click(left(), {100, 100});
        click(right(), {100, 100});
        EXPECT_THAT(colorsOf(left()), ElementsAre(5, 2, 5, 3, 5, 5));
        EXPECT_EQ(right().model().count(), 0);
        moveTo(left(), itemIn(left(), 1));
        // Colour 2 reads as blue 2, so blue is the lowest byte.
        EXPECT_EQ(left().toolTip(), "R 000, G 000, B 002");

        dragFromLeft(1, right(), {100, 100});
        // The button asks about the left pane, and Cancel stops there. Escape asks about it again,
        // gets No, and goes on to the right pane, where Cancel keeps the editor open. That makes
        // three questions.
        app.boxes.answers = {eAnswer::Cancel, eAnswer::No, eAnswer::Cancel};
        click(*editor->findChild<QPushButton*>());
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_THAT(app.boxes.takeTexts(),
                    ElementsAre("\"left.ppl\" 已变更。\n要储存吗？", "\"left.ppl\" 已变更。\n要储存吗？",
                                "\"(未定义)\" 已变更。\n要储存吗？"));
    });
}

TEST_F(PaletteEditor, KeysAndADragNearTheEdgeScroll) {
    edit([&] {
        app.boxes.files = {folder.file("right.ppl")};
        ASSERT_EQ(savePaletteFile(app.boxes.files[0], makeDefaultPalette()), eStatus::Ok);
        ASSERT_TRUE(chooseEntry({&editor->rightFrame().headerMenu()}, "打开调色盘文件"));
        // A reference, so that the scroll position below is the current one.
        const SItemGrid& grid = right().grid();
        const auto after = [&](Qt::Key key) {
            QTest::keyClick(&right(), key);
            EXPECT_TRUE(right().rect().contains(right().cellRect(right().model().curIndex())));
            return right().model().curIndex();
        };
        EXPECT_EQ(after(Qt::Key_End), 255);
        EXPECT_EQ(after(Qt::Key_Down), 255);
        // Up moves by a whole row. In the first row it stays put, as the step from 1 shows further
        // down.
        EXPECT_EQ(after(Qt::Key_Up), 255 - grid.columns);
        EXPECT_EQ(after(Qt::Key_Home), 0);
        EXPECT_EQ(after(Qt::Key_Right), 1);
        EXPECT_EQ(after(Qt::Key_Up), 1);

        press(right(), itemIn(right(), 1));
        moveTo(right(), {60, 100});
        saveShot(*editor, "editor-palette");
        moveTo(right(), {60, right().height() - 3});
        // The mouse rests near the lower edge here, so the scrolling has to go on without further
        // moves.
        EXPECT_TRUE(QTest::qWaitFor([&] { return grid.topRow > 2; }));
        release(right(), {60, right().height() - 3});
        // The dropped item stays current, and it now lies beyond what the first page could show.
        EXPECT_GT(right().model().curIndex(), grid.columns * grid.rows);
    });
}

// Counts the pictures that it is asked for.
class CCountingView : public CToolListView {
public:
    explicit CCountingView(IFrame& frame)
        : CToolListView(frame, std::make_unique<CPenMethodSetModel>(frame.workspace(), eSetScope::Private)) {
        model().addDefaults();
        model().notify();
    }

    // Mutable because the drawing method that counts is const.
    mutable int drawn = 0;

private:
    void drawItemImage(QPainter& painter, const QRect& rect, int) const override {
        painter.fillRect(rect, Qt::darkCyan);
        ++drawn;
    }
};

class NamedItems : public testing::Test {
protected:
    NamedItems() { showAndActivate(editor); }

    CTestProgram app;
    // The editor owns both views, so the reference below lasts as long as it does. It stands after
    // the program because the views need the main window.
    TToolFileEdit editor{nullptr, std::make_unique<CCountingView>(app.main()),
                         std::make_unique<CCountingView>(app.main())};
    CCountingView& view = static_cast<CCountingView&>(editor.leftFrame().view());
};

TEST_F(NamedItems, ADoubleClickRenamesAndTheListSortsByName) {
    ASSERT_TRUE(chooseEntry({&editor.leftFrame().headerMenu()}, "列表(标准)"));
    ASSERT_TRUE(chooseEntry({&editor.rightFrame().headerMenu()}, "文字"));
    EXPECT_EQ(view.grid().columns, 1);
    {
        const CExpectedDialog expected([](QWidget& dialog) {
            saveShot(dialog, "rename");
            QTest::keyClicks(dialog.focusWidget(), "0|" + QString(120, u'a'));
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        doubleClick(view, itemIn(view, 2));
    }
    // Of the 122 characters typed, the first 100 are kept: "0|" and 98 letters.
    const std::string name = "0|" + std::string(98, 'a');
    EXPECT_EQ(view.model().itemName(2), name);
    ASSERT_TRUE(chooseEntry({&editor.leftFrame().headerMenu()}, "以名称排列(升序)"));
    EXPECT_EQ(view.model().itemName(0), name);

    // The rename dialog had taken the focus, so the editor is activated again before the drag.
    showAndActivate(editor);
    press(view, itemIn(view, 0));
    moveTo(view, gapIn(view, 3));
    saveShot(editor, "editor-lists");
    release(view, gapIn(view, 3));
    EXPECT_EQ(view.model().itemName(2), name);
}

TEST_F(NamedItems, TheRenameDialogOpensInTheMiddleOfTheScreenWhereverItsOwnerIs) {
    // Far from the middle of the screen, so a dialog centred on its owner would be noticed.
    editor.move(0, 0);
    QRect placed;
    {
        const CExpectedDialog expected([&](QWidget& dialog) {
            placed = dialog.frameGeometry();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        doubleClick(view, itemIn(view, 2));
    }
    const QRect screen = editor.screen()->availableGeometry();
    EXPECT_LE((placed.center() - screen.center()).manhattanLength(), 2) << placed.x() << "," << placed.y();
}

TEST_F(NamedItems, PicturesAreDrawnAgainOnlyAfterAnEdit) {
    view.grab();
    // The first grab has drawn the visible pictures, so from here only repeats are counted.
    view.drawn = 0;
    click(view, itemIn(view, 1));
    view.grab();
    EXPECT_LE(view.drawn, 1);
    view.model().deleteItem(0);
    view.grab();
    EXPECT_GT(view.drawn, 3);
    saveShot(editor, "editor-icons");
}

TEST_F(NamedItems, AViewThatIsNotEditableOnlySelects) {
    // The clicks, the double click and the drag below would each edit or rename otherwise. The
    // press that begins the drag still selects item 3.
    view.setEditable(false);
    click(view, itemIn(view, 2), {.modifiers = Qt::ControlModifier});
    doubleClick(view, itemIn(view, 1));
    drag(view, itemIn(view, 3), gapIn(view, 0));
    click(view, {100, view.height() - 5});
    EXPECT_EQ(view.model().curIndex(), 3);
    EXPECT_FALSE(view.model().isChanged());
}

TEST_F(NamedItems, WithoutCancelOnlyOkEndsTheRenameDialog) {
    const CExpectedDialog expected([](QWidget& dialog) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.close();
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    // Neither Escape nor closing ends the dialog, and Return gives back the name as it was
    // offered.
    EXPECT_EQ(askRename(app.main(), app.main(), "旧", {.canCancel = false}), "旧");
}

} // namespace
} // namespace pictarelle
