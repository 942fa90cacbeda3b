/*
 * Tests the palette window against real files in a temporary folder: saving and loading in several
 * formats, editing by click, the question about unsaved changes, and how the grid and the window
 * size each other. The fixture starts a whole program; open() writes a palette file and loads it
 * through the menu, so tests begin with known colours. File names and answers are queued in
 * app.boxes before the step that asks for them. Sizes follow from the layout, given as cell width,
 * cell height, columns and rows: 10, 15, 16 and 6 make 161 x 91, with one pixel for the closing
 * line.
 */
#include "engine/io/files.h"
#include "engine/paint/palette/palette_files.h"
#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/painting/resource_sets.h"
#include "engine/workspace/settings/app_profile.h"
#include "support/temp_folder.h"
#include "ui/controls/values/spin_edit.h"
#include "ui/platform/qt_bridge.h"
#include "ui/sets/palette/palette_options_dialog.h"
#include "ui/sets/palette/palette_window.h"
#include "ui/support/hosting.h"
#include "ui/support/menus.h"
#include "ui/support/test_program.h"

#include <QPushButton>
#include <QScrollBar>

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::ElementsAre;

// Shift overwrites the clicked cell, Control deletes it, and both together insert in front of it.
constexpr SButton kShift{.modifiers = Qt::ShiftModifier}, kControl{.modifiers = Qt::ControlModifier};
constexpr SButton kBoth{.modifiers = Qt::ShiftModifier | Qt::ControlModifier};

class PaletteWindow : public testing::Test {
protected:
    TPalWindow& window() { return app.show<TPalWindow>(eToolWindow::Palette); }
    const CPalette& palette() { return app.workspace().sets().palette; }
    // A copy, so colours taken earlier stay comparable after the palette has changed.
    std::vector<uint32_t> entries() { return {palette().entries().begin(), palette().entries().end()}; }
    QPoint cell(int index) { return toQt(window().grid().cellOfIndex(index)).center(); }
    QSize gridShape() { return {window().grid().columns, window().grid().rows}; }
    bool hasScrollBar() { return window().findChild<QScrollBar*>()->isVisible(); }

    void open(std::vector<uint32_t> colors, const SPaletteLayout& layout = {10, 15, 16, 6}) {
        const std::string path = folder.file("test.ppl");
        ASSERT_EQ(savePaletteFile(path, CPalette(std::move(colors), layout)), eStatus::Ok);
        app.boxes.files = {path};
        ASSERT_TRUE(chooseEntry(window().menus(), "打开调色盘"));
    }

    static void type(QWidget& dialog, int field, const QString& text) {
        CSpinEdit& edit = *dialog.findChildren<CSpinEdit*>()[field];
        // The field is emptied by a key of its own, so that an empty `text` really leaves it
        // blank.
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, text);
    }

    // Declared before the program and so destroyed after it: the files outlast whatever the
    // program still does with them.
    CTempFolder folder;
    CTestProgram app;
};

TEST_F(PaletteWindow, TheFirstStartWritesTheBuiltInColoursAndEveryFormatKeepsThem) {
    saveShot(*window().window(), "palette-docked");
    EXPECT_EQ(window().grid().columns, 16);
    const std::string start = app.workspace().profile().palFile;
    EXPECT_THAT(start, testing::EndsWith("/default.ppl"));
    EXPECT_EQ(getFileSize(start), 1044);
    EXPECT_EQ(loadPaletteFile(start, {}).palette.layout(), (SPaletteLayout{10, 15, 16, 6}));
    const std::vector<uint32_t> builtIn = entries();

    for (const char* name : {"a.aco", "a.txt", "a.pcs"}) {
        // One name for saving and the same one for opening.
        app.boxes.files = {folder.file(name), folder.file(name)};
        ASSERT_TRUE(chooseEntry(window().menus(), "储存调色盘"));
        // Makes the palette differ from the file, so the comparison fails if opening does nothing.
        app.workspace().sets().palette.deleteColor(0);
        ASSERT_TRUE(chooseEntry(window().menus(), "打开调色盘"));
        EXPECT_EQ(entries(), builtIn) << name;
    }
    // 4 bytes of header and 10 for each of 256 colours.
    EXPECT_EQ(folder.read("a.aco").size(), 2564);
    const Bytes text = folder.read("a.txt");
    EXPECT_THAT(std::string(text.begin(), text.end()),
                testing::HasSubstr("SPACING 1\r\nR:000, G:000, B:000\r\nR:036, G:000, B:000\r\n"));
    // Working with the other formats does not replace the palette that is loaded at the start.
    EXPECT_EQ(app.workspace().profile().palFile, start);
}

TEST_F(PaletteWindow, ClicksPickOverwriteInsertDeleteAndAppend) {
    CColorMngr& colors = app.workspace().colors();
    colors.setForeground(0x222222);
    open({0x111111, 0x222222, 0x03333333, 0x111111});
    EXPECT_EQ(window().markedIndex(), 1);

    click(window(), cell(2));
    EXPECT_EQ(colors.foreground(), 0x333333) << "Where the colour came from is no part of it.";
    click(window(), cell(3));
    // Cell 3 has the same colour as cell 0, and the first match gets the mark.
    EXPECT_EQ(window().markedIndex(), 0);
    EXPECT_FALSE(window().model().isChanged());

    colors.setForeground(0xABCDEF);
    EXPECT_EQ(window().markedIndex(), -1);
    click(window(), cell(1), kShift);
    click(window(), cell(3), kBoth);
    EXPECT_THAT(entries(), ElementsAre(0x111111, 0xABCDEF, 0x03333333, 0xABCDEF, 0x111111));
    // An insertion marks the new cell itself, although cell 1 has the same colour.
    EXPECT_EQ(window().markedIndex(), 3);

    // Both presses of the double-click count, so two cells go, and the marked one moves from 3 to
    // 1.
    doubleClick(window(), cell(0), kControl);
    EXPECT_THAT(entries(), ElementsAre(0x03333333, 0xABCDEF, 0x111111));
    EXPECT_EQ(window().markedIndex(), 1);
    click(window(), cell(1), kControl);
    EXPECT_EQ(window().markedIndex(), -1);

    // Cell 20 lies behind the last colour, where a click appends. The right button in the next
    // step deletes nothing.
    click(window(), cell(20), kControl);
    click(window(), cell(0), {Qt::RightButton, Qt::ControlModifier});
    EXPECT_THAT(entries(), ElementsAre(0x03333333, 0x111111, 0xABCDEF));
    const QImage shown = window().grab().toImage();
    EXPECT_EQ(shown.pixelColor(cell(2)), QColor(0xAB, 0xCD, 0xEF));
    EXPECT_EQ(shown.pixelColor(21, 1), QColor(Qt::red));
}

TEST_F(PaletteWindow, CancelAtTheExitQuestionKeepsTheProgramOpen) {
    click(window(), cell(5), kControl);
    app.boxes.answers = {eAnswer::Cancel, eAnswer::Yes};
    EXPECT_FALSE(app.main().close());
    EXPECT_THAT(app.boxes.takeTexts(), ElementsAre("要储存目前的调色盘吗？"));
    app.boxes.files = {folder.file("kept")};
    EXPECT_TRUE(app.main().close());
    // One colour fewer than the 1044 bytes of the built-in palette, at 4 bytes each.
    EXPECT_EQ(folder.read("kept.ppl").size(), 1040);
}

TEST_F(PaletteWindow, AFullGridGetsAScrollBarAndARowToAppendTo) {
    floatAlone(window());
    // One less than the 96 cells of the grid, so the next colour fills it.
    open(std::vector<uint32_t>(95, 0x808080));
    EXPECT_EQ(window().size(), QSize(161, 91));
    EXPECT_FALSE(hasScrollBar());

    click(window(), cell(95));
    EXPECT_EQ(window().floatingFrame().clientRect().size(), QSize(161 + scrollBarWidth(), 91));
    // A window system may yet report the size before that.
    window().resize(161, 91);
    window().resize(161 + scrollBarWidth(), 91);
    EXPECT_EQ(gridShape(), QSize(16, 6));
    EXPECT_TRUE(hasScrollBar());
    wheel(window(), {5, 5}, -3);
    // 96 colours and the row to append to make seven rows; with six visible, three notches down
    // move the grid by just one.
    EXPECT_EQ(window().grid().topRow, 1);
    click(window(), {100, 85});
    EXPECT_EQ(palette().count(), 97);
}

TEST_F(PaletteWindow, TheGridFollowsTheWindowAndCountsAsAChangeOnlyWhileItFloats) {
    TToolFrame& site = dockAlone(window());
    EXPECT_EQ(gridShape(), QSize(16, 6));
    site.resize(site.size() + QSize(50, 45));
    // 161 + 50 pixels hold 21 columns of 10; the site may have been wider to begin with.
    EXPECT_GE(gridShape().width(), 21);
    EXPECT_TRUE(window().querySave());

    floatAlone(window());
    EXPECT_EQ(gridShape(), QSize(16, 6));
    EXPECT_TRUE(window().querySave());
    saveShot(*window().window(), "palette-floating");

    // 27 pixels give two more columns of 10, and 20 give one more row of 15.
    dragCorner(window(), {27, 20});
    EXPECT_EQ(gridShape(), QSize(18, 7));
    EXPECT_EQ(window().size(), QSize(181 + scrollBarWidth(), 106));
    app.boxes.answers = {eAnswer::Cancel};
    EXPECT_FALSE(window().querySave());
}

TEST_F(PaletteWindow, ANewPaletteIsEmptyAndHasALayoutThatWasChecked) {
    floatAlone(window());
    const CExpectedDialog expected([&](QWidget& dialog) {
        saveShot(dialog, "palette-new");
        EXPECT_EQ(dialog.windowTitle(), "新增调色盘");
        const auto enter = [&](int field, const QString& text) {
            type(dialog, field, text);
            QTest::keyClick(&dialog, Qt::Key_Return);
        };
        // The dialog stays open after each refused Return. Blanks are checked before ranges: the
        // second Return complains about the empty field although the 7 is still there.
        enter(0, "7");
        enter(3, "");
        type(dialog, 0, "20");
        enter(3, "65");
        enter(3, "2");
    });
    ASSERT_TRUE(chooseEntry(window().menus(), "新建调色盘"));
    EXPECT_THAT(app.boxes.takeTexts(), ElementsAre("请把单一色彩尺寸 设在 8 ～ 64 之间！", "有空白的地方！",
                                                   "请把排列数量 设在 1 ～ 64 之间！"));
    // The width and the number of rows were typed; height 15 and 16 columns are what the dialog
    // offered.
    EXPECT_EQ(palette(), CPalette({}, {20, 15, 16, 2}));
    EXPECT_EQ(window().size(), QSize(321, 31));
    EXPECT_EQ(window().markedIndex(), -1);
    // An empty palette cannot be saved.
    EXPECT_FALSE(chooseEntry(window().menus(), "储存调色盘"));
}

TEST_F(PaletteWindow, ADockedWindowTakesTheCellSizeAndKeepsItsOwn) {
    dockAlone(window());
    const QSize before = window().size();
    const CExpectedDialog expected([&](QWidget& dialog) {
        saveShot(dialog, "palette-options");
        // While docked, the site decides the number of columns, so that field is locked.
        EXPECT_FALSE(dialog.findChildren<CSpinEdit*>()[2]->isEnabled());
        type(dialog, 1, "30");
        click(static_cast<TPalOptDlg&>(dialog).okButton());
    });
    ASSERT_TRUE(chooseEntry(window().menus(), "显示选项"));
    EXPECT_EQ(window().size(), before);
    EXPECT_EQ(gridShape().height(), (before.height() - 1) / 30);
    EXPECT_TRUE(window().model().isChanged());
}

} // namespace
} // namespace pictarelle
