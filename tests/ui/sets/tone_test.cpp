/*
 * Works the tone window on a real picture: it makes, edits, scales and saves tones, then measures
 * what they paint. Tones opens the tone dialog through setUp, which hands it to a callback wrapped
 * in SOpenDialog and closes it afterwards. The tests then look at the tone list, its working copy,
 * the panel preview or the painted canvas. Message boxes and file choices go through `boxes`,
 * where answers are queued beforehand and texts collected afterwards. The set starts with two
 * tones, so a new one gets index 2.
 */
#include "engine/document/paper.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/painting/resource_sets.h"
#include "support/replays.h"
#include "support/temp_folder.h"
#include "ui/sets/list/tool_list_view.h"
#include "ui/sets/rename_dialog.h"
#include "ui/sets/tone/tone_dialog.h"
#include "ui/sets/tone/tone_window.h"
#include "ui/sets/tone/value_bar.h"
#include "ui/sets/windows/option_panel.h"
#include "ui/support/canvas_test.h"
#include "ui/support/menus.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Fields are found by their place among the dialog's line edits, so the order of eField has to
// follow the order in which the dialog creates them.
struct SOpenDialog {
    enum eField { Dpi, Lines, Percent, Angle, Blur, Name };

    QLineEdit& field(eField which) const { return *dialog.findChildren<QLineEdit*>().at(which); }
    // Sends real key presses, so checks that the dialog makes during typing take part. An empty
    // text just clears the field.
    void type(eField which, const QString& text) const {
        field(which).selectAll();
        QTest::keyClick(&field(which), Qt::Key_Delete);
        QTest::keyClicks(&field(which), text);
    }
    // Whether it has closed.
    bool confirm() const {
        // A refused value keeps the dialog visible, which is how the result tells the two outcomes
        // apart.
        showAndActivate(dialog);
        click(dialog.okButton());
        return !dialog.isVisible();
    }

    TTonePatDlg& dialog;
};
using enum SOpenDialog::eField;

struct Tones : CCanvasTest {
    // Indexes into the panel's value bars in the order of its children, like eField for the
    // dialog.
    enum eBar { OffsetX, OffsetY, Scale };

    // Edits that tone, or for -1 a new one. The dialog is cancelled unless `use` closes it.
    void setUp(int index, const std::function<void(const SOpenDialog&)>& use) {
        // Has to exist before the dialog is opened, since the call that opens it does not return
        // until the dialog has closed. The callback runs meanwhile.
        CExpectedDialog expected([&](QWidget& dialog) {
            use({dynamic_cast<TTonePatDlg&>(dialog)});
            dialog.close();
        });
        if (index < 0)
            chooseEntry(tool.menus(), "新建网点");
        else
            doubleClick(tool.cells(), tool.cells().cellRect(index).center());
    }
    void dragBarToEnd(eBar which, bool right) {
        CValueBar& bar = *tool.panel().findChildren<CValueBar*>().at(which);
        drag(bar, bar.rect().center(), bar.rect().center() + QPoint(right ? 50 : -50, 0));
    }
    // Grabs the panel as it is drawn, with `point` counted from the corner of the preview; a grey
    // below 128 counts as ink.
    bool isInkInPreview(QPoint point) {
        return qGray(tool.panel().grab().toImage().pixel(tool.panel().previewRect().topLeft() + point)) < 128;
    }
    // Of a white area that has been painted red.
    double inkPercent(const SRect& area) {
        // Red has no green and white has 255, so 255 minus green is the ink of a pixel, and
        // blended pixels count in part. One red and one white pixel give 255 * 100 / 255 / 2 = 50.
        double ink = 0;
        for (int y = area.top; y < area.bottom(); ++y)
            for (int x = area.left; x < area.right(); ++x) ink += 255 - greenOf(colourAt({x, y}));
        return ink * 100 / 255 / (area.width * area.height);
    }

    TToneWindow& tool = show<TToneWindow>(eToolWindow::Tone);
    CToneMngr& list = workspace().sets().tones;
};

TEST_F(Tones, ANewToneAndEveryChangeOfItIsPaintedWithAndRecorded) {
    setUp(-1, [](const SOpenDialog& open) {
        saveShot(open.dialog, "tone_dialog");
        EXPECT_TRUE(open.confirm());
    });
    EXPECT_EQ(list.curIndex(), 2);
    EXPECT_EQ(list.getCur()->name(), "円(網) 55L 10% 0D 10, 300dpi");
    EXPECT_TRUE(tool.model().isChanged());
    saveShot(*tool.window(), "tone_window");

    workspace().pen().editStroke([](TStroke& stroke) { stroke.setUseTone(true); });
    fillBox({0, 0, 33, 33});
    EXPECT_NEAR(inkPercent({0, 0, 33, 33}), 10, 4);
    dragAlong({{5, 70}, {50, 70}, {95, 70}});
    // The measured strip lies inside the stroke and away from its round ends. The bounds tell a
    // patterned stroke from one that is missing or solid.
    EXPECT_THAT(inkPercent({10, 68, 77, 5}), testing::AllOf(testing::Gt(2), testing::Lt(20)));

    // This click inverts the tone, which is why 10% now covers about 90. Scaling changes the size
    // of the dots but not their share.
    click(tool.panel(), {10, 74});
    dragBarToEnd(Scale, true);
    fillBox({33, 0, 33, 33});
    EXPECT_NEAR(inkPercent({33, 0, 33, 33}), 90, 4);

    // The inversion is still on, so 70% leaves about 30 inked.
    setUp(2, [](const SOpenDialog& open) {
        EXPECT_EQ(open.dialog.windowTitle(), "更改网点图样");
        open.type(Percent, "70");
        open.confirm();
    });
    fillBox({66, 0, 33, 33});
    EXPECT_NEAR(inkPercent({66, 0, 33, 33}), 30, 4);
    EXPECT_TRUE(replaysAlike(paper()));
}

TEST_F(Tones, TheDialogRefusesNumbersOutOfRange) {
    setUp(-1, [&](const SOpenDialog& open) {
        // The letter is dropped, and the final 0 makes 150. That is over the limit, so the box
        // comes during typing and the field falls back to 100.
        open.type(Lines, "15x0");
        EXPECT_THAT(boxes.takeTexts(), ElementsAre("请把线数 设在 2 ～ 100 之间！"));
        EXPECT_EQ(open.field(Lines).text(), "100");

        // The upper limit is a third of the resolution: 100 at 300 dpi and 24 at 72. The 100 lines
        // are now too many, but that is noticed at confirming, not while another field is typed
        // in.
        open.type(Dpi, "72");
        EXPECT_THAT(boxes.takeTexts(), IsEmpty());
        EXPECT_FALSE(open.confirm());
        EXPECT_EQ(open.field(Lines).text(), "24");
        open.type(Lines, "0");
        EXPECT_FALSE(open.confirm());
        EXPECT_EQ(open.field(Lines).text(), "1");
        // One box from each refused confirm. Typing the 0 raised none, as a number below the range
        // may still be unfinished.
        EXPECT_THAT(boxes.takeTexts(), ElementsAre("请把线数 设在 1 ～ 24 之间！", "请把线数 设在 1 ～ 24 之间！"));

        open.type(Blur, "");
        EXPECT_FALSE(open.confirm());
        EXPECT_EQ(open.field(Blur).text(), "10");
        open.field(Angle).home(false);
        // insert() puts the letter in without a key press, unlike the typed x above, which was
        // dropped.
        open.field(Angle).insert("x");
        EXPECT_THAT(boxes.takeTexts(), ElementsAre("因为是不正确的文字，所以数值无法读取！"));
    });
}

TEST_F(Tones, TheDialogRemembersItsValuesAndKeepsATypedName) {
    // This dialog is cancelled, yet the next one opens with its values: the last entry of the
    // list, 45 degrees, and a blur one step above 10 from the click at the end of the bar.
    setUp(-1, [](const SOpenDialog& open) {
        QTest::keyClick(open.dialog.findChild<QComboBox*>(), Qt::Key_End);
        open.type(Angle, "45");
        CValueBar& blur = *open.dialog.findChildren<CValueBar*>().last();
        click(blur, {blur.width() - 3, 6});
    });
    setUp(-1, [](const SOpenDialog& open) {
        EXPECT_EQ(open.field(Name).text(), "菱形 55L 10% 45D 11, 300dpi");
        click(*open.dialog.findChild<QCheckBox*>());
        open.type(Name, "sky");
        open.confirm();
    });
    setUp(2, [](const SOpenDialog& open) { EXPECT_EQ(open.field(Name).text(), "sky"); });
}

TEST_F(Tones, AToneThatCannotBeMadeIsReported) {
    setUp(-1, [](const SOpenDialog& open) {
        // Two lines are within the range, so the dialog closes; the making itself then fails and
        // must leave the list and the working copy as they were.
        open.type(Lines, "2");
        EXPECT_TRUE(open.confirm());
    });
    EXPECT_THAT(boxes.takeTexts(), ElementsAre("操作失败了！"));
    EXPECT_TRUE(list.count() == 2 && list.workCopy() && !tool.model().isChanged());
}

TEST_F(Tones, APatternIsMadeFromThePicturesDarknessAndPlacedInThePanel) {
    fillBox({0, 0, 10, 80});
    run("actShowGrid");
    document().setFileName("/pictures/stripe.png");
    {
        // The block ends the expectation before the next step, so a dialog that did not come is
        // reported here.
        CExpectedDialog rename([](QWidget& dialog) {
            EXPECT_FALSE(dynamic_cast<TDialog&>(dialog).cancelButton().isEnabled());
            click(dynamic_cast<TDialog&>(dialog).okButton());
        });
        chooseEntry(tool.menus(), "从图像亮度制作");
    }
    ASSERT_EQ(list.curIndex(), 2);
    EXPECT_EQ(list.getCur()->name(), "stripe.png");
    // The luma of red is 76.
    for (int x = 0; x < 100; ++x) EXPECT_EQ(list.workCopy()->valueAt(x, 25), x < 10 ? 255 - 76 : 0) << x;

    // Clears the changed mark left by the new pattern, so that the check further down shows that
    // placing, inverting and scaling do not set it.
    tool.model().setFileState({});
    dragBarToEnd(OffsetX, true);
    dragBarToEnd(OffsetY, true);
    // The offset ends one short of the 100 x 80 tile. A shift of 99 is the same as one to the
    // left, so the stripe of columns 0 to 9 now covers 99 and 0 to 8.
    EXPECT_EQ(list.workCopy()->placement().offset, (SPoint{99, 79}));
    EXPECT_TRUE(isInkInPreview({8, 5}) && !isInkInPreview({9, 5}) && isInkInPreview({99, 5}));
    chooseEntry(tool.menus(), "网点反转");
    EXPECT_TRUE(findEntry(tool.menus(), "网点反转")->isChecked() && isInkInPreview({9, 5}));
    dragBarToEnd(Scale, false);
    // The width shrinks to 12 of 100, and 80 * 12 / 100 = 9.6 is cut to 9.
    EXPECT_EQ(list.workCopy()->getTileSize(), (SSize{12, 9}));
    EXPECT_FALSE(tool.model().isChanged());

    // Double-clicking this tone asks for a name, not for tone settings. Accepting it marks the set
    // as changed.
    CExpectedDialog rename([](QWidget& dialog) { click(dynamic_cast<TChgStrDlg&>(dialog).okButton()); });
    doubleClick(tool.cells(), tool.cells().cellRect(0).center());
    EXPECT_TRUE(tool.model().isChanged());
}

TEST_F(Tones, ALargePatternCannotBeScaledToNothing) {
    tool.model().selectItem(list.addPatternFromChannel(TChannel(1200, 1100)));
    dragBarToEnd(Scale, false);
    // Here the smallest scale is a hundredth, which still leaves a tile of 12 x 11.
    EXPECT_EQ(list.workCopy()->getTileSize(), (SSize{12, 11}));
}

TEST_F(Tones, SetsAreSavedLoadedAndOpenedInTheFileEditor) {
    const CTempFolder folder;
    setUp(-1, [](const SOpenDialog& open) { open.confirm(); });
    // The first name is used for saving and the second for opening. Saving has to add the
    // extension for the second to be found.
    boxes.files = {folder.file("mine"), folder.file("mine.pts")};
    chooseEntry(tool.menus(), "储存网点集");
    boxes.answers = {eAnswer::Yes, eAnswer::Yes};
    // Each deletion uses up one Yes. The loop ends when the entry can no longer be chosen, with
    // one tone left.
    while (chooseEntry(tool.menus(), "删除网点")) {
    }
    EXPECT_EQ(list.count(), 1);

    // The deletions are unsaved, so querySave asks, and Cancel makes it fail. After opening the
    // saved set it succeeds with no answer queued.
    boxes.answers = {eAnswer::Cancel};
    EXPECT_FALSE(tool.querySave());
    chooseEntry(tool.menus(), "打开网点集");
    EXPECT_TRUE(list.count() == 3 && list.workCopy() && tool.querySave());

    CExpectedDialog files([](QWidget& dialog) {
        saveShot(dialog, "tone_files");
        EXPECT_EQ(dialog.findChild<CToolListView*>()->model().count(), 3);
        dialog.close();
    });
    chooseEntry(tool.menus(), "编辑网点集");
}

} // namespace
} // namespace pictarelle
