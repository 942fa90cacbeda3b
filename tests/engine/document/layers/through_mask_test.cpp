#include "engine/document/layers/through_mask.h"
#include "support/layers.h"
#include "support/rasters.h"

namespace pictarelle {
namespace {

constexpr uint32_t kInk = 0x00102030;

TMTC alphasOf(std::initializer_list<uint8_t> alphas) {
    TMTC pixels(static_cast<int>(alphas.size()), 1);
    std::ranges::transform(alphas, pixels.row(0).begin(), [](uint8_t alpha) { return withAlpha(kInk, alpha); });
    return pixels;
}

TEST(ThroughMask, ErasingLowersAlphaByEitherFormula) {
    const auto mask = maskOf(channelOf({{128, 128, 128, 255, 0}}));
    const auto complement = layerOf(alphasOf({255, 128, 0, 200, 200}));
    EXPECT_TRUE(eraseThroughMask(*complement, *mask, eEraseFormula::Complement));
    EXPECT_TRUE(samePixels(onCanvas(*complement), alphasOf({127, 85, 0, 0, 200})));

    const auto scaled = layerOf(alphasOf({255, 128, 0, 200, 200}));
    EXPECT_TRUE(eraseThroughMask(*scaled, *mask, eEraseFormula::Scaled));
    EXPECT_TRUE(samePixels(onCanvas(*scaled), alphasOf({127, 63, 0, 0, 200})));
    EXPECT_FALSE(eraseThroughMask(*scaled, CMaskData(), eEraseFormula::Scaled));
}

TEST(ThroughMask, LayerAndMaskMeetOnTheCanvasAcrossBlocks) {
    const TMTC pixels = randomRaster({100, 90});
    const auto layer = layerOf(pixels, {7, 30});
    const auto mask = maskOf(randomChannel({80, 70}), {-40, 45});
    const auto copy = copyLayerThroughMask(*layer, *mask);
    ASSERT_TRUE(applyToLayerAlpha(*layer, *mask));

    const SRect area{-7, -30, 100, 90};
    const TChannel values = onCanvas(*mask, area);
    TMTC scaled = pixels, replaced = pixels;
    scaled.forEachPixelFrom(values, {}, values.getBounds(), [](uint32_t& pixel, uint8_t value) {
        pixel = withAlpha(pixel, static_cast<uint8_t>(alphaOf(pixel) * value / 255));
    });
    replaced.forEachPixelFrom(values, {}, values.getBounds(),
                              [](uint32_t& pixel, uint8_t value) { pixel = withAlpha(pixel, value); });
    EXPECT_TRUE(samePixels(onCanvas(*copy, area), scaled));
    EXPECT_TRUE(samePixels(onCanvas(*layer, area), replaced));
}

TEST(ThroughMask, AMaskThatMissesTheLayerLeavesNothingAndOneWithoutImageEverything) {
    const auto layer = layerOf(alphasOf({255, 9}));
    EXPECT_TRUE(samePixels(onCanvas(*copyLayerThroughMask(*layer, CMaskData())), alphasOf({255, 9})));
    EXPECT_FALSE(maskLayerAlpha(*layer, *maskOf(channelOf({{255}}), {-50, 0})));
    EXPECT_TRUE(samePixels(onCanvas(*layer), alphasOf({0, 0})));
}

TEST(ThroughMask, BlendingKeepsOrSetsAlphaOnlyWhereTheMaskCovers) {
    const auto mask = maskOf(channelOf({{255, 51, 0}}), {-1, 0});
    const TMTC source = rasterOf({{0, 0xC80000FF, 0xC80000FF, 0xC80000FF, 0xC80000FF}});
    const auto kept = layerOf(filledRaster({4, 1}, 0x40000000)), set = layerOf(filledRaster({4, 1}, 0x40000000));
    EXPECT_TRUE(blendThroughMaskKeepAlpha(*kept, *mask, source, {}, {1, 0, 9, 9}));
    EXPECT_TRUE(blendThroughMaskSetAlpha(*set, *mask, source, {}, {1, 0, 9, 9}));
    EXPECT_TRUE(samePixels(onCanvas(*kept), rasterOf({{0x40000000, 0x400000FF, 0x40000033, 0x40000000}})));
    EXPECT_TRUE(samePixels(onCanvas(*set), rasterOf({{0x40000000, 0xC80000FF, 0x28000033, 0x40000000}})));
}

} // namespace
} // namespace pictarelle
