/*
 * Tests how a window with a grid of cells above an option panel shares its height between them,
 * floating and docked, and what it keeps from run to run. The constructor brings the window to the
 * standard layout. Tests then drag the border or the splitter and compare the grid's shape with
 * the window's size, where n cells of pitch p take n * p + 1 pixels. Window and grid are asked for
 * again on each use, since restart() begins a new run.
 */
#include "engine/workspace/settings/app_profile.h"
#include "ui/sets/windows/option_panel.h"
#include "ui/sets/windows/set_grid_window.h"
#include "ui/support/hosting.h"
#include "ui/support/menus.h"
#include "ui/support/test_program.h"

#include <QMenu>
#include <QScreen>

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

// The standard grid is 5 x 2 cells that are 32 pixels apart, and the panel is 150 high.
class SetGridWindow : public testing::Test {
protected:
    SetGridWindow() {
        floatAlone(window());
        window().placeDefault();
        // Floated once more after the default placing, so that the drag below acts on a window
        // standing alone.
        floatAlone(window());
        dragCorner(window(), {-200, 0});
    }

    TSetGridWindow& window() { return app.show<TSetGridWindow>(eToolWindow::Tone); }
    const SItemGrid& grid() { return window().cells().grid(); }
    QSize shape() { return {grid().columns, grid().rows}; }
    static QSize client(int listWidth, int height) { return {listWidth + scrollBarWidth() + 1, height}; }
    void dragSplitter(int distance) {
        // The grip is found from the current height of the cells, so an earlier resize has to be
        // finished first.
        awaitWindowManager();
        const QPoint grip(50, window().cells().height());
        drag(window(), grip, grip + QPoint(0, distance));
        awaitWindowManager();
    }

    CTestProgram app;
};

TEST_F(SetGridWindow, TheBorderSizesThePanelAndTheSplitterTheRows) {
    EXPECT_EQ(window().size(), client(161, 65 + 150));
    dragCorner(window(), {40, 300});
    EXPECT_EQ(shape(), QSize(6, 2));
    // The 40 pixels buy one column of 32. The height goes to the panel alone, which stops growing
    // at 252; the next drag shows 118 as its least.
    EXPECT_EQ(window().size(), client(193, 65 + 252));
    dragCorner(window(), {0, -300});
    EXPECT_EQ(window().size(), client(193, 65 + 118));

    // 12 pixels are under half a row and change nothing; 55 round to two rows. The panel keeps its
    // height and the window grows.
    dragSplitter(12);
    EXPECT_EQ(shape(), QSize(6, 2));
    dragSplitter(55);
    EXPECT_EQ(window().size(), client(193, 129 + 118));
    dragSplitter(-200);
    EXPECT_EQ(window().size(), client(193, 33 + 118));
}

TEST_F(SetGridWindow, WithoutThePanelTheBorderSnapsToRows) {
    ASSERT_TRUE(chooseEntry(window().menus(), "显示选项面板"));
    EXPECT_EQ(window().size(), client(161, 65));
    dragCorner(window(), {0, 14});
    EXPECT_EQ(shape(), QSize(5, 2));
    // Rows round to the nearest: 14 of 32 was too little, 18 is enough.
    dragCorner(window(), {0, 18});
    EXPECT_EQ(shape(), QSize(5, 3));
    ASSERT_TRUE(chooseEntry(window().menus(), "大尺寸"));
    // Cells 40 apart fit four times into the same width, while the number of rows is kept.
    EXPECT_EQ(shape(), QSize(4, 3));
    EXPECT_EQ(window().size(), client(161, 121));
}

TEST_F(SetGridWindow, InADockSiteTheRowsGiveWay) {
    const TToolFrame& site = dockAlone(window());
    const QSize siteSize = site.size();
    // Would be six rows more, but the site does not grow, and there is room for one.
    dragSplitter(200);
    EXPECT_EQ(shape(), QSize(5, 3));
    ASSERT_TRUE(chooseEntry(window().menus(), "大尺寸"));
    EXPECT_EQ(shape(), QSize(4, 2));
    ASSERT_TRUE(chooseEntry(window().menus(), "显示选项面板"));
    EXPECT_EQ(shape(), QSize(4, 5));
    ASSERT_TRUE(chooseEntry(window().menus(), "显示选项面板"));
    EXPECT_EQ(shape(), QSize(4, 2));
    EXPECT_EQ(site.size(), siteSize);
    EXPECT_TRUE(window().rect().contains(window().panel().geometry()));
}

TEST_F(SetGridWindow, TheLayoutLastsFromRunToRun) {
    ASSERT_TRUE(chooseEntry(window().menus(), "小尺寸"));
    dragSplitter(40);
    dragCorner(window(), {20, 30});
    const QRect bounds = window().window()->geometry();
    app.restart();
    EXPECT_EQ(shape(), QSize(9, 4));
    // Cells are 20 apart here: 9 * 20 + 1 and 4 * 20 + 1, with a panel of 150 + 30.
    EXPECT_EQ(window().size(), client(181, 81 + 180));
    EXPECT_EQ(window().window()->geometry(), bounds);
}

TEST_F(SetGridWindow, AGridTooLargeForTheScreenIsCutToItAndScrollsWhileTheSettingsKeepIt) {
    window().cells().applyLayout({38, 38}, 100, 100);
    app.restart();
    // Enough items to overflow even the grid that was cut to the screen.
    for (int i = 0; i < 1200; ++i) window().model().duplicateCurrent();
    const QRect area = window().window()->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(window().window()->frameGeometry()));
    EXPECT_LT(shape().width(), 100);
    EXPECT_LT(shape().height(), 100);
    EXPECT_GT(grid().maxTopRow(), 0);
    window().cells().scrollToIndex(0);
    wheel(window().cells(), {20, 20}, -1);
    EXPECT_GT(grid().topRow, 0);

    const QSize cut = shape();
    app.restart();
    EXPECT_EQ(shape(), cut);
    app.main().saveOnExit();
    const SSetGridLayout& stored = app.workspace().profile().toneWin;
    EXPECT_EQ(QSize(stored.unitX, stored.unitY), QSize(38, 38));
    // The grid was cut for display only; saving still writes the size that was asked for.
    EXPECT_EQ(QSize(stored.repX, stored.repY), QSize(100, 100));

    ASSERT_TRUE(chooseEntry(window().menus(), "标准尺寸"));
    app.main().saveOnExit();
    EXPECT_EQ(stored.unitX, 30);
    // Choosing a cell size takes over the visible shape, so the cut one is now stored. `stored` is
    // a reference and shows the second saving.
    EXPECT_LT(stored.repX, 100);
}

TEST_F(SetGridWindow, TheListOfNamesSelectsAndScrolls) {
    for (int i = 0; i < 20; ++i) window().model().duplicateCurrent();
    window().model().setItemName(1, "a&b|c");
    EXPECT_EQ(grid().topRow, 3);
    // Row 150 is on the panel, below the cells, and the wheel still moves the grid. It was already
    // at its end, so only the way up has an effect.
    wheel(window(), {20, 150}, -1);
    EXPECT_EQ(grid().topRow, 3);
    wheel(window(), {20, 150}, 1);
    EXPECT_EQ(grid().topRow, 2);

    // Has to be waiting before the click that opens the menu.
    const CExpectedDialog expected([](QWidget& popup) {
        auto& menu = static_cast<QMenu&>(popup);
        EXPECT_TRUE(menu.actions().last()->isChecked());
        // Qt reads a single & in a menu text as the mark of a shortcut, so it is doubled.
        EXPECT_EQ(menu.actions()[1]->text(), "a&&b|c");
        menu.setActiveAction(menu.actions()[1]);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    click(window().panel(), window().panel().nameBarRect().center());
    EXPECT_EQ(window().currentIndex(), 1);
    EXPECT_EQ(grid().topRow, 0);
}

} // namespace
} // namespace pictarelle
