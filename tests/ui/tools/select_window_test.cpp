/*
 * Drives the selection list with simulated mouse and keys and checks the masks of the paper behind
 * it. A shared fixture builds three masks, and its helpers turn them into short strings, so that a
 * test can compare order and coverage at a glance. Dialogs and menus open inside the click or drag
 * that causes them, so their handler is set up before that step. Within a test, later steps build
 * on the masks that earlier ones left.
 */
#include "engine/document/paper.h"
#include "support/replays.h"
#include "ui/support/menus.h"
#include "ui/support/test_program.h"
#include "ui/tools/lists/row_list.h"
#include "ui/tools/lists/select_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

constexpr int kOnThumbnail = 24, kOnName = 100;

// From the bottom up: "a" selects columns 0-99, "b" columns 50-149, and "c" has no image.
class SelectWindow : public testing::Test {
protected:
    SelectWindow() {
        app.newPicture();
        TPaper& paper = app.paper();
        for (const int left : {0, 50}) {
            paper.selectRect(0, eCombineMode::New, pointToFloat({left, 0}), pointToFloat({left + 99, 149}));
            paper.addMask(kCurrentMask);
        }
        // Two adds leave three masks, as a new picture brings one of its own.
        for (const int index : {0, 1, 2}) paper.renameMask(index, {"abc"[index]});
    }

    std::string names() {
        std::string text;
        for (const auto& mask : app.paper().masks()) text += mask->name;
        return text;
    }

    // At columns 25, 75 and 125.
    std::string selected(int index) {
        std::string text;
        // Column 25 lies in "a" alone, 75 in both and 125 in "b" alone, so "a" reads "##.", "b"
        // reads ".##", and the four ways of combining them tested below give four different
        // strings.
        for (const int x : {25, 75, 125}) text += app.paper().getMask(index)->getValue({x, 70}) > 0 ? '#' : '.';
        return text;
    }

    QPoint inRow(int index, int x = kOnName) const { return {x, list.rowRect(index).center().y()}; }

    // `use` gets the fields for x, y and the name.
    void editProperties(int index, const std::function<void(QWidget&, const QList<QLineEdit*>&)>& use) {
        // Has to stand before the double click, as the dialog is handled while that call runs. The
        // fields come in the order in which findChildren meets them.
        const CExpectedDialog expected([&](QWidget& dialog) { use(dialog, dialog.findChildren<QLineEdit*>()); });
        doubleClick(list, inRow(index));
    }

    CTestProgram app;
    // Depends on the order of the members: the window comes from app and the list from the window,
    // and all three exist before the constructor body makes the picture.
    TSelectWindow& window = app.show<TSelectWindow>(eToolWindow::Selection);
    CRowList& list = window.list();
};

TEST_F(SelectWindow, AClickChoosesAMaskAndADragMovesIt) {
    click(list, inRow(0));
    EXPECT_EQ(app.paper().getCurMaskIndex(), 0);
    click(list, {kOnName, 3 * CRowList::kRowHeight});
    click(list, inRow(1));
    EXPECT_EQ(app.paper().getCurMaskIndex(), 1);

    // A mask without image has no thumbnail to drag.
    drag(list, inRow(2, kOnThumbnail), inRow(0, kOnThumbnail));
    EXPECT_EQ(names(), "cab");
    // Row 2 is now "b". Escape comes while the button is held, so the release must no longer move
    // the row.
    press(list, inRow(2));
    moveTo(list, inRow(0));
    QTest::keyClick(window.window()->windowHandle(), Qt::Key_Escape);
    release(list, inRow(0));
    EXPECT_EQ(names(), "cab");
    EXPECT_TRUE(replaysAlike(app.paper()));
}

TEST_F(SelectWindow, AThumbnailDroppedOnAnotherCombinesTheMasks) {
    for (const auto& [caption, result] : {std::pair("传送前先加入", "###"),
                                          {"传送前先制作共同部份", ".#."},
                                          {"传送前先删除", "..#"},
                                          {"还原设设置", "##."}}) {
        const CExpectedDialog expected([&, entry = caption](QWidget& popup) {
            auto& menu = dynamic_cast<QMenu&>(popup);
            EXPECT_EQ(window.statusLine().text(), R"(更改"a" 为 "b")");
            click(menu, menu.actionGeometry(findEntry({&menu}, entry)).center());
        });
        drag(list, inRow(0, kOnThumbnail), inRow(1, kOnThumbnail));
        // Mask 1 is the target: ".##" joined with "##." gives "###", their overlap is ".#.", and
        // taking "a" away leaves "..#". The source keeps its own shape.
        EXPECT_EQ(selected(1), result) << caption;
        EXPECT_EQ(selected(0), "##.");
        EXPECT_EQ(window.statusLine().text(), "");
        app.run("actEditUndo");
    }

    drag(list, inRow(0, kOnThumbnail), inRow(1));
    EXPECT_EQ(names(), "abc");

    // "c" has nothing to intersect with or take away from, so just joining and replacing are
    // offered.
    const CExpectedDialog ontoEmpty([&](QWidget& popup) {
        QStringList enabled;
        for (const QAction* entry : popup.actions())
            if (entry->isEnabled() && !entry->isSeparator()) enabled << entry->text();
        EXPECT_EQ(enabled, QStringList({"传送前先加入(&A)", "还原设设置(&R)"}));
        popup.close();
    });
    press(list, inRow(0, kOnThumbnail));
    moveTo(list, inRow(2, kOnThumbnail + 12));
    saveShot(*window.window(), "masks-dragging");
    release(list, inRow(2, kOnThumbnail));
}

TEST_F(SelectWindow, ThePropertiesRenameAndMoveAMaskAndRefuseAWrongPosition) {
    editProperties(0, [&](QWidget& dialog, const QList<QLineEdit*>& fields) {
        EXPECT_FALSE(dialog.findChild<QCheckBox*>()->isEnabled());
        QTest::keyClicks(fields[2], "sky");
        // "-" is no number and 2001 is one past the limit, so both bring a message and keep the
        // dialog open. "--50" passes as 50 and closes it.
        for (const char* x : {"-", "2001", "--50"}) {
            fields[0]->clear();
            QTest::keyClicks(fields[0], x);
            QTest::keyClick(fields[0], Qt::Key_Return);
        }
    });
    EXPECT_EQ(app.boxes.takeTexts(),
              QStringList({"显示位置(X)的数值不正确!  (X=-)", "请把显示位置 设在 -2000 ～ 2000 之间！"}));
    EXPECT_EQ(names(), "skybc");
    EXPECT_EQ(selected(0), ".##");

    app.run("actSelectInvert");
    ASSERT_TRUE(app.paper().isMaskOversized());
    editProperties(0, [&](QWidget& dialog, const QList<QLineEdit*>& fields) {
        click(*dialog.findChild<QCheckBox*>());
        saveShot(dialog, "mask-properties");
        QTest::keyClick(fields[2], Qt::Key_Return);
    });
    EXPECT_FALSE(app.paper().isMaskOversized());
    // The inverse of columns 50-149 holds 25 but neither 75 nor 125, and ending the oversize must
    // not change that.
    EXPECT_EQ(selected(0), "#..");

    editProperties(2, [&](QWidget& dialog, const QList<QLineEdit*>& fields) {
        saveShot(dialog, "empty-mask-properties");
        EXPECT_FALSE(fields[0]->isEnabled() || fields[1]->isEnabled());
        QTest::keyClicks(fields[2], "d");
        QTest::keyClick(fields[2], Qt::Key_Return);
    });
    EXPECT_EQ(names(), "skybd");
    EXPECT_TRUE(replaysAlike(app.paper()));
}

} // namespace
} // namespace pictarelle
