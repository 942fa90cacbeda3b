/*
 * Checks the list of pen methods, with its built-in entries and the shortcuts that point into it
 * by index, and the copies and icons that methods carry. It also checks how settings of the older
 * pens turn into a method record and shape parameters. Exact records are compared throughout, so a
 * change in rounding or in a default shows up here.
 */
#include "engine/paint/method/pen_method_mngr.h"
#include "engine/paint/pen/pen_shape_obj.h"
#include "support/rasters.h"

namespace pictarelle {
namespace {

using Shortcuts = CPenMethodMngr::Shortcuts;

TEST(PenMethodMngr, TheBuiltInMethodsComeNamedAndShaped) {
    CPenMethodMngr list;
    ASSERT_EQ(list.addDefaults(), 9);
    EXPECT_EQ(list.curIndex(), 0);
    // Names and radii go by list index. Radii are in hundredths: the conversion test below turns a
    // width of 16 into 1600.
    const char* names[] = {"铅笔", "喷枪", "透明水彩", "模糊", "橡皮擦", "画刀", "指尖", "加亮", "加深"};
    const int radii[] = {100, 3000, 1600, 1200, 1200, 1500, 1500, 2500, 2500};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(list.getItem(i)->name(), names[i]);
        EXPECT_EQ(list.getItem(i)->getShapeParams()->size.radius, radii[i]);
        // Finding each id at its own index also proves that no two built-in methods share an id.
        EXPECT_EQ(list.findById(list.getItem(i)->id()), i);
    }
    EXPECT_EQ(recordSize<SPenMethodRec>(), 44U);

    EXPECT_EQ(list.getEraserIndex(), 4);
    // An index past the end is refused here and the old one stays; the clamped call takes the last
    // method, 8, instead.
    EXPECT_FALSE(list.setAltIndex(20));
    EXPECT_TRUE(list.setAltIndexClamped(20));
    EXPECT_EQ(list.getEraserIndex(), 8);
}

TEST(PenMethodMngr, ShortcutsAfterAnEditFollowTheirMethods) {
    CPenMethodMngr list;
    list.addDefaults();
    // There are nine methods, so 40 counts as the last. Inserting at 2 moves the shortcuts above 2
    // up by one and leaves 2 itself alone. Deleting 1 moves those above 1 down, while 1 stays and
    // now names the method that followed.
    list.setShortcuts({1, 2, 3, 8, 40});
    list.insertAt(2, list.getCur()->clone());
    EXPECT_EQ(list.getShortcuts(), (Shortcuts{1, 2, 4, 9, 9}));
    list.deleteItem(1);
    EXPECT_EQ(list.getShortcuts(), (Shortcuts{1, 1, 3, 8, 8}));

    list.select(8);
    // The last method goes, so the selection and the shortcuts that named it fall back to the new
    // last one, 7.
    list.deleteItem(8);
    EXPECT_EQ(list.getShortcuts(), (Shortcuts{1, 1, 3, 7, 7}));
    EXPECT_EQ(list.curIndex(), 7);
}

TEST(PenMethod, AnIconIsShrunkOnlyWhenItExceedsItsBox) {
    CPenMethodObj method;
    // 200 by 100 is scaled by 0.64 to fit the box of 128 and keeps its proportions. The small icon
    // is 32 by 32 even so.
    method.setIcon(filledRaster({200, 100}, 0xFF336699));
    EXPECT_TRUE(samePixels(*method.icon(), filledRaster({128, 64}, 0xFF336699)));
    EXPECT_TRUE(samePixels(*method.iconSmall(), filledRaster({32, 32}, 0xFF336699)));
    method.setIcon(randomRaster({64, 64}));
    // The argument is the method's own icon, so setIcon has to cope with a source that it is about
    // to replace. The random pixels would betray any resampling.
    method.setIcon(*method.icon());
    EXPECT_TRUE(samePixels(*method.icon(), randomRaster({64, 64})));
    // An empty raster removes the icon.
    method.setIcon(TMTC());
    EXPECT_FALSE(method.hasIcon());
}

TEST(PenMethod, ASlotHoldsACopyThatRemembersItsOrigin) {
    CPenMethodMngr list;
    list.addDefaults();
    // These refer to entries of the list, so the list must not be edited while they are in use.
    const CPenMethodObj& airbrush = *list.getItem(1);
    const CPenMethodObj& eraser = *list.getItem(4);
    SPenMethodSlot slot;
    // The refused assignment leaves the slot without a method, so there is nothing to apply the
    // settings to.
    EXPECT_FALSE(slot.assignPenMethodSlot(0, CPenMethodObj(), "a.pmt"));
    EXPECT_FALSE(slot.applyMethodSlot(*eraser.getMethodRec(), *eraser.shape()));

    ASSERT_TRUE(slot.assignPenMethodSlot(1, airbrush, "a.pmt"));
    EXPECT_EQ(list.findById(slot.id), 1);
    // Applying replaces the settings of the slot's copy but not its name. The airbrush in the list
    // keeps its radius of 3000, which shows that the slot shares nothing with it.
    ASSERT_TRUE(slot.applyMethodSlot(*eraser.getMethodRec(), *eraser.shape()));
    EXPECT_EQ(slot.method->getShapeParams(), eraser.getShapeParams());
    EXPECT_EQ(slot.method->name(), "喷枪");
    EXPECT_EQ(airbrush.getShapeParams()->size.radius, 3000);
}

TEST(OldPens, BecomeMethodsAndShapes) {
    // The values sit at rounding edges: the size 32.99999 must come out as 330 and the width
    // 15.99999 as 1600, while the effect 65.9 becomes 65 and the spacing 0.255 becomes 250.
    const SPenSettingRecord old{.minSize = 32.99999F,
                                .width = 15.99999F,
                                .gamma = 1.5F,
                                .effect = 65.9F,
                                .env = 40,
                                .speed = 30,
                                .ifSize = true,
                                .ifEdge = true,
                                .useTone = true,
                                .opaque = 0.5F,
                                .penSpacing = 0.255F,
                                .airMap = 3};
    EXPECT_EQ(
        convertOldPenSetting(ePenType::Pen, old),
        (SPenMethodRec{{.pencil = true, .params = {65, 40, 30}}, false, true, {true, false, 500, 150, 250, 8, 2}}));
    EXPECT_EQ(convertOldShapeParams(ePenType::Pen, old).size, (SPenSize{1600, 1000, 0, 330}));

    // Each type converts the same old record, so the differences come from the type alone. Darken
    // and lighten share a kind and are told apart by `subKind`; the second blur becomes an
    // airbrush that differs from the plain one in its hardness.
    const struct {
        ePenType type;
        ePenKind kind;
        int subKind, denseBelow, substepBelow, hardness;
    } cases[] = {
        {ePenType::Watercolor, ePenKind::Watercolor, 0, 0, 1, 0}, {ePenType::Blur, ePenKind::Blur, 0, 0, 1, 1000},
        {ePenType::Eraser, ePenKind::Eraser, 0, 4, 3, 0},         {ePenType::Blur2, ePenKind::Airbrush, 0, 0, 1, 1000},
        {ePenType::Airbrush, ePenKind::Airbrush, 0, 0, 1, 0},     {ePenType::Rubpen, ePenKind::Fingertip, 0, 0, 1, 0},
        {ePenType::Darken, ePenKind::DodgeBurn, 0, 0, 1, 0},      {ePenType::Lighten, ePenKind::DodgeBurn, 1, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(getPenTypeKey(c.type));
        const SPenMethodRec record = convertOldPenSetting(c.type, old);
        EXPECT_EQ(record.mode.kind, c.kind);
        EXPECT_EQ(record.mode.subKind, c.subKind);
        EXPECT_FALSE(record.mode.pencil);
        EXPECT_EQ(record.stroke.denseBelow, c.denseBelow);
        EXPECT_EQ(record.stroke.substepBelow, c.substepBelow);
        EXPECT_EQ(convertOldShapeParams(c.type, old).control.hardness, c.hardness);
    }
}

} // namespace
} // namespace pictarelle
