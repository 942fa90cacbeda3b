/*
 * Checks how the workspace's colours, pen and resource sets reach the pictures. A test changes
 * them through the fixture's references and reads the effect back from a picture's pixels,
 * gradation or stroke settings. The picture made last is the active one and takes pen changes at
 * once; an earlier one catches up when it is made active. Pen size values are hundredths, so 200
 * is a radius of 2.
 */
#include "engine/document/paper.h"
#include "engine/paint/gradation/gradation.h"
#include "engine/paint/stroke/stroke_mngr.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/document_list.h"
#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/painting/resource_sets.h"
#include "support/test_workspace.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

struct Painting : testing::Test, CTestWorkspace {
    static uint32_t shownAt(CDocument& document, SPoint point) {
        return document.paper().compositeImage().getPixel(point.x, point.y) & kRgbMask;
    }

    CColorMngr& colors = workspace.colors();
    CCurrentPen& pen = workspace.pen();
    SResourceSets& sets = workspace.sets();
};

TEST_F(Painting, AFirstStartHasTheBuiltInSets) {
    EXPECT_EQ(sets.methods.count(), 9);
    EXPECT_EQ(sets.shapes.count(), 7);
    EXPECT_EQ(sets.tones.count(), 2);
    EXPECT_EQ(sets.gradations.count(), 5);
    EXPECT_EQ(sets.palette.count(), 256);
    EXPECT_EQ(pen.methodName(), sets.methods.getItem(0)->name());
    EXPECT_TRUE(pen.isBrushMode());
}

// The return value tells whether the colour changed, not whether a change was posted. With the
// default source, 0xFF102030 counts as equal to 0x102030 and is dropped: no post, and the stored
// value keeps its top byte. From RgbBar the same call also returns false, yet it posts and stores
// the new value.
TEST_F(Painting, OnlyTheGeneralSourceKeepsAnUnchangedColourToItself) {
    int posts = 0;
    const auto listener = workspace.changes().subscribe({eChange::Foreground}, [&](const SChange&) { ++posts; });
    EXPECT_TRUE(colors.setForeground(0x102030));
    EXPECT_FALSE(colors.setForeground(0xFF102030));
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(colors.foreground(), 0x102030U);
    EXPECT_FALSE(colors.setForeground(0xFF102030, eColorSource::RgbBar));
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(colors.foreground(), 0xFF102030);
}

TEST_F(Painting, AHueChosenForAGreyIsKept) {
    const SHsvColor greenish{120 << 16, 0, 100 << 16};
    colors.setForegroundHsv(greenish);
    EXPECT_EQ(colors.foreground(), 0x646464U);
    EXPECT_EQ(colors.hsv(), greenish);
    EXPECT_EQ(colors.pureHueColor(), 0x00FF00U);

    // Black has no hue of its own, so the green chosen before stays. A colour with a hue, such as
    // 0x800000 below, replaces it.
    colors.setForeground(0x000000, eColorSource::Field);
    EXPECT_EQ(colors.pureHueColor(), 0x00FF00U);
    colors.setHsvColor({240 << 16, 0, 0}, 0x000000);
    EXPECT_EQ(colors.pureHueColor(), 0x0000FFU);
    colors.setForeground(0x800000);
    EXPECT_EQ(colors.pureHueColor(), 0xFF0000U);
    // One step of four. The changes of -2.5, 2.5 and -63.75 are cut toward zero, so red goes from
    // 10 to 8, green from 0 to 2 and blue from 255 to 192; the top byte is dropped.
    EXPECT_EQ(lerpColour(0xFF0A00FF, 0x000A00, 4, 1), 0x0802C0U);
}

TEST_F(Painting, TheFixedGradationRunsFromTheBackgroundToTheDrawingColour) {
    const CGradation& gradation = newDocument().paper().gradation();
    colors.setForeground(0xFF0000);
    colors.setBackground(0x0000FF);
    EXPECT_EQ(gradation.valueAt(0, 0), 0xFFFF0000);
    colors.swapColors();
    EXPECT_EQ(gradation.valueAt(0, 0), 0xFF0000FF);
    EXPECT_EQ(colors.hsv().hue, 240 << 16);

    // The set's gradation is edited directly here, so the test posts the change itself to make the
    // picture take it over.
    sets.gradations.getFixed()->setRepeat({.shape = eGradShape::Angular});
    workspace.changes().post(eChange::GradationSet);
    EXPECT_EQ(gradation.mode().shape, eGradShape::Angular);
}

TEST_F(Painting, TheNextStrokeHasTheNewSizeColourAndMethod) {
    const auto isReddish = testing::Truly([](uint32_t color) { return redOf(color) == 255 && greenOf(color) < 128; });
    CDocument& document = newDocument();
    colors.setForeground(0xFF0000);
    // A radius of 2 around y = 24 does not reach (30, 30), six pixels away; the 12 set further
    // down does.
    pen.setSizeValue(200);
    drawStroke(document, {{10, 24}, {30, 24}, {50, 24}});
    EXPECT_THAT(shownAt(document, {30, 24}), isReddish);
    EXPECT_EQ(shownAt(document, {30, 30}), 0xFFFFFFU);
    pen.setSizeValue(1200);
    drawStroke(document, {{10, 24}, {30, 24}, {50, 24}});
    EXPECT_THAT(shownAt(document, {30, 30}), isReddish);

    pen.setMethod(*sets.methods.getItem(sets.methods.getEraserIndex()));
    drawStroke(document, {{10, 24}, {30, 24}, {50, 24}});
    EXPECT_GT(greenOf(shownAt(document, {30, 24})), 200);
}

TEST_F(Painting, APictureTakesThePenWhenItBecomesActive) {
    CDocument& first = newDocument();
    CDocument& second = newDocument();
    pen.editMethod([](SPenMethodRec& method) {
        method.stroke.spacing = 770;
        method.stroke.opacity = 500;
        method.useTone = true;
    });
    EXPECT_EQ(pen.opacity(), 0.5F);
    EXPECT_TRUE(pen.stroke().useTone());
    EXPECT_EQ(second.paper().getStrokeMngr()->getParams(), pen.method().stroke);
    pen.togglePenMode();
    EXPECT_EQ(second.paper().engineLevel(), eEngineLevel::DabStepper);

    // The first picture was not active during the edits, so its stroke settings and engine level
    // are brought up to date only here.
    workspace.documents().setActive(&first);
    EXPECT_EQ(first.paper().getStrokeMngr()->getParams().spacing, 770);
    EXPECT_EQ(first.paper().engineLevel(), eEngineLevel::DabStepper);
}

TEST_F(Painting, SizesAreClampedAndFollowTheBarsScale) {
    EXPECT_TRUE(pen.setSizeValue(99999));
    EXPECT_FALSE(pen.setSizeValue(20001));
    EXPECT_EQ(pen.getSizeDisplay(), 200);
    // Up to position 40 a step adds 0.5, and beyond it 4.5: 20 + 4.5 = 24.5 at 41, and 20 + 40 *
    // 4.5 = 200 at 80. Position 0 gives 0.1 instead of 0.
    const std::pair<int, float> stops[] = {{0, 0.1F}, {1, 0.5F}, {40, 20}, {41, 24.5F}, {80, 200}};
    for (const auto& [position, size] : stops) {
        EXPECT_EQ(penSizeFromBarPos(position), size);
        EXPECT_EQ(barPosFromPenSize(kSizeBarLength, size), position);
    }
}

} // namespace
} // namespace pictarelle
