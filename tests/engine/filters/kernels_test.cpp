// What the filters make of simple pictures, worked out by hand.
#include "engine/core/color.h"
#include "engine/filters/kernels/row_sums.h"
#include "filter_rig.h"

namespace pictarelle {
namespace {

// Runs filters on small synthetic pictures and compares the pixels with values that can be worked
// out on paper. Most tests go through filtered(), which builds a rig, applies the parameters and
// hands back the layer; tests that need a selection keep the rig themselves. The row sums are
// called directly and compared with a plain integer loop, and the halftone test compares one
// rendered area with the same rows of the applied layer. filteredPixel reduces a filter to a
// colour mapping: the raster is uniform, and the pixel it reads lies at least three from each
// edge.
uint32_t filteredPixel(uint32_t pixel, const TFilterParams& params) {
    return filtered(filledRaster({8, 8}, pixel), params).getPixel(3, 3);
}

// The level equals the x coordinate, so one comparison with the unfiltered ramp covers all 256
// greys.
TMTC greyRamp() {
    TMTC ramp(256, 1);
    for (int level = 0; level < 256; ++level) ramp.setPixel(level, 0, opaqueGrey(level));
    return ramp;
}

TEST(Kernels, ToneFiltersMapLevels) {
    struct SCase {
        TFilterParams params;
        uint8_t from, to;
    };
    // Some rows traced: gamma 2 gives 255 * (128 / 255)^2 = 64.3, so 64. A midtone of 50 without
    // linear takes a square root, 255 * sqrt(1 / 255) = 15.97, so 16. Linear lightness 50 goes
    // half the way to white, 100 + 155 / 2, so 178, while without linear 28 is simply added. The
    // two posterize filters differ in where the upper step starts, 128 or 129. A level equal to
    // the threshold turns white, yet at threshold 0 black stays black.
    const SCase cases[] = {
        {SFltBrightContrast{.brightness = 10, .linear = true}, 100, 120},
        {SFltBrightContrast{.brightness = 5, .contrast = -100, .linear = true}, 200, 132},
        {SFltGamma{2, 2, 2}, 128, 64},
        {SFltGammaOld{2}, 128, 64},
        {SFltLevels{.midtone = {50, 100, 100, 100}, .linear = false}, 1, 16},
        {SFltLevels{.midtone = {50, 100, 100, 100}}, 1, 2},
        {SFltPosterize{1}, 127, 0},
        {SFltPosterize{2}, 128, 255},
        {SFltPosterizeOld{2}, 128, 0},
        {SFltPosterizeOld{2}, 129, 255},
        {SFltThreshold{128}, 127, 0},
        {SFltThreshold{128}, 128, 255},
        {SFltThreshold{0}, 0, 0},
        {SFltHueSat{.lightness = 50, .linear = true}, 100, 178},
        {SFltHueSat{.lightness = -50, .linear = true}, 100, 50},
        {SFltHueSat{.lightness = 28}, 100, 128},
        {SFltHlsOld{.lightness = -22}, 150, 128},
    };
    // The unary plus makes the level print as a number; a uint8_t would be streamed as a
    // character.
    for (const SCase& c : cases)
        EXPECT_EQ(filteredPixel(opaqueGrey(c.from), c.params), opaqueGrey(c.to))
            << actionOf(c.params) << " " << +c.from;
}

TEST(Kernels, NeutralValuesChangeNoLevel) {
    const TMTC ramp = greyRamp();
    // Neutral isn't always zero: a hue of 360 and a rotation of -720 are whole turns, and the
    // scale of 256 by 1 is the ramp's own size.
    const TFilterParams cases[] = {
        SFltLevels{},
        SFltLevels{.linear = false},
        SFltGamma{},
        SFltBrightContrast{},
        SFltBrightContrast{.linear = true},
        SFltHueSat{.hue = 360},
        SFltContrastOld{},
        SFltSharpenCustom{0},
        SFltMotionBlur{.distance = 0},
        SFltRotate{-720},
        SFltScale{256, 1},
        SFltNoiseOld{},
        SFltSharpCustom{0},
        SFltGauss{0},
        SFltRenderEmboss{.amount = 0},
        SFltTwist{},
        SFltWave{.columnAmplitude = 0, .rowWaves = 0},
        SFltTile{.width = 0},
        SFltCloud{.contrast = 0},
    };
    for (const TFilterParams& params : cases) EXPECT_TRUE(samePixels(filtered(ramp, params), ramp)) << actionOf(params);
}

TEST(Kernels, HueAndSaturationMoveColours) {
    struct SCase {
        TFilterParams params;
        uint32_t from, to;
    };
    // Saturation moves the channels about the middle of the largest and smallest. For C04040 that
    // is (192 + 64) / 2 = 128, so -100 gives 808080 and -50 gives 128 + 32 and 128 - 32, A06060.
    // For 604040 the middle is 80, and full saturation spreads it to 160 and 0. The last row shows
    // that the old filter leaves the colour of a fully transparent pixel alone.
    const SCase cases[] = {
        {SFltHueSat{.hue = 120, .linear = true}, 0x80FF0000, 0x8000FF00},
        {SFltHueSat{.hue = -120, .linear = true}, 0xFFFF0000, 0xFF0000FF},
        {SFltHueSat{.saturation = -100, .linear = true}, 0xFFC04040, 0xFF808080},
        {SFltHueSat{.saturation = -50, .linear = true}, 0xFFC04040, 0xFFA06060},
        {SFltHueSat{.saturation = 100, .linear = true}, 0xFF604040, 0xFFA00000},
        {SFltHueSat{.hue = -120, .saturation = 100, .colorize = true, .linear = true}, 0xFF404040, 0xFF000080},
        {SFltHlsOld{.hue = 120}, 0xFF800000, 0xFF008000},
        {SFltHlsOld{.saturation = -50}, 0xFFC04040, 0xFFA06060},
        {SFltHlsOld{.saturation = 100}, 0xFF604040, 0xFFA00000},
        {SFltHlsOld{.hue = 120}, 0x00FF0000, 0x00FF0000},
    };
    for (const SCase& c : cases) {
        // Lightness and saturation are cut to whole levels on the way, which may cost three.
        const uint32_t result = filteredPixel(c.from, c.params);
        // The distance is squared, hence 3 * 3 for a distance of three. Alpha gets an exact check
        // of its own.
        EXPECT_LE(colorDistSq(result, c.to), 3 * 3) << std::hex << c.from << " became " << result;
        EXPECT_EQ(alphaOf(result), alphaOf(c.to));
    }
}

TEST(Kernels, GradientMapFollowsLuminanceAndTakesTheStopsAlpha) {
    SFltGradientMap map;
    // Stop colours hold red in the lowest byte, pixels hold blue there: 0x0000FF is red here, and
    // the 0x40FF0000 set in slot 1 comes out as the pixel 0x400000FF, blue with alpha 0x40.
    map.stops = CGradObj(0x0000FF, 0xFF0000, "red to blue").stops();
    map.stops.setSlotColor(1, 0x40FF0000, true);
    // A squared distance of 2 allows at most one level of error in each of two channels.
    EXPECT_LE(colorDistSq(filteredPixel(kOpaqueBlack, map), 0xFF0000), 2);
    EXPECT_EQ(filteredPixel(kOpaqueWhite, map), 0x400000FFU);
    // Reversing swaps the ends together with their alpha, so black now gets what white got before.
    map.reverse = true;
    EXPECT_EQ(filteredPixel(kOpaqueBlack, map), 0x400000FFU);
}

TEST(Kernels, BlurSpreadsAlphaButNotTheColourOfTransparency) {
    TMTC dot = filledRaster({8, 8}, kTransparentWhite);
    dot.setPixel(3, 3, 0xFF102030);
    TMTC expected = filledRaster({8, 8}, kTransparentWhite);
    // The dot is one of nine equal taps for each pixel in this square, so alpha is 255 / 9 = 28.
    // The colour is a mean weighted by alpha, and the transparent white neighbours weigh nothing
    // in it; an unweighted mean would come out nearly white.
    expected.fillRect({2, 2, 3, 3}, withAlpha(0x102030, 28));
    EXPECT_TRUE(samePixels(filtered(dot, eFilter::Blur), expected));
}

// Each mean is the integer quotient of the sums, whichever way it is taken: the largest weights whose sums a float
// holds exactly, weights just past them, sharpening rings, weights near the largest allowed, and more taps than one
// pass adds.
TEST(RowSums, AlphaWeightedMeansAreTheIntegerQuotientsOfTheSums) {
    // Under a centre of 33000, the middle pixel's red sum is one short of 200 times its alpha sum, 8415001.
    TMTC nearlyWhole = filledRaster({5, 5}, 0);
    // The alpha sum is 33000 * 255 + 1 = 8415001 and the red sum 8415000 * 200 + 199 = 1683000199.
    // The integer quotient is therefore 199, but a quotient rounded to float precision would
    // become 200.
    nearlyWhole.setPixel(2, 2, 0xFFC8C8C8);
    nearlyWhole.setPixel(3, 2, 0x01C7C7C7);
    const auto ring = [](int center, int beside, int diagonal) {
        std::vector<STap> taps;
        // The taps run row by row through the 3 by 3 square: index 4 is the centre, odd indices
        // touch it along a side, and the other even ones are corners.
        for (int i = 0; i < 9; ++i) {
            const bool middle = i == 4, edge = i % 2 == 1;
            taps.push_back({{i % 3 - 1, i / 3 - 1}, middle ? center : edge ? beside : diagonal});
        }
        return taps;
    };
    std::vector<STap> box;
    for (int i = 0; i < 25; ++i) box.push_back({{i % 5 - 2, i / 5 - 2}, 1});
    // A colour sum can reach the weight sum times 255 * 255. With a centre of 250 that is 258 *
    // 65025 = 16776450, just below 2^24, up to which a float holds each integer; with 251 it is
    // 16841475, just above.
    for (const TMTC& source : {randomRaster({37, 5}, 9), nearlyWhole})
        for (const std::vector<STap>& taps :
             {ring(250, 1, 1), ring(251, 1, 1), ring(254, -1, 0), ring(255, -1, -1), ring(33000, 1, 0), box}) {
            const SFltContext context{.source = CSourcePixels(source), .workRect = edgesFromSize(source.size())};
            CRowSums sums(context, taps);
            for (int y = 0; y < source.height(); ++y) {
                std::vector<uint32_t> colors(source.width());
                std::vector<uint8_t> coverage(source.width(), 255);
                sums.alphaWeightedMean({y, 0, source.row(y, 0, source.width()), colors, coverage});
                for (int x = 0; x < source.width(); ++x) {
                    // Plain int is wide enough for these weights: the largest sum is 33004 * 65025
                    // = 2146085100, below 2147483647. A weight sum above 33025 could overflow.
                    int weightSum = 0, alpha = 0, red = 0, green = 0, blue = 0;
                    for (const STap& tap : taps) {
                        const uint32_t pixel = context.source.nearest(x + tap.offset.x, y + tap.offset.y);
                        const int share = tap.weight * alphaOf(pixel);
                        weightSum += tap.weight;
                        alpha += share;
                        red += share * redOf(pixel);
                        green += share * greenOf(pixel);
                        blue += share * blueOf(pixel);
                    }
                    const int divisor = alpha == 0 ? 1 : alpha;
                    // Without any alpha the source pixel stays, colour included. Sharpening rings
                    // can leave the byte range, hence the clamping: a transparent pixel among
                    // opaque ones under ring(255, -1, -1) has an alpha sum of -8 * 255 = -2040,
                    // and -2040 / 247 = -8 becomes 0.
                    const uint32_t mean = alpha == 0 ? source.getPixel(x, y)
                                                     : makeArgb(clampByte(alpha / weightSum), clampByte(red / divisor),
                                                                clampByte(green / divisor), clampByte(blue / divisor));
                    // taps[4] is the centre of a ring but just a tap of weight 1 in the box; the
                    // six values still differ, so the message identifies the weights.
                    ASSERT_EQ(colors[x], mean) << "centre " << taps[4].weight << ", at " << x << ", " << y;
                }
            }
        }
}

// A pixel's neighbourhood is the same however little around it is selected, also where it reaches past the edges.
TEST(Kernels, NeighbourhoodsOfNarrowSelectionsAtTheEdges) {
    const TMTC source = randomRaster({20, 9});
    // Left, top, width and height: strips of one to three columns at or next to the left and right
    // edges, and last a single row across the whole width.
    const SRect columns[] = {{0, 0, 1, 9}, {1, 0, 2, 9}, {19, 0, 1, 9}, {17, 0, 3, 9}, {0, 4, 20, 1}};
    for (const eFilter filter : {eFilter::Blur, eFilter::BlurStrong, eFilter::SharpenStrong, eFilter::CustomKernel}) {
        const TMTC whole = filtered(source, filter);
        for (const SRect& column : columns) {
            CFilterRig rig(source);
            rig.select(column);
            ASSERT_TRUE(rig.apply(defaultFilterParams(filter)));
            // Only the selected pixels come from the unselected run; all others must still be the
            // source's.
            TMTC expected = source;
            expected.copyRectFrom(whole, column.topLeft(), column);
            EXPECT_TRUE(samePixels(rig.pixels(), expected))
                << actionOf(defaultFilterParams(filter)) << " at " << column.left;
        }
    }
}

TEST(Kernels, FlatColourStaysFlatUpToTheEdges) {
    constexpr uint32_t kFlat = 0xFFC86533;
    const std::pair<TFilterParams, uint32_t> cases[] = {
        {defaultFilterParams(eFilter::FindEdge), kOpaqueWhite},
        {SFltEmboss{}, opaqueGrey(127)},
        {SFltRenderEmboss{}, opaqueGrey(128)},
        {defaultFilterParams(eFilter::Sharpen), kFlat},
        {SFltMotionBlur{.distance = 9, .angle = 20}, kFlat},
        {SFltPolar{}, kFlat},
    };
    const TMTC flat = filledRaster({45, 40}, kFlat);
    for (const auto& [params, color] : cases)
        EXPECT_TRUE(samePixels(filtered(flat, params), filledRaster(flat.size(), color))) << actionOf(params);
    // Goes through 1 to 12 in single steps, then 34, 56, 78 and 100, that is, sigmas from 0.1 to
    // 1.2 closely and up to 10 coarsely. Weights that don't add up to the whole would show as a
    // changed level or alpha.
    for (int tenths = 1; tenths <= 100; tenths += tenths < 12 ? 1 : 22)
        EXPECT_TRUE(samePixels(filtered(flat, SFltGauss{static_cast<float>(tenths) / 10}), flat)) << tenths;
}

TEST(Kernels, GaussWithoutNeighbourWeightsLeavesTransparencyBesideAnOpaquePixel) {
    TMTC dot = filledRaster({8, 8}, kTransparentWhite);
    dot.setPixel(3, 3, 0xFF102030);
    const TMTC result = filtered(dot, SFltGauss{0.05f});
    // The dot falls from alpha 255 to 28 with its colour kept, and the pixel beside it receives
    // none of the difference.
    EXPECT_EQ(result.getPixel(3, 3), withAlpha(0x102030, 28));
    EXPECT_EQ(result.getPixel(4, 3), kTransparentWhite);
}

// Inside a selection, the blur across reads only the selected columns, and the blur down reads the whole height.
// Columns of one colour, opaque from top to bottom, thus keep their colour and stay opaque at all four edges.
TEST(Kernels, GaussKeepsAnOpaqueLayerOpaqueAtEverySideOfTheSelection) {
    const SRect selected{20, 12, 30, 36};
    TMTC columns = filledRaster({80, 60}, opaqueGrey(0));
    // The columns are grey over the full height and black to both sides. Reading an unselected
    // column would darken the sides, and stopping at the selection's top or bottom could lose
    // alpha there.
    columns.fillRect({selected.left, 0, selected.width, columns.height()}, opaqueGrey(200));
    for (const float sigma : {0.4f, 2.5f, 8.0f}) {
        // At partial coverage the result is mixed with the old pixels, so this also catches a mix
        // that loses colour or alpha when both are equal.
        for (const uint8_t coverage : {255, 128}) {
            CFilterRig rig(columns);
            rig.select(selected, coverage);
            ASSERT_TRUE(rig.apply(SFltGauss{sigma}));
            EXPECT_TRUE(samePixels(rig.pixels(), columns)) << sigma << " at coverage " << +coverage;
        }
    }
}

TEST(Kernels, RotateTurnsClockwiseAndScaleMirrorsOrClears) {
    constexpr uint32_t a = 0xFF100000, b = 0xFF002000, c = 0xFF000030, d = 0xFF404040;
    const TMTC square = rasterOf({{a, b}, {c, d}});
    EXPECT_TRUE(samePixels(filtered(square, SFltScale{-2, 2}), rasterOf({{b, a}, {d, c}})));
    EXPECT_TRUE(samePixels(filtered(square, SFltScale{2, -2}), rasterOf({{c, d}, {a, b}})));
    // A width of 0 clears the alpha but leaves the colour of d in place.
    EXPECT_EQ(filtered(square, SFltScale{0, 2}).getPixel(1, 1), 0x00404040U);
    EXPECT_TRUE(samePixels(filtered(square, SFltRotate{90}), rasterOf({{c, a}, {d, b}})));
}

TEST(Kernels, TrianglesCoverTheLayerUpToItsRightEdge) {
    const SFltTile tile{.shape = eTileShape::Triangle, .width = 20, .colors = {0xFFFF0000, 0xFF0000FF}};
    // Green is neither of the tile's colours, so a pixel that no triangle covers gives itself
    // away.
    const TMTC result = filtered(filledRaster({60, 34}, 0xFF00FF00), tile);
    // Strips are 17 high, and the second starts half a triangle further left.
    const std::pair<SPoint, uint32_t> cases[] = {{{2, 14}, tile.colors[0]},  {{10, 3}, tile.colors[1]},
                                                 {{20, 14}, tile.colors[0]}, {{10, 31}, tile.colors[0]},
                                                 {{58, 20}, tile.colors[1]}, {{20, 20}, tile.colors[1]}};
    // A width of 20 gives a height of 20 * sqrt(3) / 2 = 17.3, cut to 17. Rows 14 and 31 are thus
    // the same row of their strips, as are 3 and 20, and x = 58 probes the last, cut-off triangle.
    for (const auto& [point, color] : cases)
        EXPECT_EQ(result.getPixel(point.x, point.y), color) << point.x << "," << point.y;
}

TEST(Kernels, HalftoneHasNoSeamOnALayerOfSeveralStrips) {
    // Dots this small on a layer this wide are listed in strips of the least height.
    CFilterRig rig(filledRaster({2800, 1100}, opaqueGrey(128)));
    CFlt4Core core(rig.paper, rig.index);
    // This window has to contain a strip boundary. If the strip height changes, rows 1000 to 1049
    // may hold none, and the test would pass without looking at a seam.
    const SRect aroundSeam{0, 1000, 2800, 50};
    const SFltHalftone smallDots{.dotSize = 1};
    const std::optional<TMTC> inOnePiece = core.renderArea(smallDots, aroundSeam);
    // The area is rendered before apply, which rewrites the layer that the filter reads.
    ASSERT_TRUE(inOnePiece && core.apply(smallDots));
    TMTC applied(aroundSeam.size());
    applied.copyRectFrom(rig.pixels(), {}, aroundSeam);
    EXPECT_TRUE(samePixels(applied, *inOnePiece));
}

} // namespace
} // namespace pictarelle
