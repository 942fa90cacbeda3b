/*
 * Lays a channel of coverage levels on an image, either as colour through a plot chain or as the
 * strength of a 3 x 3 blur. layCoverage picks between plain colour and gradation, and both end in
 * plotColorThroughMask, which clips and plots row by row. strokeUsesCoverage tells which strokes
 * work by way of such a channel.
 */
#include "engine/paint/plot/coverage.h"

#include "engine/core/blocks/layer_blocks.h"
#include "engine/core/blocks/mask_blocks.h"
#include "engine/core/raster.h"
#include "engine/paint/paint_target.h"
#include "engine/paint/pen/pen_render.h"
#include "engine/paint/plot/plot_chain.h"
#include "engine/paint/stroke/stroke.h"

#include <vector>

namespace pictarelle {
namespace {

// The 3 x 3 mean in which the centre counts for less the more it is covered.
uint32_t softenedPixel(const CBlockVMTC& layer, int x, int y, int coverage) {
    // Coverage 2 gives the centre weight 30 of 38 in total. From 31 on it weighs 1 of 9, a plain
    // mean, so higher levels soften no further.
    const int centerWeight = 32 - std::min(coverage, 31);
    SRgbSums sums;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const uint32_t pixel = layer.pixelClamped(x + dx, y + dy);
            const int weight = dx == 0 && dy == 0 ? centerWeight : 1;
            sums.red += redOf(pixel) * weight;
            sums.green += greenOf(pixel) * weight;
            sums.blue += blueOf(pixel) * weight;
        }
    }
    const int total = centerWeight + 8;
    return makeRgb(sums.red / total, sums.green / total, sums.blue / total);
}

} // namespace

bool plotColorThroughMask(TMTC& image, const CPlotChain& chain, const TChannel& channel, SPoint at, const SRect& from,
                          uint32_t color, uint8_t opacity) {
    SRect source = from;
    // Clipping adjusts both `at` and `source`, so from here on they match and stay within the
    // image and the channel.
    if (!clipBlitRects(image.size(), channel.size(), at, source)) return false;
    std::vector<uint8_t> coverage(source.width);
    for (int y = 0; y < source.height; ++y) {
        // The opacity is applied to a row buffer that is filled anew for each row, so the channel
        // keeps its levels. A byte of 128 at opacity 128 gives 64.
        std::ranges::transform(channel.row(source.top + y, source.left, source.width), coverage.begin(),
                               [opacity](uint8_t byte) { return mul255(byte, opacity); });
        chain.plotRow(image, {at.x, at.y + y}, coverage, color);
    }
    return true;
}

bool plotGradationThroughMask(TMTC& image, eColorWriter writer, const TChannel& channel, SPoint at, const SRect& from,
                              const CGradation& gradation, uint8_t opacity) {
    // The chain is built from the writer alone, so whatever else a caller's chain carries takes no
    // part.
    const CPlotChain chain = CPlotChain().withWriter(writer).withGradation(&gradation);
    return plotColorThroughMask(image, chain, channel, at, from, 0, opacity);
}

// Image, coverage and layer share one coordinate system, and only the mask is shifted by an
// offset. Neighbours are read from the layer while results go to the image, so pixels already
// softened do not feed into the next ones.
void blurThroughCoverage(TMTC& image, const CBlockVMTC& layer, const TChannel& coverage, const CBlockVCH* mask,
                         SPoint maskOffset, const SRect& rect) {
    SRect area = rect;
    if (!image.clipRect(area) || !coverage.clipRect(area) || !layer.clipRect(area)) return;
    for (int y = area.top; y < area.bottom(); ++y) {
        for (int x = area.left; x < area.right(); ++x) {
            const int selected = mask ? mask->pixelAt(x + maskOffset.x, y + maskOffset.y) : 255;
            // A fully selected pixel skips the multiplication, since 200 * 255 >> 8 would give 199
            // instead of 200. At half selection, 128, a coverage of 200 becomes 100.
            const int strength = selected == 255 ? coverage.getPixel(x, y) : coverage.getPixel(x, y) * selected >> 8;
            uint32_t& pixel = *image.pixelAddress(x, y);
            const bool blurred = strength >= 2 && x > 0 && y > 0;
            // Pixels that are not blurred are still overwritten with the layer's own, so the whole
            // clipped area of the image is renewed. This includes the layer's first row and
            // column, whatever their strength.
            pixel = blurred ? withRgb(pixel, softenedPixel(layer, x, y, strength)) : layer.pixelAt(x, y);
        }
    }
}

bool strokeUsesCoverage(const TStroke& stroke, const CPenRender& render, const SPaintTarget& target) {
    // At this level the render's mode decides and the stroke's pen type is not looked at.
    if (target.level == eEngineLevel::PenMethod) return render.getMode().pencil;
    return stroke.penType() == ePenType::Pen || stroke.penType() == ePenType::Blur2;
}

void layCoverage(const TStroke& stroke, const SPaintTarget& target, const CPlotChain& chain, const SRect& rect) {
    const uint8_t opacity = stroke.getOpacity255(target.level);
    // A pencil's coverage has passed mask and tone already. A plain colour passes them a second time and a gradation
    // does not; recordings rely on both.
    if (stroke.useGradation() && target.gradation)
        plotGradationThroughMask(*target.image, chain.writer(), *target.coverage, rect.topLeft(), rect,
                                 *target.gradation, opacity);
    else
        plotColorThroughMask(*target.image, chain, *target.coverage, rect.topLeft(), rect, stroke.color(), opacity);
}

} // namespace pictarelle
