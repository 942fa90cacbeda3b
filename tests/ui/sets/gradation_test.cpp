/*
 * Drives the gradation window, its editor and the set of gradations with real mouse and key
 * events, then checks canvas pixels, widget texts and the models. The Gradations fixture holds the
 * tool window and the list; its helpers pick a cell, change the form in the panel and paint one
 * fixed fill whose columns 5, 50 and 95 serve as probes. Its edit() opens the editor and hands an
 * SOpenEditor to the test while the opening call is still running. Changes made there reach the
 * set through the OK button; otherwise edit() cancels them. Index 0 is the fixed gradation, which
 * opens no editor.
 */
#include "engine/document/paper.h"
#include "engine/workspace/documents/document_list.h"
#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/painting/resource_sets.h"
#include "support/replays.h"
#include "support/temp_folder.h"
#include "ui/controls/dialog/color_box.h"
#include "ui/controls/values/spin_edit.h"
#include "ui/sets/gradation/grad_edit.h"
#include "ui/sets/gradation/grad_list_view.h"
#include "ui/sets/gradation/gradate_window.h"
#include "ui/sets/gradation/stop_track.h"
#include "ui/sets/windows/option_panel.h"
#include "ui/support/canvas_test.h"
#include "ui/support/menus.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::Contains;
using testing::ElementsAre;

// Stop positions run from 0 to this value, so kEnd / 2 is 50% and 0xF000 is 93.75%.
constexpr int kEnd = 0x10000;

// Ctrl+A selects the old text, so the first key replaces it instead of adding to it.
void typeOver(QWidget& field, const QString& text) {
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&field, text);
}

QStringList labelsOf(const QWidget& owner) {
    QStringList texts;
    for (const QLabel* label : owner.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

// Built from the dialog alone, as in `use({*dialog})`; the other members look themselves up in it,
// which is why `dialog` has to be declared first. They refer into the open dialog and must not
// outlive it. The lookups take the first match, so another group box placed ahead of the present
// one would redirect `opacity`.
struct SOpenEditor {
    // Adds a stop there, or selects the one that is.
    void clickAt(int position) const { click(track, track.markerPoint(position)); }
    bool choose(const QString& caption) const { return chooseEntry(dialog.findChildren<QMenu*>(), caption); }
    uint32_t selectedColor() const { return stops.colorOf(stops.selection().stop()); }

    TGradEdit& dialog;
    const CStopEditor& stops = dialog.editor();
    CStopTrack& track = *dialog.findChild<CStopTrack*>();
    CSpinEdit& opacity = *dialog.findChild<QGroupBox*>()->findChild<CSpinEdit*>();
};

struct Gradations : CCanvasTest {
    // Each enumerator is the index of its combo box among the panel's children, so the order here
    // has to follow the panel's.
    enum eCombo { Shape, Map, Repeat };

    void pick(int index) { click(tool.cells(), tool.cells().cellRect(index).center()); }
    QComboBox& combo(eCombo which) { return *tool.panel().findChildren<QComboBox*>().at(which); }
    void chooseNext(eCombo which) { QTest::keyClick(&combo(which), Qt::Key_Down); }
    QLineEdit& countField() { return *tool.panel().findChild<QLineEdit*>(); }
    // Hits the switch by a fixed point of the panel; moving the controls there means changing this
    // point too.
    void toggleOwnSettings() { click(tool.panel(), {10, 74}); }
    SGradRepeat form() { return list.workCopy()->repeat(); }
    // The mask drops the alpha byte, so the result compares with plain colours such as kBlue.
    uint32_t shownInCell(int index, QPoint offset) {
        return tool.cells().grab().toImage().pixel(tool.cells().cellRect(index).topLeft() + offset) & kRgbMask;
    }
    // The drag spans columns 10 to 90. A linear fill therefore shows its first colour at column 5,
    // its middle at 50 and its last colour at 95.
    void fillAcross() {
        choose(eTool::Gradation);
        dragAlong({{10, 40}, {90, 40}});
    }

    // Edits that gradation, or for -1 a new one. The editor is cancelled unless `use` closes it.
    void edit(int index, const std::function<void(const SOpenEditor&)>& use) {
        // The call that opens the editor returns only after the editor has closed, so the test's
        // steps have to run from a timer inside the dialog's own event loop.
        bool opened = false;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* dialog = dynamic_cast<TGradEdit*>(window);
                // The timer keeps ticking while `use` handles events. The exchange lets just the
                // first tick that finds an editor go on, and since it is evaluated second, other
                // windows do not set the flag.
                if (!dialog || std::exchange(opened, true)) continue;
                showAndActivate(*dialog);
                use({*dialog});
                if (dialog->isVisible()) dialog->reject();
                return;
            }
        });
        watcher.start(1);
        if (index < 0)
            chooseEntry(tool.menus(), "新建渐层");
        else
            doubleClick(tool.cells(), tool.cells().cellRect(index).center());
        // Read after the dialog has closed. Index 0 is the case in which none may have appeared.
        EXPECT_EQ(opened, index != 0);
    }

    TGradateWindow& tool = show<TGradateWindow>(eToolWindow::Gradation);
    CGradMngr& list = workspace().sets().gradations;
};

TEST_F(Gradations, TheFixedOneFollowsTheColoursAndCannotBeChanged) {
    workspace().colors().setBackground(kBlue);
    EXPECT_EQ(shownInCell(0, {1, 5}), kBlue);
    EXPECT_GT(redOf(shownInCell(0, {29, 5})), 240);
    workspace().colors().setForeground(0x00FF00);
    EXPECT_GT(greenOf(shownInCell(0, {29, 5})), 240);
    fillAcross();
    EXPECT_EQ(colourAt({5, 5}), kBlue);
    EXPECT_EQ(colourAt({95, 5}), 0x00FF00U);

    // Neither entry can be chosen. The second is tried only because the first returns false.
    EXPECT_FALSE(chooseEntry(tool.menus(), "删除渐层") || chooseEntry(tool.menus(), "复制渐层"));
    edit(0, [](const SOpenEditor&) {});
    toggleOwnSettings();
    EXPECT_FALSE(list.getFixed()->repeat().ownSettings);
}

TEST_F(Gradations, ShareOneFormUnlessTheyKeepTheirOwn) {
    const SGradRepeat shared{.map = eGradMap::RoundTrip, .count = 500};
    pick(1);
    chooseNext(Map);
    typeOver(countField(), "800");
    // The field cuts 800 down to its limit of 500.
    EXPECT_EQ(countField().text(), "500");
    pick(2);
    EXPECT_EQ(form(), shared);

    toggleOwnSettings();
    chooseNext(Repeat);
    EXPECT_FALSE(countField().isVisible());
    // Repeating both ways hides the count and puts it back to 1, while the round trip taken over
    // from the shared form stays.
    EXPECT_EQ(form(), (SGradRepeat{true, eGradShape::Linear, eGradMap::RoundTrip, eGradRepeatType::BothWays, 1}));
    chooseNext(Shape);
    const SGradRepeat own{true, eGradShape::Angular, eGradMap::RoundTrip, eGradRepeatType::Onward, 1};
    // The angular shape leaves a single kind of repeat, so BothWays falls back to Onward.
    EXPECT_EQ(combo(Repeat).count(), 1);
    pick(0);
    EXPECT_EQ(form(), shared);
    pick(2);
    EXPECT_EQ(form(), own);
    saveShot(*tool.window(), "gradation_window");

    toggleOwnSettings();
    // Switching the own settings off does not change the form at once; the shared one is taken
    // when the gradation is picked again.
    EXPECT_EQ(form().shape, eGradShape::Angular);
    pick(1);
    pick(2);
    EXPECT_EQ(form(), shared);
    chooseNext(Shape);
    // The expected value names the shape alone, so the other fields have to be back at their
    // defaults.
    EXPECT_EQ(form(), SGradRepeat{.shape = eGradShape::Angular});
    // Changes of the form do not mark the set, not even those made while gradation 2 kept its own.
    EXPECT_FALSE(tool.model().isChanged());

    restart();
    // Fetched anew, because `list` was bound before the restart.
    EXPECT_EQ(workspace().sets().gradations.workCopy()->repeat().shape, eGradShape::Angular);
}

TEST_F(Gradations, AChangeReachesTheNextFillAndStrokeOfEveryPictureAndIsRecorded) {
    CDocument& first = document();
    fillAcross();
    newPicture({100, 80});
    CDocument& second = document();
    // From black to white and back.
    pick(1);
    chooseNext(Map);
    fillAcross();
    EXPECT_EQ(colourAt({5, 5}), 0U);
    EXPECT_EQ(colourAt({95, 5}), 0U);
    EXPECT_GT(redOf(colourAt({50, 5})), 240);

    // From blue over green to red, and back, between the points of the first fill.
    pick(3);
    // Brings the first picture to the front again. Were that to fail, the strokes below would land
    // in the second one, hence the ASSERT.
    workspace().changes().post({eChange::Raise, &first});
    ASSERT_EQ(&document(), &first);
    choose(eTool::Pen);
    workspace().pen().editStroke([](TStroke& stroke) { stroke.setUseGradation(true); });
    dragAlong({{2, 20}, {50, 20}, {97, 20}});
    // On the fill's span from 10 to 90, column 70 lies at 75%, which is halfway back on the round
    // trip and so green. Column 50 is the turning point and red.
    EXPECT_GT(greenOf(colourAt({70, 20})), 150);
    EXPECT_LT(greenOf(colourAt({50, 20})), 60);

    // Takes back the step to RoundTrip, so column 50 is now the plain middle, green.
    QTest::keyClick(&combo(Map), Qt::Key_Up);
    dragAlong({{2, 60}, {50, 60}, {97, 60}});
    EXPECT_GT(greenOf(colourAt({50, 60})), 200);
    EXPECT_TRUE(replaysAlike(first.paper()));
    EXPECT_TRUE(replaysAlike(second.paper()));
}

TEST_F(Gradations, TheEditorAddsRecoloursAndRemovesStopsForTheNextFill) {
    auto& palette = show<TToolWindow>(eToolWindow::Palette);
    uint32_t picked = 0;
    edit(-1, [&](const SOpenEditor& editor) {
        EXPECT_EQ(editor.selectedColor(), kAlphaMask | kRed);
        EXPECT_FALSE(tool.panel().isEnabled());
        editor.clickAt(kEnd / 2);
        EXPECT_EQ(editor.stops.positionOf(1), kEnd / 2);
        // Halfway between red and white: green lies between 0 and 255.
        EXPECT_NEAR(greenOf(editor.selectedColor()), 128, 1);

        showAndActivate(palette);
        click(palette, {30, 30});
        EXPECT_TRUE(QTest::qWaitForWindowActive(&editor.dialog));
        picked = workspace().colors().foreground() & kRgbMask;
        EXPECT_NE(picked, kRed);
        workspace().colors().setBackground(kBlue);
        // The selected stop follows the foreground colour; the change of the background just
        // before must not touch it.
        EXPECT_EQ(editor.selectedColor(), kAlphaMask | picked);
        // The palette works while the editor is open, but the canvas takes no strokes.
        dragAlong({{10, 10}, {20, 10}});
        EXPECT_FALSE(isPainted({15, 10}));

        const QPoint quarter = editor.track.markerPoint(kEnd / 4);
        drag(editor.track, quarter, editor.track.markerPoint(kEnd));
        // The press at a quarter adds a stop, which becomes index 1 and moves the middle one to 2.
        // Dragged to the end, it halts 100 short of that neighbour.
        EXPECT_EQ(editor.stops.positionOf(1), kEnd / 2 - 100);
        editor.clickAt(kEnd / 8);
        saveShot(editor.dialog, "gradation_editor");
        // Dragging a marker down off the track removes its stop. The first position aims 900 left
        // of the stop at kEnd / 2 - 100, about four track steps, to catch it and not its close
        // neighbour. The two end stops refuse to go, so three of five remain.
        for (const int position : {kEnd / 2 - 1000, kEnd / 8, 0, kEnd}) {
            const QPoint marker = editor.track.markerPoint(position);
            drag(editor.track, marker, marker + QPoint(0, 60));
        }
        EXPECT_EQ(editor.stops.lastIndex(), 2);
        // Direct children only, which passes over the opacity field inside the group box.
        typeOver(*editor.dialog.findChild<QLineEdit*>({}, Qt::FindDirectChildrenOnly), "dusk");
        click(editor.dialog.okButton());
    });
    EXPECT_EQ(list.curIndex(), 5);
    EXPECT_EQ(list.getCur()->name(), "dusk");
    EXPECT_TRUE(tool.model().isChanged() && tool.panel().isEnabled());

    fillAcross();
    EXPECT_EQ(colourAt({5, 5}), kRed);
    EXPECT_NEAR(greenOf(colourAt({50, 5})), greenOf(picked), 4);
    EXPECT_EQ(colourAt({95, 5}), kWhite);
    EXPECT_TRUE(replaysAlike(paper()));
}

TEST_F(Gradations, OnlyATypedOpacityIsWrittenAndItKeepsTheLatestColour) {
    list.getItem(1)->stops().setSlotColor(1, 0x80FFFFFF, true);
    edit(1, [&](const SOpenEditor& editor) {
        editor.clickAt(kEnd);
        // 0x80 is 128 of 255, shown as 50. Showing the rounded number must not write it back, so
        // the alpha stays 0x80.
        EXPECT_EQ(editor.opacity.text(), "50");
        EXPECT_EQ(editor.selectedColor(), 0x80FFFFFF);
        workspace().colors().setForeground(kBlue);
        typeOver(editor.opacity, "0");
        // A typed 0 leaves alpha 2, which is 1% of 255 (2.55) cut down, and the colour is the blue
        // chosen meanwhile.
        EXPECT_EQ(editor.selectedColor(), 0x020000FFU);

        editor.clickAt(0);
        // The stop at 0 takes the blue from its right neighbour, and the opacity typed next has to
        // keep that instead of the former black.
        editor.choose("与右侧替换");
        typeOver(editor.opacity, "250");
        EXPECT_EQ(editor.opacity.text(), "100");
        EXPECT_EQ(editor.selectedColor(), 0xFF0000FF);
    });
    // The editor was cancelled, so the gradation in the list still has its old stop.
    EXPECT_EQ(list.getItem(1)->stops().getSlotColor(1), 0x80FFFFFF);
    EXPECT_FALSE(tool.model().isChanged());
}

TEST_F(Gradations, TheEditorOpensItsOwnDialogsAndMenu) {
    edit(1, [&](const SOpenEditor& editor) {
        const auto divide = [&](const QString& parts) {
            CExpectedDialog question([&](QWidget& dialog) {
                typeOver(*dialog.findChild<CSpinEdit*>(), parts);
                saveShot(dialog, "gradation_divide");
                click(dynamic_cast<TDialog&>(dialog).okButton());
            });
            editor.choose("将右侧区间平均分割");
        };
        // 99 is cut to 16. Starting with last index 1, the first two divisions add 15 stops each
        // and reach 31; the third would need two more and fails with the one message.
        for (const char* parts : {"99", "16", "3"}) divide(parts);
        EXPECT_EQ(editor.stops.lastIndex(), 31);
        EXPECT_THAT(boxes.takeTexts(), ElementsAre("操作失败了！"));

        CExpectedDialog colors([](QWidget& dialog) {
            dynamic_cast<QColorDialog&>(dialog).setCurrentColor(Qt::green);
            dynamic_cast<QDialog&>(dialog).accept();
        });
        doubleClick(editor.track, editor.track.markerPoint(kEnd));
        EXPECT_EQ(editor.dialog.findChild<TColorBox*>()->color(), 0xFF00FF00);

        click(editor.track, editor.track.markerPoint(kEnd), kRight);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        // The flip brings the green end stop to the start, where the fill below looks for it at
        // column 5.
        click(*menu, menu->actionGeometry(findEntry({menu}, "全部水平反转")).center());
        EXPECT_FALSE(editor.opacity.isEnabled());
        click(editor.dialog.okButton());
    });
    fillAcross();
    EXPECT_EQ(colourAt({5, 5}), 0x00FF00U);
    EXPECT_TRUE(tool.model().isChanged());
}

TEST_F(Gradations, AZoomedEditorBeginsAtTheSelectedStopAndScrolls) {
    edit(3, [&](const SOpenEditor& editor) {
        auto& scrollBar = *editor.track.findChild<QScrollBar*>();
        EXPECT_FALSE(scrollBar.isEnabled());
        editor.clickAt(kEnd / 2);
        // The last zoom entry shows an eighth of the gradation, beginning at the selected stop:
        // 50% to 62.5%.
        QTest::keyClick(editor.dialog.findChild<QComboBox*>(), Qt::Key_End);
        EXPECT_THAT(labelsOf(editor.dialog), Contains("50.0% - 62.5%"));
        QTest::keyClick(&scrollBar, Qt::Key_End);
        EXPECT_THAT(labelsOf(editor.dialog), Contains("87.5% - 100.0%"));

        // The middle of the track, which is 320 steps long from column 5.
        click(editor.track, {165, 42});
        // The view starts at 87.5% and is 12.5% wide, so its middle is 93.75%, or 0xF000, shown
        // rounded as 93.8.
        EXPECT_EQ(editor.stops.positionOf(2), 0xF000);
        EXPECT_THAT(labelsOf(editor.dialog), Contains("93.8"));
    });
}

TEST_F(Gradations, AFullGradationTakesNoFurtherStop) {
    CColorSlotGroup& stops = list.getItem(1)->stops();
    // Slot 0 gets kEnd and the others 1, which keeps the middle of the track free of stops; a
    // click there then asks for a new one instead of selecting.
    for (int i = 0; i < CColorSlotGroup::kMaxSlots; ++i) stops.putSlot(i, 0, 255, i == 0 ? kEnd : 1);
    stops.layoutSlots();
    edit(1, [&](const SOpenEditor& editor) {
        editor.clickAt(kEnd / 2);
        EXPECT_THAT(boxes.takeTexts(), ElementsAre("已经无法再加入色了！"));
        EXPECT_FALSE(editor.stops.hasSelection());
    });
}

TEST_F(Gradations, SetsAreSavedLoadedAndOpenedInTheFileEditor) {
    const CTempFolder folder;
    pick(2);
    toggleOwnSettings();
    chooseNext(Shape);
    chooseEntry(tool.menus(), "复制渐层");
    pick(1);
    boxes.answers = {eAnswer::Yes};
    chooseEntry(tool.menus(), "删除渐层");
    // Used up in this order: saving, which adds the extension to \"mine\", then appending that
    // same file, then opening one that holds no gradations.
    boxes.files = {folder.file("mine"), folder.file("mine.pgs"), folder.write("bad.pgs", Bytes(40, 'x'))};
    chooseEntry(tool.menus(), "储存渐层集");
    EXPECT_FALSE(tool.model().isChanged());
    chooseEntry(tool.menus(), "添加渐层集");
    // The fixed gradation is not saved: five in the list and four from the file make nine.
    EXPECT_EQ(list.count(), 9);

    // Drops the earlier texts so that the count below covers the opening alone.
    boxes.takeTexts();
    chooseEntry(tool.menus(), "打开渐层集");
    EXPECT_EQ(boxes.takeTexts().size(), 1);
    EXPECT_TRUE(list.count() == 9 && list.isCurFixed() && tool.model().isChanged());

    CExpectedDialog files([](QWidget& dialog) {
        auto& view = dynamic_cast<CGradListView&>(*dialog.findChild<CToolListView*>());
        saveShot(dialog, "gradation_files");
        EXPECT_EQ(view.model().count(), 5);
        // The copy was added at the end as index 5 and moved to 4 when gradation 1 was deleted.
        EXPECT_EQ(view.gradations().getItem(4)->repeat().shape, eGradShape::Angular);
        dialog.close();
    });
    chooseEntry(tool.menus(), "编辑渐层集");
}

} // namespace
} // namespace pictarelle
