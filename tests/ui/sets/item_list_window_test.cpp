/*
 * Tests what a list window does by itself: sizing in whole cells, selecting, scrolling and marking
 * its set as changed. TPlainListWin supplies the least a subclass must, with fixed results for the
 * item actions, and fills its private set with the built-in items. The fixture floats that window,
 * so sizes follow from the cells alone.
 */
#include "engine/workspace/sets/list_set_model.h"
#include "ui/sets/windows/item_list_window.h"
#include "ui/support/hosting.h"
#include "ui/support/test_program.h"

#include <QAction>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

// The nine built-in pen methods, in a window that adds nothing to its base.
class TPlainListWin : public TItemListWin {
public:
    explicit TPlainListWin(IFrame& frame)
        : TItemListWin(frame, eToolWindow::PenMethodSet,
                       std::make_unique<CPenMethodSetModel>(frame.workspace(), eSetScope::Private), "列表") {
        model().addDefaults();
        // Tells the window about the items just added.
        model().notify();
    }

    void drawItemPicture(QPainter& painter, const QRect& rect, int index) const override {
        // Steps of 40 degrees give the nine items nine different hues.
        painter.fillRect(rect.adjusted(4, 4, -4, -4), QColor::fromHsv(index * 40 % 360, 200, 200));
    }
    void placeDefault() override {}

private:
    // The results differ on purpose: append reports success and save does not, so a test can see
    // which of them marks the set.
    bool doItemSave() override { return false; }
    bool doItemAppend() override { return true; }
    bool doItemDuplicate() override { return false; }
    bool doItemDelete() override { return false; }
    void doFileEdit() override {}
};

class ItemListWindow : public testing::Test {
protected:
    ItemListWindow() { floatAlone(window); }

    // The scroll bar's width depends on the platform's style, so it is added here and not written
    // into the expected numbers.
    static QSize client(int listWidth, int height) { return {listWidth + scrollBarWidth(), height}; }

    CTestProgram app;
    // The main window owns it.
    TPlainListWin& window = *new TPlainListWin(app.main());
    CCellGrid& cells = window.cells();
};

TEST_F(ItemListWindow, TheWindowIsAlwaysAWholeNumberOfCells) {
    EXPECT_EQ(window.size(), client(4 * 34 + 1, 2 * 34 + 1));
    window.action(eItemAction::ActViewUnitL)->trigger();
    EXPECT_EQ(window.size(), client(4 * 50 + 1, 2 * 50 + 1));
    // From 201 x 101 this asks for 171 x 171, which holds three cells of 50 each way.
    dragCorner(window, {-30, 70});
    EXPECT_EQ(window.size(), client(3 * 50 + 1, 3 * 50 + 1));
    window.action(eItemAction::ActViewUnitS)->trigger();
    EXPECT_EQ(window.size(), client(3 * 26 + 1, 3 * 26 + 1));
    EXPECT_EQ(cells.size(), window.size());
}

TEST_F(ItemListWindow, AnyButtonSelectsUnlessTheGridIsGreyed) {
    ASSERT_TRUE(window.selectIndex(8));
    // Item 8 is in the third row of four columns, and two rows are visible.
    EXPECT_EQ(cells.grid().topRow, 1);
    // Column 1 of the first visible row, with one row scrolled away, is item 1 * 4 + 1 = 5. The
    // next click would be item 9, which does not exist, so 5 stays selected.
    click(cells, {40, 10}, {Qt::RightButton});
    click(cells, {40, 50});
    EXPECT_EQ(window.currentIndex(), 5);
    saveShot(*window.window(), "item-list");

    const QSignalSpy toggled(&window, &TToolWindow::captionDoubleClicked);
    cells.setGreyed(true);
    // On a greyed grid a double-click counts as one on the caption and selects nothing.
    doubleClick(cells, {10, 10});
    wheel(cells, {10, 10}, 1);
    EXPECT_EQ(window.currentIndex(), 5);
    EXPECT_EQ(cells.grid().topRow, 1);
    EXPECT_EQ(toggled.size(), 1);
}

TEST_F(ItemListWindow, OnlyAnActionThatDidItsWorkMarksTheSet) {
    EXPECT_EQ(window.action(eItemAction::ActFileLoad)->text(), "打开笔刷集(&O)...");
    EXPECT_EQ(window.action(eItemAction::ActItemDelete)->statusTip(), "删除笔刷");
    window.action(eItemAction::ActItemSave)->trigger();
    EXPECT_FALSE(window.model().isChanged());
    window.action(eItemAction::ActItemAppend)->trigger();
    EXPECT_TRUE(window.model().isChanged());
}

} // namespace
} // namespace pictarelle
