/*
 * Checks the two brushes of the pen box, the pen slots, the method and shape lists, and the
 * conversion of older pen settings. One brush is the normal pen and the other is in use while the
 * stylus is turned over; switchToEraser changes between them, and each must come back with its own
 * unsaved edits. togglePenMode changes between the method list and the pen slots. Settings go
 * through an in-memory store, which some tests fill beforehand and others read back after a save.
 */
#include "engine/document/paper.h"
#include "engine/io/settings_store.h"
#include "engine/paint/sets/set_files.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/painting/resource_sets.h"
#include "engine/workspace/pens/old_editions.h"
#include "engine/workspace/pens/pen_box.h"
#include "engine/workspace/tools/tool_box.h"
#include "support/rasters.h"
#include "support/test_workspace.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using enum ePenType;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// Positions in the built-in method list, counted from 0. They hold only while no method before
// them is deleted.
constexpr int kAirbrushMethod = 1, kEraserMethod = 4, kKnifeMethod = 5;

struct Pens : testing::Test, CTestWorkspace {
    bool isChanged(eSetKind kind) { return workspace.sets().files.of(kind).changed; }

    CCurrentPen& pen = workspace.pen();
    CPenBox& box = workspace.pens();
    CMethodChoice& methods = box.methods();
    CPenMethodMngr& list = workspace.sets().methods;
};

TEST(PenSlots, AStoredLayoutIsTakenOnlyWhenItIsWholeAndSound) {
    // The pen tool's opacity is the one of the setting that the current slot loaded.
    float toolOpacity = 0;
    // The store must be filled before the workspace is built, since the slots are read at its
    // start. Besides returning the kinds and the current pen type, each call leaves the pen tool's
    // opacity in toolOpacity. Only Darken has a stored setting, so 0.37 shows up when slot 1,
    // holding kind 7, is the current one.
    const auto slotsAfterStart = [&](int current, const std::vector<int>& kinds) {
        const std::string key = std::string(kSettingsRoot) + "\\penSetting";
        CMemoryStore store;
        store.writeInt(key, "curSlot", current);
        for (size_t i = 0; i < kinds.size(); ++i) store.writeInt(key, "penSlot" + std::to_string(i), kinds[i]);
        writePenSettingRecord(store, *makePenSettingKey(Darken, 1, kSettingsRoot), {.width = 9, .opaque = 0.37F});
        CTestWorkspace started({}, store);
        toolOpacity = started.workspace.profile().toolOpacity(eTool::Pen);
        return std::pair(started.workspace.pens().penSlots().kinds(), started.workspace.pen().stroke().penType());
    };
    EXPECT_EQ(slotsAfterStart(1, {8, 7, 6, 5, 3}),
              std::pair(CPenSlots::Kinds{Lighten, Darken, Rubpen, Airbrush, Eraser}, Darken));
    EXPECT_FLOAT_EQ(toolOpacity, 0.37F);

    const std::pair defaults(CPenSlots::Kinds{Pen, Watercolor, Blur, Eraser, Airbrush}, Pen);
    // Five slots are numbered 0 to 4, so a current slot of 5 rejects the whole layout, although
    // its kinds are sound.
    EXPECT_EQ(slotsAfterStart(5, {8, 7, 6, 5, 3}), defaults);
    // In turn: 8 twice, a number that no slot takes, 259, which would pass for 3 if cut to a byte,
    // a negative number, and a list one short. One bad entry brings back the defaults for all five
    // slots.
    for (const std::vector<int>& kinds :
         {std::vector{8, 7, 6, 5, 8}, {8, 7, 6, 5, 4}, {8, 7, 6, 5, 259}, {8, 7, 6, 5, -1}, {8, 7, 6, 5}})
        EXPECT_EQ(slotsAfterStart(1, kinds), defaults) << testing::PrintToString(kinds);
}

TEST_F(Pens, ASavedPenStoresTheOpacityThatTheActivePicturePaintsWith) {
    CPenSlots& slots = box.penSlots();
    // Saves and reads the record back from the store. Record keys count settings from 1, the slots
    // from 0, hence the + 1.
    const auto savedOpacity = [&] {
        slots.saveSetting();
        const auto key = makePenSettingKey(slots.curKind(), slots.settingIndex() + 1, kSettingsRoot);
        return readPenSettingRecord(workspace.store(), *key).value_or(SPenSettingRecord{}).opaque;
    };
    pen.editStroke([](TStroke& stroke) { stroke.setOpacity(0.4F); });
    EXPECT_FLOAT_EQ(savedOpacity(), 0.4F);
    TPaper& paper = newDocument().paper();
    EXPECT_FLOAT_EQ(savedOpacity(), 0.4F);
    // The segment drawer of the oldest recordings paints at full opacity.
    paper.selectStrokeSegmentDrawer();
    EXPECT_FLOAT_EQ(savedOpacity(), 1.0F);
    // Only the saved value follows the picture's drawer; the pen itself keeps its 0.4.
    EXPECT_FLOAT_EQ(pen.stroke().getOpacity(), 0.4F);
}

TEST_F(Pens, TheEraserBorrowsASlotAndThePenComesBackWithItsUnsavedSettings) {
    pen.togglePenMode();
    // Slot 3 held the eraser by default, so after this no slot has one and the turned stylus must
    // borrow a slot. On turning back the slot is Darken again with the unsaved width of 77, and
    // Eraser is listed as free.
    box.penSlots().setSlotKind(3, Darken);
    EXPECT_FALSE(box.penSlots().selectPenKind(Blur2));
    pen.editStroke([](TStroke& stroke) { stroke.setWidth(77); });

    box.switchToEraser(true);
    EXPECT_EQ(std::pair(pen.stroke().penType(), pen.stroke().width()), std::pair(Eraser, 12.0F));
    box.switchToEraser(false);
    EXPECT_EQ(std::pair(pen.stroke().penType(), pen.stroke().width()), std::pair(Darken, 77.0F));
    EXPECT_THAT(box.penSlots().freeKinds(), ElementsAre(Eraser, Rubpen, Lighten));
}

TEST_F(Pens, EachBrushKeepsItsEditsWhileTheOtherIsInUse) {
    methods.selectIndex(kAirbrushMethod);
    methods.setCurrentIcon(filledRaster({8, 8}, 0xFF123456));
    pen.setOpacityPct(37);
    pen.setSizeValue(555);
    pen.editMethod([](SPenMethodRec& method) { method.useTone = true; });
    const SPenMethodRec edited = pen.method();

    box.switchToEraser(true);
    EXPECT_EQ(list.curIndex(), kEraserMethod);
    EXPECT_FALSE(methods.canDeleteItem() || pen.stroke().useTone());
    pen.setSizeValue(999);

    box.switchToEraser(false);
    EXPECT_EQ(pen.method(), edited);
    EXPECT_FLOAT_EQ(pen.opacity(), 0.37F);
    EXPECT_EQ(pen.getSizeValue(), 555);
    EXPECT_TRUE(pen.methodIcon().isValid());
    box.switchToEraser(true);
    EXPECT_EQ(pen.getSizeValue(), 999);
}

TEST_F(Pens, TheSecondBrushFollowsItsMethodThroughTheList) {
    box.switchToEraser(true);
    methods.selectIndex(kKnifeMethod);
    EXPECT_EQ(list.altIndex(), kKnifeMethod);
    box.switchToEraser(false);
    // Deletes the first brush's method, which stands before the knife in the list. The knife moves
    // from 5 to 4, and the second brush must follow it there instead of staying at the number.
    ASSERT_TRUE(methods.deleteItem());
    box.switchToEraser(true);
    EXPECT_EQ(pen.methodName(), "画刀");
    EXPECT_EQ(list.altIndex(), kKnifeMethod - 1);

    // Without an eraser in the set, it is a neighbour of the current method.
    list.clear();
    for (int method = 0; method < 3; ++method) list.addFromRecord(*getDefaultPenMethod(method), {}, "");
    list.select(2);
    methods.resetQuickSwitch();
    EXPECT_EQ(list.altIndex(), 1);
}

TEST_F(Pens, ThePenModeCanChangeWhileTheStylusIsTurnedOver) {
    box.switchToEraser(true);
    // The toggle must not disturb the eraser in use; it shows once the stylus is turned back, when
    // the pen comes from the slots.
    pen.togglePenMode();
    EXPECT_EQ(pen.stroke().penType(), Eraser);
    box.switchToEraser(false);
    EXPECT_EQ(pen.stroke().penType(), Pen);
    pen.togglePenMode();
    EXPECT_EQ(pen.methodName(), "铅笔");
}

TEST_F(Pens, AMethodChosenFromAnotherToolLeavesThatToolItsOpacity) {
    workspace.tools().selectPenTool(eTool::Bucket);
    // With the bucket chosen this sets the bucket's opacity. Selecting a method then changes to
    // the pen tool with the airbrush's own 0.1, and the bucket's 0.5 must survive.
    pen.setOpacityPct(50);
    methods.selectIndex(kAirbrushMethod);
    EXPECT_EQ(workspace.tools().tool(), eTool::Pen);
    EXPECT_FLOAT_EQ(pen.opacity(), 0.1F);
    EXPECT_NEAR(workspace.profile().opaqueSeedFill, 0.5, 0.001);
}

TEST_F(Pens, ShortcutsAreReadFromTheSettingsAndFollowADeletion) {
    const std::string file = folder.write("a,b.pmt", {});
    // The text is a number, or a set file and a number parted by the last comma, as the file name
    // here has a comma too. A number that is missing, negative, too large or no number becomes the
    // fallback 3. A file that does not exist is dropped, but its number 2 is kept.
    const std::pair<std::string, SBrushShortcut> cases[] = {
        {"7", {"", 7}},  {file + ",12", {file, 12}}, {file + ",x", {file, 3}}, {"/gone.pmt,2", {"", 2}}, {"", {"", 3}},
        {"-1", {"", 3}}, {"99999999999", {"", 3}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(parseBrushShortcut(text, 3), expected) << text;

    methods.selectIndex(kKnifeMethod);
    methods.assignShortcut(0);
    methods.selectIndex(2);
    methods.duplicateItem();
    methods.deleteItem();
    workspace.saveSettings();
    // The first shortcut was given the knife at 5 and is saved as 4, one place lower after the
    // deletion.
    EXPECT_THAT(workspace.profile().shortCut, ElementsAre("4", "1", "2", "2", "3"));
}

TEST_F(Pens, SavingTheFirstShapeChangesTheMethodAndAnyOtherTheSet) {
    CShapeChoice& shapes = box.shapes();
    pen.setSizeValue(1234);
    shapes.saveItem();
    EXPECT_EQ(list.getCur()->shape()->getRadiusX100(), 1234);
    EXPECT_TRUE(isChanged(eSetKind::PenMethod));
    EXPECT_FALSE(isChanged(eSetKind::PenShape) || shapes.deleteItem());

    // Entry 0 of the choice is the method's own shape, so entry 2 is item 1 of the set. Entry 0
    // cannot be deleted, which is also what ends the loop below.
    shapes.selectItem(2);
    pen.setSizeValue(4321);
    shapes.saveItem();
    EXPECT_EQ(workspace.sets().shapes.getItem(1)->getRadiusX100(), 4321);
    EXPECT_TRUE(isChanged(eSetKind::PenShape));

    // When the last shape of the set goes, the method's own is back.
    while (shapes.deleteItem()) {
    }
    EXPECT_EQ(std::pair(shapes.itemCount(), shapes.currentItem()), std::pair(1, 0));
    EXPECT_EQ(pen.getSizeValue(), 1234);
}

TEST_F(Pens, OnlyWholePensOfAnOlderEditionAreConverted) {
    EXPECT_FALSE(oldEditionName(12) || oldEditionPenKey(20) || oldEditionKeyCount(store, -1));
    EXPECT_EQ(oldEditionKey(18), "Software\\Meridanstudios\\STRIPORA4 Lumo");
    const std::string pens = "Software\\Meridanstudios\\Pictarelle3\\penSetting";
    // No value means that the edition left no key at all; 0 means that the key is there but holds
    // no pens.
    EXPECT_EQ(oldEditionKeyCount(store, 5), std::nullopt);
    store.writeInt(pens, "curSlot", 0);
    EXPECT_EQ(oldEditionKeyCount(store, 5), 0);

    // A width alone is not a whole pen, so nothing is converted and no file is written.
    store.writeFloat(pens + "\\pen1", "WIDTH", 3);
    user.chosenFiles = {folder.file("none.pmt")};
    convertOldPenSettings(workspace, 5);
    EXPECT_THAT(folder.names(), testing::Not(testing::Contains("none.pmt")));

    writePenSettingRecord(store, pens + "\\wc2", {.width = 8.5, .effect = 20});
    writePenSettingRecord(store, pens + "\\blur21", {});
    writePenSettingRecord(store, pens + "\\lighten5", {});
    // Conversion goes into the chosen file alone: both the old settings and the workspace's own
    // method list must stay as they are.
    const auto before = store.values;
    user.chosenFiles = {folder.file("old.pmt")};
    convertOldPenSettings(workspace, 5);
    EXPECT_EQ(user.fileRequests.back().name, "pT3");
    EXPECT_EQ(store.values, before);
    EXPECT_EQ(list.count(), kDefaultMethodCount);
    EXPECT_THAT(user.warnings, IsEmpty());

    CPenMethodMngr made;
    ASSERT_EQ(readPenMethodSetFile(folder.file("old.pmt"), made, eSetLoad::Replace).loaded, 2);
    EXPECT_EQ(made.getItem(0)->name() + made.getItem(1)->name(), "透明水彩2加深5");
    // The effect of 20 becomes the first mode parameter, and the width of 8.5 a radius of 850
    // hundredths.
    EXPECT_EQ(made.getItem(0)->getMethodRec()->mode.params[0], 20);
    EXPECT_EQ(made.getItem(0)->shape()->getRadiusX100(), 850);

    user.chosenFiles = {folder.file("missing/old.pmt")};
    convertOldPenSettings(workspace, 5);
    EXPECT_THAT(user.warnings, ElementsAre(StartsWith("笔刷集的储存失败了! (err=")));
}

} // namespace
} // namespace pictarelle
