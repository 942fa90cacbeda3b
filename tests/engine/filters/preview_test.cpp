// What the dialogs are given: previews on the layer and on copies of it, and histograms.
#include "engine/filters/preview/histogram.h"
#include "engine/filters/preview/preview_copies.h"
#include "filter_rig.h"
#include "support/block_images.h"
#include "support/picture_snapshot.h"

namespace pictarelle {
namespace {

// Checks what a CFlt4Core shows before a filter is applied. Previews drawn into the layer are
// compared with a direct application and must vanish when replaced, refused or abandoned; scaled
// and cropped copies are compared with the same filter run on a small raster; histograms are
// compared with counts done by hand. Rectangles come in two spaces, canvas and layer, which differ
// by the layer's offset, and preview takes its area as edges while renderArea takes a position and
// size. partOf cuts a rectangle out as a raster of its own, to match what renderArea returns.
TMTC partOf(const TMTC& raster, const SRect& rect) {
    TMTC part(rect.size());
    part.copyRectFrom(raster, {}, rect);
    return part;
}

TEST(FilterPreview, ShowsTheResultInTheVisiblePartAndNothingElsewhere) {
    const SRect visibleCanvas{17, 9, 20, 25};
    // Layer position is canvas position plus offset: (17, 9) + (3, 2) = (20, 11), with the size
    // unchanged.
    const SRect visible = rectFromPointSize(visibleCanvas.topLeft() + CSubjectRig::kOffset, visibleCanvas.size());
    for (const SFilterInfo& info : filterCatalogue()) {
        // These come out a little differently in a part.
        if (info.filter == eFilter::MotionBlur || info.filter == eFilter::NoiseOld || info.filter == eFilter::GammaOld)
            continue;
        SCOPED_TRACE(info.action);
        const TFilterParams params = sampleFilterParams(info.filter);
        // The second rig never sees a preview, so it supplies the result that the first has to
        // reach.
        CSubjectRig rig(eSetting::Feathered), direct(eSetting::Feathered);
        ASSERT_TRUE(direct.apply(params));
        TMTC expected = rig.pixels();
        expected.copyRectFrom(direct.pixels(), visible.topLeft(), visible);

        CFlt4Core core(rig.paper, rig.index);
        // A different preview goes first, overlapping the visible part. If the next one didn't
        // take it back, threshold pixels would remain outside the visible part or be filtered a
        // second time.
        ASSERT_TRUE(core.preview(SFltThreshold{}, {0, 0, 30, 30}));
        ASSERT_TRUE(core.preview(params, rectToEdges(visibleCanvas)));
        // renderArea is called while the preview is in the layer and must still start from the
        // unfiltered pixels.
        EXPECT_TRUE(samePixels(core.renderArea(params, visible).value(), partOf(expected, visible)));
        EXPECT_TRUE(samePixels(rig.pixels(), expected));
        // Applying on top of a preview must give what applying without one gives, over the whole
        // selection and not just the visible part.
        ASSERT_TRUE(core.apply(params));
        EXPECT_TRUE(samePixels(rig.pixels(), direct.pixels()));
    }
}

TEST(FilterPreview, IsTakenBackWithoutATrace) {
    CTestPicture picture({100, 100});
    picture.drawStroke({{5, 5}, {20, 9}});
    // Cleared so that a preview which marks the picture as modified is noticed.
    picture.paper.setModified(false);
    const SPictureSnapshot before = snapshotOf(picture.paper);
    const TMTC composite = picture.paper.compositeImage();
    const int events = picture.eventCount();
    const auto expectNoTrace = [&] {
        EXPECT_TRUE(samePicture(picture.paper, before));
        EXPECT_TRUE(samePixels(picture.paper.compositeImage(), composite));
        // Equal pixels aren't enough: a block that the preview allocated and left behind empty
        // would still count here.
        EXPECT_EQ(allocatedBlocks(picture.paper.getLayer(0)->image), 1);
        EXPECT_EQ(picture.eventCount(), events);
        EXPECT_FALSE(picture.paper.isModified());
    };
    {
        CFlt4Core core(picture.paper, 0);
        ASSERT_TRUE(core.preview(SFltTile{}, {10, 10, 90, 90}));
        EXPECT_FALSE(samePixels(picture.paper.compositeImage(), composite));
        // A refused preview returns false and also removes the one shown before it.
        EXPECT_FALSE(core.preview(SFltTile{.colorCount = 0}, {10, 10, 90, 90}));
        expectNoTrace();
        ASSERT_TRUE(core.preview(SFltTile{}, {10, 10, 90, 90}));
        // An area wholly off the canvas is no failure: the call returns true and just removes the
        // old preview.
        EXPECT_TRUE(core.preview(SFltTile{}, {200, 0, 300, 90})) << "scrolled away";
        expectNoTrace();
        // This preview is still showing when the core goes out of scope, so the check after the
        // block tests the destructor.
        ASSERT_TRUE(core.preview(SFltCloud{}, {0, 0, 100, 100}));
    }
    expectNoTrace();
}

TEST(FilterPreview, ReusedNoiseFollowsEveryValue) {
    const TMTC subject = filterSubject({40, 40});
    CFilterRig rig(subject);
    // All rows share one core, so noise kept from one call meets the changed values of the next;
    // filtered() builds a new rig each time and has nothing to reuse.
    const CFlt4Core core(rig.paper, rig.index);
    const SFltRock cases[] = {{},
                              {.range = 20},
                              {{.contrast = 90}},
                              {{.seed = 4, .contrast = 90}},
                              {{.seed = 4, .tile = {20, 30}, .contrast = 90}}};
    for (const SFltRock& rock : cases)
        EXPECT_TRUE(samePixels(core.renderArea(rock, subject.getBounds()).value(), filtered(subject, rock)));
}

TEST(FilterPreview, TheOthersShowTheResultWhenAllIsVisible) {
    // The three filters skipped above: with the whole layer as the area, they too must match the
    // applied result.
    for (const eFilter filter : {eFilter::MotionBlur, eFilter::NoiseOld, eFilter::GammaOld}) {
        const TMTC subject = filledRaster({20, 20}, opaqueGrey(128));
        CFilterRig rig(subject);
        const TFilterParams params = sampleFilterParams(filter);
        const std::optional<TMTC> shown = CFlt4Core(rig.paper, rig.index).renderArea(params, subject.getBounds());
        EXPECT_TRUE(samePixels(shown.value(), filtered(subject, params))) << actionOf(params);
    }
}

TEST(PreviewCopies, FittedSizesKeepAtLeastOnePixel) {
    EXPECT_EQ(fittedPreviewSize({400, 300}, 128), (SSize{128, 96}));
    // The limit becomes 256 * 0.8 = 204.8, cut to 204, and the width is three quarters of that,
    // 153.
    EXPECT_EQ(fittedPreviewSize({300, 400}, 256, 0.8), (SSize{153, 204}));
    // 8 * 128 / 4000 is about 0.26, which is raised to 1.
    EXPECT_EQ(fittedPreviewSize({4000, 8}, 128), (SSize{128, 1}));
}

TEST(PreviewCopies, ScaledCopyScalesLengthsAndIgnoresTheSelection) {
    CFilterRig rig(filterSubject({400, 100}));
    rig.select({0, 0, 5, 5});
    const CFlt4Core core(rig.paper, rig.index);
    // From 400 by 100 to 40 by 20 is a tenth across and a fifth down, so the amplitudes of 20
    // become 2 and 4.
    const TMTC copy = makeScaledCopy(core, {40, 20});
    EXPECT_TRUE(samePixels(filterScaledCopy(core, copy, SFltWave{.columnAmplitude = 20, .rowAmplitude = 20}),
                           filtered(copy, SFltWave{.columnAmplitude = 2, .rowAmplitude = 4})));

    // The texture would shrink to nothing.
    const auto floorWith = [](SSize texture) {
        SFltFloor floor;
        floor.textures[1].image = std::make_shared<const TMTC>(filledRaster(texture, 0xFF00FF00));
        return floor;
    };
    // 4 by 4 would scale to 0.4 by 0.8, so each side is held at one pixel.
    EXPECT_TRUE(samePixels(filterScaledCopy(core, copy, floorWith({4, 4})), filtered(copy, floorWith({1, 1}))));
}

TEST(PreviewCopies, CroppedCopyCarriesTheSelectionAlong) {
    CFilterRig rig(filledRaster({40, 40}, opaqueGrey(200)), {5, 5});
    rig.select({27, 27, 2, 2});
    const CFlt4Core core(rig.paper, rig.index);
    // The area starts at (30, 30) in a 40 by 40 layer, so just its first 10 by 10 pixels hold
    // content and the rest is transparent. The selection at canvas (27, 27) is (32, 32) in the
    // layer and (2, 2) in the copy.
    const SRect area{30, 30, 12, 12};
    TMTC expected = filledRaster(area.size(), kTransparentWhite);
    expected.fillRect({0, 0, 10, 10}, opaqueGrey(200));
    expected.fillRect({2, 2, 2, 2}, kOpaqueWhite);
    EXPECT_TRUE(samePixels(filterCroppedCopy(core, area, SFltThreshold{}, eCropSelection::Applied), expected));
    expected.fillRect({0, 0, 10, 10}, kOpaqueWhite);
    EXPECT_TRUE(samePixels(filterCroppedCopy(core, area, SFltThreshold{}, eCropSelection::Ignored), expected));
}

TEST(PreviewCopies, CheckerboardScrollsUnderTheImage) {
    const TMTC shown = showOnCheckerboard(rasterOf({{0xFF102030, 0x00000000}}), {40, 4}, {1, 0}, {-2, 0});
    EXPECT_EQ(shown.getPixel(0, 0), kOpaqueWhite);
    EXPECT_EQ(shown.getPixel(1, 0), 0xFF102030U);
    // The image's second pixel is fully transparent, so the board shows through it.
    EXPECT_EQ(shown.getPixel(2, 0), 0xFFD0D0D0U);
    EXPECT_EQ(shown.getPixel(34, 0), kOpaqueWhite);
}

TEST(PreviewCopies, CentrePickerStandsForTheLayer) {
    EXPECT_EQ(pickerToLayer({254, 100}, {64, 64}), (SPoint{127, 50}));
    // One picker pixel stands for two layer pixels here: 10 to the right and 10 up of the middle
    // gives 127 + 20 and 50 - 20.
    EXPECT_EQ(pickerToLayer({254, 100}, {74, 54}), (SPoint{147, 30}));
    CFilterRig rig(filledRaster({254, 100}, kOpaqueBlack));
    const TMTC picker = renderCentrePicker(CFlt4Core(rig.paper, rig.index), 1, {64, 64});
    // The layer takes 50 of the picker's rows, about row 64. Row 30 lies above it and row 50
    // inside it.
    EXPECT_EQ(picker.getPixel(20, 30), kOpaqueWhite);
    EXPECT_NE(picker.getPixel(20, 50), kOpaqueWhite);
    EXPECT_EQ(picker.getPixel(70, 64), 0xFFFF0000U);
}

SHistogram histogramOf(const TMTC& pixels) {
    CFilterRig rig(pixels);
    return countHistogram(CFlt4Core(rig.paper, rig.index));
}

TEST(Histogram, CountsByAlphaAndCoverageAndIgnoresThePreview) {
    CFilterRig rig(rasterOf({{0xFF0A141E, 0x330A1400, 0x00FFFFFF, 0xFFFFFFFF}}));
    // A coverage of 51 counts as 0.2. The first pixel adds 0.2, the second, with alpha 51, 0.2 *
    // 0.2 = 0.04, the transparent third nothing, and the fourth isn't selected: 0.24 in total.
    rig.select({0, 0, 3, 1}, 51);
    CFlt4Core core(rig.paper, rig.index);
    core.preview(SFltThreshold{}, {0, 0, 4, 1});
    const SHistogram histogram = countHistogram(core);
    EXPECT_FLOAT_EQ(histogram.total, 0.24f);
    EXPECT_FLOAT_EQ(histogram.red.bins[10], 0.24f);
    EXPECT_FLOAT_EQ(histogram.blue.bins[0], 0.04f);
    EXPECT_FLOAT_EQ(histogram.blue.maximum, 0.2f);
    EXPECT_EQ(histogram.blue.used, (SRange{0, 30}));
    EXPECT_EQ(histogram.blue.usedCount, 2);
}

TEST(Histogram, ChoosesLevelsAndThreshold) {
    const SFltLevels current{.midtone = {50, 50, 50, 50}, .linear = false};
    // Index 0 is left at the full range; red, green and blue follow. Red spans 20 to 230. Green
    // and blue have a single level each, which is widened to a range of one, 99 to 100 and 0 to 1.
    // The midtones return to their default, but linear is kept.
    EXPECT_EQ(automaticLevels(histogramOf(rasterOf({{0xFF146400, 0xFFE66400}})), current),
              (SFltLevels{.inputBlack = {0, 20, 99, 0}, .inputWhite = {255, 230, 100, 1}, .linear = false}));
    // With nothing counted, each colour gets the narrow range 127 to 128.
    EXPECT_EQ(automaticLevels(histogramOf(rasterOf({{0}})), {}),
              (SFltLevels{.inputBlack = {0, 127, 127, 127}, .inputWhite = {255, 128, 128, 128}}));
    EXPECT_EQ(automaticThreshold(histogramOf(rasterOf({{opaqueGrey(40), opaqueGrey(200)}}))), 120);
}

TEST(Histogram, BarsStandOnTheirLevels) {
    const TMTC pixels = rasterOf({{0xFF0A0A14, 0xFF0A0A14, 0xFF1E0A14}});
    TMTC image(kHistogramImageSize);
    drawHistogram(image, histogramOf(pixels), eHistogramMode::Rgb);
    EXPECT_EQ(image.getPixel(11, 0), 0U) << "the frame's";
    // Level 10 stands at x = 11, one further for the frame. Overlapping bars multiply: CC * 55 /
    // FF = 44 and 55 * 55 / FF = 1C.
    EXPECT_EQ(image.getPixel(11, 1), 0xFF44441CU) << "red times green";
    EXPECT_EQ(image.getPixel(31, 50), kOpaqueWhite);
    // Red has one pixel at level 30 and two at level 10, so this bar is half as high and starts
    // halfway down.
    EXPECT_EQ(image.getPixel(31, 51), 0xFFCC5555U);
    drawHistogram(image, histogramOf(pixels), eHistogramMode::Blue);
    // The second drawing reuses the image, so the bars of the first must be gone.
    EXPECT_EQ(image.getPixel(11, 100), kOpaqueWhite);
    EXPECT_EQ(image.getPixel(21, 100), 0xFF5555CCU);

    // Each of 255 levels has a quarter of the height.
    TMTC ramp(255, 1);
    for (int x = 0; x < ramp.width(); ++x) ramp.setPixel(x, 0, opaqueGrey(x + 1));
    CFilterRig rig(ramp);
    TMTC expected = filledRaster({256, 128}, kOpaqueWhite);
    // A quarter of 128 is 32 rows, from row 96 down. Column 0 stays white because the ramp has no
    // pixel of level 0.
    expected.fillRect({1, 96, 255, 32}, kOpaqueBlack);
    EXPECT_TRUE(samePixels(levelsHistogram(CFlt4Core(rig.paper, rig.index)), expected));
}

} // namespace
} // namespace pictarelle
