/*
 * Checks how the layers of a picture are laid over the paper into one composite, and the updates
 * that redo only part of it. Layers are taken from the bottom up, each scaled by the opacity of
 * the layers it hangs under, in bands of rows that threads can share; the grid is drawn over the
 * result. Tests that change a layer's fields directly call an update themselves to bring the
 * composite in line. Partial updates have to match a full composition pixel for pixel.
 */
#include "engine/core/parallel.h"
#include "engine/document/view/compositor.h"
#include "support/picture_snapshot.h"
#include "support/rasters.h"
#include "support/test_picture.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

class Composition : public testing::Test, public CTestPicture {
protected:
    CLayerData& addFlatLayer(uint32_t pixel) { return *paper.getLayer(addLayer(filledRaster({64, 48}, pixel))); }
    uint32_t shown(int x, int y) const { return paper.compositeImage().getPixel(x, y); }
};

TEST(OpacityTable, ScalesALayerByItsAncestors) {
    struct SRow {
        int depth;
        uint8_t opacity;
        bool visible;
        int effective;
    };
    const SRow rows[] = {
        {0, 128, true, 128}, {1, 128, true, 64},  {2, 255, true, 64}, {1, 255, true, 128}, // Its sibling has no say.
        {0, 100, false, 0},  {1, 255, true, 100}, // A hidden head hides only itself.
        {4, 255, true, 0},                        // No layer has had depth 3.
        {250, 255, true, 0},
    };
    // One table serves all rows in their order, because a layer's value depends on the last layer
    // seen at each lower depth. The second row is 128 * 128 / 255, rounded down to 64; the third
    // keeps its parent's 64, as its own 255 takes nothing away.
    COpacityTable table;
    for (const SRow& row : rows) {
        CLayerData layer;
        layer.setDepth(row.depth);
        layer.blend.opacity = row.opacity;
        layer.visible = row.visible;
        EXPECT_EQ(table.getEffectiveOpacity(layer), row.effective) << "row " << &row - rows;
    }
}

TEST_F(Composition, LaysTheVisibleLayersOverThePaperAtTheirOffsets) {
    paper.changePaperColor(0x0000FF);
    paper.getLayer(0)->blend.opacity = 128;
    TMTC spot = filledRaster({70, 60}, kTransparentWhite);
    spot.setPixel(15, 46, 0xFFFF0000);
    // The reference is used again after another layer has been added, so adding must not move the
    // layers in memory.
    CLayerData& child = *paper.getLayer(addLayer(spot, {5, 6}));
    child.setDepth(1);
    child.blend.opacity = 128;
    addFlatLayer(0xFF00FF00).visible = false;
    paper.updateAll();

    TMTC expected = filledRaster({64, 48}, 0xFF0000FF);
    // The layer's 15, 46 less the offset 5, 6 is canvas 10, 40. The child's 128 under its parent's
    // 128 makes 64, so red gets 64 and the paper's blue keeps 191.
    expected.setPixel(10, 40, makeArgb(255, 64, 0, 191));
    EXPECT_TRUE(samePixels(paper.compositeImage(), expected));
    // The reduced opacity is for drawing only. Written back to the layer, it would shrink again
    // with each update.
    EXPECT_EQ(child.blend.opacity, 128);
}

TEST_F(Composition, OfATransparentPictureKeepsAlpha) {
    ASSERT_TRUE(paper.setOpaqueBackground(false));
    EXPECT_EQ(shown(3, 3), kTransparentWhite);
    addFlatLayer(0x80FF0000);
    EXPECT_EQ(shown(3, 3), 0x80FF0000);

    // The background is transparent already, and a call that changes nothing returns false.
    EXPECT_FALSE(paper.setOpaqueBackground(false));
    paper.setPaperColor(0xFFFFFE);
    EXPECT_FALSE(paper.setOpaqueBackground(true));
}

TEST_F(Composition, UnderTheSegmentDrawerIgnoresTheAlphaOfMultiplyLayers) {
    addFlatLayer(0x00808080).blend.mode = eBlendMode::Multiply;
    paper.updateAll();
    EXPECT_EQ(shown(3, 3), kOpaqueWhite);
    paper.getLayer(1)->image.setPixel(3, 3, 0x00404040);
    paper.selectStrokeSegmentDrawer();
    paper.updateAll();
    // Under this engine an alpha of 0 does not hide the pixel: white multiplied by 0x40 gives
    // 0x40. Before the switch, such a pixel left the paper white.
    EXPECT_EQ(shown(3, 3), 0xFF404040);
}

TEST_F(Composition, DoesNotRepeatADissolvePatternFromBandToBand) {
    CLayerData& layer = addFlatLayer(kOpaqueBlack);
    layer.blend.dissolve = true;
    layer.blend.density = 128;
    paper.updateAll();
    // Row 32 is in a later band than row 0. A pattern that started afresh in each band would make
    // the two rows equal, as the layer is one flat colour.
    EXPECT_FALSE(std::ranges::equal(paper.compositeImage().row(0, 0, 32), paper.compositeImage().row(32, 0, 32)));
}

TEST_F(Composition, DrawsTheGridFromTheCanvasOriginOnce) {
    paper.setGrid(true, {10, 1});
    // A cell height of 1 is raised to 2, since lines on each row would leave nothing between them.
    EXPECT_EQ(paper.state().grid.cell, (SSize{10, 2}));
    const TMTC whole = paper.compositeImage();
    EXPECT_EQ(shown(11, 1), kOpaqueWhite);
    EXPECT_EQ(shown(10, 1), 0xFFD0D0D0);
    EXPECT_EQ(shown(11, 2), 0xFFD0D0D0);
    // Where two lines cross, both darken the pixel: 0xD0 is 208, and 208 * 208 / 255 is 169, or
    // 0xA9. A grid drawn twice would darken its lines in the same way and fail the comparisons
    // below.
    EXPECT_EQ(shown(10, 2), 0xFFA9A9A9);
    // The rectangle starts between grid lines and runs past the right edge. A grid counted from
    // its corner would put the lines elsewhere.
    paper.updateRect(0, {7, 3, 100, 9});
    EXPECT_TRUE(samePixels(paper.compositeImage(), whole));
    // As work that must not see the grid leaves it.
    paper.composeRect(paper.canvasRect(), TPaper::eGrid::Without);
    EXPECT_EQ(shown(10, 2), kOpaqueWhite);
    paper.redrawGrid();
    EXPECT_TRUE(samePixels(paper.compositeImage(), whole));

    paper.setOpaqueBackground(false);
    // Over an empty background the lines are opaque, so the grid is seen although there is nothing
    // for it to darken.
    EXPECT_EQ(shown(10, 1), 0xFFD0D0D0);
    EXPECT_EQ(shown(11, 1), kTransparentWhite);
    paper.updateAll(TPaper::eGrid::Without);
    EXPECT_EQ(shown(10, 1), kTransparentWhite);
    paper.redrawGrid();
    EXPECT_EQ(shown(10, 1), 0xFFD0D0D0);
}

TEST(CompositionInBands, OfALargeRectangleIsTheSameForAnyNumberOfThreads) {
    // Large enough to be shared. The rectangle starts on the last row of a band, so its first band has one row; the
    // last has 26.
    constexpr SSize kCanvas{1030, 300};
    const SRect rects[] = {{3, 31, 1020, 259}, rectFromSize(kCanvas)};
    enum class eEngine { Modern, Transparent, Segments, Dissolving };
    for (const eEngine engine : {eEngine::Modern, eEngine::Transparent, eEngine::Segments, eEngine::Dissolving}) {
        CTestPicture picture(kCanvas);
        TPaper& paper = picture.paper;
        picture.setLayerPixels(0, randomRaster(kCanvas, 1));
        CLayerData& upper = *paper.getLayer(picture.addLayer(randomRaster({700, 230}, 2), {-13, 40}));
        upper.blend = {.opacity = 170, .dissolve = engine == eEngine::Dissolving, .density = 150};
        picture.addLayer(randomRaster({400, 300}, 3), {-500, 5}, eBlendMode::Screen);
        if (engine == eEngine::Transparent) paper.setOpaqueBackground(false);
        if (engine == eEngine::Segments) paper.selectStrokeSegmentDrawer();

        // Every mode on the usual engine; a few on the others, whose bands are cut alike.
        const int step = engine == eEngine::Modern ? 1 : engine == eEngine::Dissolving ? kBlendModeCount : 3;
        for (int mode = 0; mode < kBlendModeCount; mode += step) {
            upper.blend.mode = static_cast<eBlendMode>(mode);
            for (const SRect& rect : rects) {
                const auto composed = [&](int threads) {
                    // The thread count holds while this object lives, so it has to be made before
                    // the composition and last until its end.
                    const CThreadCount chosen(threads);
                    // Passing the layer count takes in all layers. They are composed anew for each
                    // call, so the changes of mode need no update of the paper's composite.
                    return paper.composeBelow(paper.getLayerCount(), rect);
                };
                EXPECT_TRUE(samePixels(composed(4), composed(1)))
                    << "mode " << mode << ", engine " << static_cast<int>(engine) << ", " << rect.top;
            }
        }
    }
}

TEST(CompositionOverPaper, IsThePaperWithTheLowestLayerDrawnOverIt) {
    // An odd width. At the first offset the painted layer falls short of the canvas's top and right edges and leaves
    // it at the others; at the second, the other way round.
    constexpr SSize kCanvas{67, 45};
    constexpr uint32_t kPaper = 0xFF3366CC;
    const TMTC painted = randomRaster({50, 40}, 4);
    CTestPicture picture(kCanvas);
    TPaper& paper = picture.paper;
    paper.changePaperColor(kPaper & kRgbMask);
    CLayerData& layer = *paper.getLayer(picture.addLayer(painted));
    layer.blend.opacity = 200;

    // Each channel of an opaque pixel takes the colour's share, in 255ths rounded down.
    const auto over = [](uint32_t pixel, uint32_t color, int coverage) {
        // For 100 over 51 at a coverage of 200 this is (20000 + 2805) / 255, or 89.
        const auto mix = [&](int below, int above) { return (above * coverage + below * (255 - coverage)) / 255; };
        return makeArgb(255, mix(redOf(pixel), redOf(color)), mix(greenOf(pixel), greenOf(color)),
                        mix(blueOf(pixel), blueOf(color)));
    };
    enum class eLowest { Transparent, Hidden, StandIn };
    for (const SPoint offset : {SPoint{9, -12}, SPoint{-14, 3}})
        for (const eLowest lowest : {eLowest::Transparent, eLowest::Hidden, eLowest::StandIn})
            for (const SRect& rect : {rectFromSize(kCanvas), SRect{3, 31, 60, 10}}) {
                layer.offset = offset;
                // Three ways to have just the painted layer over the paper: above a visible but
                // empty layer, above a hidden one, or above a hidden one with the painted pixels
                // handed in through the choice. The expected image is the same for all three.
                paper.getLayer(0)->visible = lowest == eLowest::Transparent;
                // The target starts with random pixels, so old content that shows through inside
                // the rectangle and writes outside it are both noticed.
                const TMTC before = randomRaster(kCanvas, 5);
                TMTC expected = before;
                for (int y = rect.top; y < rect.bottom(); ++y)
                    for (int x = rect.left; x < rect.right(); ++x) {
                        const SPoint at = SPoint{x, y} + offset;
                        // Off the layer the colour has alpha 0, which leaves the bare paper.
                        const bool onLayer = rectContains(painted.getBounds(), at);
                        const uint32_t color = onLayer ? painted.getPixel(at.x, at.y) : kTransparentWhite;
                        // The opacity scales the pixel's alpha first, with a rounding of its own:
                        // an alpha of 128 gives 25600 / 255, or 100.
                        expected.setPixel(x, y, over(kPaper, color, 200 * alphaOf(color) / 255));
                    }
                TMTC composed = before;
                const SLayerChoice choice = lowest == eLowest::StandIn
                                                ? SLayerChoice{.standInLayer = layer.index, .standIn = &painted}
                                                : SLayerChoice{};
                composeLayers(composed, rect.topLeft(), paper.state(), rect, choice);
                EXPECT_TRUE(samePixels(composed, expected))
                    << offset.x << ", " << static_cast<int>(lowest) << ", " << rect.top;
            }
}

TEST(LayerArea, IsWhereTheLayerAndItsChildrenHaveContent) {
    CTestPicture picture({256, 256});
    TPaper& paper = picture.paper;
    // An empty layer has no area to update, hence false.
    EXPECT_FALSE(paper.updateLayerArea(0));
    paper.getLayer(0)->image.setPixel(5, 5, kOpaqueBlack);
    CLayerData& child = *paper.getLayer(paper.insertLayerAt(1, {{300, 300}}));
    child.setDepth(1);
    child.offset = {40, 40};
    // Less the offset of 40 this is canvas 200, 200, far from the parent's content at 5, 5.
    child.image.setPixel(240, 240, kOpaqueBlack);
    // Depth 0 makes this a layer beside the first and not one of its children.
    paper.getLayer(paper.insertLayerAt(2, {{256, 256}}))->setDepth(0);
    paper.getLayer(2)->image.setPixel(100, 100, kOpaqueBlack);

    EXPECT_TRUE(paper.updateLayerArea(0));
    EXPECT_EQ(paper.compositeImage().getPixel(5, 5), kOpaqueBlack);
    EXPECT_EQ(paper.compositeImage().getPixel(200, 200), kOpaqueBlack);
    // The point lies between the other two and is still white, so the update did not cover one
    // rectangle spanning both.
    EXPECT_EQ(paper.compositeImage().getPixel(100, 100), kOpaqueWhite);

    // The rectangle ends at column 99, so the pixel in column 100 has to wait. It must still count
    // as changed afterwards, or the next call would pass over it.
    paper.updateDirtyBlocks(2, SRect{0, 0, 100, 256});
    EXPECT_EQ(paper.compositeImage().getPixel(100, 100), kOpaqueWhite);
    paper.updateDirtyBlocks(2);
    paper.selectLayer(2);
    EXPECT_TRUE(isInStep(paper));
}

TEST_F(Composition, OverTheLayersBelowEqualsTheWhole) {
    paper.getLayer(0)->blend.opacity = 150;
    addLayer(randomRaster({64, 48}, 1));
    CLayerData& dragged = *paper.getLayer(addLayer(randomRaster({90, 70}, 2), {}, eBlendMode::Screen));
    paper.getLayer(1)->setDepth(1);
    dragged.setDepth(1);
    const SRect visible{0, 0, 64, 48};
    // Layers 0 and 1 are composed once. Moving layer 2 does not change them, so this image stays
    // good while that layer is dragged.
    const TMTC below = paper.composeBelow(2, visible);
    dragged.offset = {11, 13};
    // Layer 0 is not drawn again here, but its opacity of 150 must still reach the dragged child.
    paper.updateRectOver(below, 2, visible);
    EXPECT_TRUE(isInStep(paper));
}

TEST(Navigator, FollowsEveryChangeExactly) {
    // Smaller than the canvas, equal to it and larger: at 37 wide one image pixel takes in about
    // four canvas columns, at 400 one canvas pixel spreads over more than two.
    for (const SSize size : {SSize{37, 23}, {150, 100}, {400, 270}}) {
        CTestPicture picture({150, 100});
        TPaper& paper = picture.paper;
        paper.setBackgroundMode(false, true);
        EXPECT_EQ(paper.renderNavigatorImage(size).getPixel(8, 0), 0xFFE0E0E0);
        for (const SRect rect : {SRect{0, 0, 1, 1}, {77, 41, 3, 2}, {149, 99, 1, 1}, {130, 80, 1, 1}}) {
            paper.getLayer(0)->image.fillRect(rect, kOpaqueBlack);
            paper.updateRect(0, rect);
            // A new object has no earlier image to build on. The paper's own image must equal it
            // after each small change, up to the last row and column.
            CNavigatorImage fresh;
            EXPECT_TRUE(samePixels(paper.renderNavigatorImage(size),
                                   fresh.render(size, paper.compositeImage(), eBackdrop::Checkerboard)));
        }
    }
}

} // namespace
} // namespace pictarelle
