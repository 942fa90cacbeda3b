/*
 * Compares the means of a blur window with sums worked out by hand, then its sliding sums with the
 * plain summing it falls back to without memory. meansOf walks a window down its box row by row at
 * full coverage.
 */
#include "engine/core/blocks/layer_blocks.h"
#include "engine/paint/plot/blur_window.h"
#include "support/allocation_failure.h"
#include "support/rasters.h"

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

CBlockVMTC layerOf(const TMTC& pixels) {
    CBlockVMTC layer(pixels.size());
    layer.loadAllFrom(pixels);
    return layer;
}

// Pixels that the window refuses stay 0.
TMTC meansOf(CBlurWindow window, TMTC means) {
    for (int y = 0; y < means.height(); ++y) {
        std::vector<uint8_t> coverage(means.width(), 255);
        window.nextRow(coverage, means.row(y));
    }
    return means;
}

TEST(BlurWindow, WeighsByAlphaOrNotAndRepeatsTheEdge) {
    const CBlockVMTC layer = layerOf(rasterOf({{0xFF5A0000, 0x00005A00, 0x00005A00, 0x00005A00}}));
    const auto means = [&](eBlurKind kind) { return meansOf({layer, {0, 0, 3, 1}, 0, kind}, TMTC(3, 1)); };
    // Even at size 0 the window reaches one pixel each way. Pixel 0 sees itself twice, the edge
    // being repeated: alpha 255 * 2 / 3 = 0xAA, and plain red 90 * 2 / 3 = 0x3C.
    EXPECT_TRUE(samePixels(means(eBlurKind::WeightedByAlpha), rasterOf({{0xAA5A0000, 0x555A0000, 0}})));
    EXPECT_TRUE(samePixels(means(eBlurKind::KeepAlpha), rasterOf({{0x003C1E00, 0x001E3C00, 0x00005A00}})));
}

TEST(BlurWindow, AWideWindowDoesNotOverflow) {
    const CBlockVMTC layer = layerOf(filledRaster({4, 4}, 0xFFFFFEFD));
    // Weighted by alpha, a full pixel adds up to 255 * 255 = 65025, so 32 unsigned bits hold 66051
    // of them.
    EXPECT_EQ(meansOf({layer, {1, 1, 2, 2}, 200, eBlurKind::WeightedByAlpha}, TMTC(1, 1)).getPixel(0, 0), 0xFFFFFEFD);
}

TEST(BlurWindow, SlidingGivesWhatSummingEachWindowGives) {
    const CBlockVMTC layer = layerOf(randomRaster({40, 37}));
    for (const eBlurKind kind : {eBlurKind::WeightedByAlpha, eBlurKind::KeepAlpha}) {
        for (const SEdges& box : {SEdges{0, 0, 40, 37}, SEdges{30, 2, 60, 9}, SEdges{50, 50, 53, 52}}) {
            TMTC blank(edgesSize(box));
            const TMTC slid = meansOf({layer, box, 3, kind}, blank);
            // The rasters are made before memory runs out, and blank is moved because a copy would
            // need more. The boxes lie inside, across and beyond the layer's edge.
            const CAllocationFailure noMemory;
            CBlurWindow fallback(layer, box, 3, kind);
            EXPECT_FALSE(fallback.isSliding());
            EXPECT_TRUE(samePixels(meansOf(std::move(fallback), std::move(blank)), slid));
        }
    }
}

} // namespace
} // namespace pictarelle
