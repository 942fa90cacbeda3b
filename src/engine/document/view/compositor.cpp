/*
 * Draws the layers of a picture from the bottom up into a raster, and keeps the result at canvas
 * size. CCompositor clips a rectangle and hands it to composeLayers, which splits it into bands
 * where it can; composeBand settles the paper, works out the opacity of the layers and picks a
 * drawing routine by background and engine. Bands may run on several threads, so the picture must
 * not change until they are done. The grid is multiplied into pixels already composed, so it comes
 * last.
 */
#include "engine/document/view/compositor.h"

#include "engine/core/parallel.h"
#include "engine/document/picture_state.h"
#include "engine/document/view/backdrop.h"

#include <algorithm>
#include <utility>

namespace pictarelle {
namespace {

constexpr uint32_t kGridColor = 0xD0D0D0;
// One row of blocks, so that a band does not reach into the blocks of the next.
constexpr int kBandHeight = CBlockVMTC::kSide;

void drawLayer(TMTC& target, SPoint at, const SPictureState& picture, const CLayerData& layer, const SRect& rect,
               const SLayerBlend& blend) {
    if (!picture.opaqueBackground)
        mergeLayerToImage(target, at, layer.image, rect, blend, kMergeOverTransparency);
    else if (picture.isModernEngine())
        drawLayerComposite(target, at, layer.image, rect, blend);
    else
        drawLayerMerge(target, at, layer.image, rect, blend);
}

// Takes its cases in the same order as drawLayer, but reads a raster instead of the layer's
// blocks.
void drawStandIn(TMTC& target, SPoint at, const SPictureState& picture, const TMTC& pixels, const SRect& rect,
                 const SLayerBlend& blend) {
    if (!picture.opaqueBackground)
        mergeRasterToImage(target, at, pixels, rect, blend, kMergeOverTransparency);
    else if (picture.isModernEngine())
        drawFlowLayerComposite(target, at, pixels, rect, blend);
    else
        mergeRasterByMode(target, at, pixels, rect, blend);
}

// The paper and the lowest layer drawn, where it is a normal one, are drawn in one pass, as the paper and then the
// layer would be.
bool drawOverPaper(TMTC& target, SPoint at, const SPictureState& picture, const CLayerData& layer, const SRect& rect,
                   const SLayerBlend& blend, const SLayerChoice& choice, uint32_t paper) {
    // False tells composeBand that the paper is still to be filled and the layer still to be
    // drawn.
    if (!picture.opaqueBackground || !picture.isModernEngine()) return false;
    if (layer.index == choice.standInLayer)
        return drawFlowLayerOverPaper(target, at, *choice.standIn, rect, blend, paper);
    return drawLayerOverPaper(target, at, layer.image, rect, blend, paper);
}

// Fills `outer` but for `inner`, which lies inside it.
void fillAround(TMTC& target, const SRect& outer, const SRect& inner, uint32_t color) {
    // The strips above and below take the full width, so no pixel is filled twice. For an outer
    // 100 by 64 at (0, 0) and an inner 50 by 30 at (10, 20), they are 100 by 20, 10 by 30, 40 by
    // 30 and 100 by 14.
    target.fillRect({outer.left, outer.top, outer.width, inner.top - outer.top}, color);
    target.fillRect({outer.left, inner.top, inner.left - outer.left, inner.height}, color);
    target.fillRect({inner.right(), inner.top, outer.right() - inner.right(), inner.height}, color);
    target.fillRect({outer.left, inner.bottom(), outer.width, outer.bottom() - inner.bottom()}, color);
}

void composeBand(TMTC& target, SPoint at, const SPictureState& picture, const SRect& canvasRect,
                 const SLayerChoice& choice) {
    const SRect band = rectFromPointSize(at, canvasRect.size());
    const uint32_t paper = picture.opaqueBackground ? withAlpha(picture.paperColor, 255) : kTransparentWhite;
    bool paperToFill = choice.first == 0;
    // Each band has a table of its own, so threads share no opacity state.
    COpacityTable opacities;
    for (const auto& layer : picture.layers) {
        if (layer->index >= choice.end) break;
        SLayerBlend blend = layer->blend;
        // Asked for before any layer is skipped, because the table must also see the ancestors
        // that lie below `first`.
        blend.opacity = opacities.getEffectiveOpacity(*layer);
        if (layer->index < choice.first || blend.opacity == 0) continue;

        // Clipped here, because the working image may be larger than the layer it stands in for.
        SPoint corner = at;
        // An offset is added to go from canvas to layer: with an offset of 10, canvas column 5
        // reads layer column 15.
        SRect rect = rectFromPointSize(canvasRect.topLeft() + layer->offset, canvasRect.size());
        if (!clipBlitRects(target.size(), layer->imageSize(), corner, rect)) continue;
        // The first layer that has something to draw here settles the paper; hidden layers and
        // those outside the band leave it waiting.
        if (std::exchange(paperToFill, false)) {
            if (drawOverPaper(target, corner, picture, *layer, rect, blend, choice, paper)) {
                fillAround(target, band, rectFromPointSize(corner, rect.size()), paper);
                continue;
            }
            target.fillRect(band, paper);
        }
        if (layer->index == choice.standInLayer)
            drawStandIn(target, corner, picture, *choice.standIn, rect, blend);
        else
            drawLayer(target, corner, picture, *layer, rect, blend);
    }
    // No layer reached the band, so it is paper alone.
    if (paperToFill) target.fillRect(band, paper);
}

int firstMultipleFrom(int value, int step) {
    // The outer remainder leaves a multiple where it is: with a step of 8, 10 gives 16 and 16
    // gives 16.
    return value + (step - value % step) % step;
}

} // namespace

uint8_t COpacityTable::getEffectiveOpacity(const CLayerData& layer) {
    // Stored before the test for visibility, since layers deeper in the tree are scaled by it even
    // when this one is hidden. A layer of opacity 128 under a parent of 128 comes out at about 64.
    m_opacityAtDepth[layer.depth()] = layer.blend.opacity;
    if (!layer.visible) return 0;
    uint8_t opacity = layer.blend.opacity;
    for (int depth = layer.depth() - 1; depth >= 0; --depth) opacity = mul255(opacity, m_opacityAtDepth[depth]);
    return opacity;
}

void COpacityTable::makeOpaqueUpTo(int depth) {
    std::fill_n(m_opacityAtDepth.begin(), clampInt(depth, 0, kMaxLayerDepth) + 1, uint8_t{255});
}

void composeLayers(TMTC& target, SPoint at, const SPictureState& picture, const SRect& canvasRect,
                   const SLayerChoice& choice) {
    if (canvasRect.size().isEmpty()) return;
    // A dissolve pattern would start anew in each band, so such a picture is drawn in one.
    if (std::ranges::any_of(picture.layers,
                            [](const auto& layer) { return layer->visible && layer->blend.dissolve; })) {
        composeBand(target, at, picture, canvasRect, choice);
        return;
    }

    // Rows of one block row stay in the cache while all the layers pass over them, and each band writes only its own
    // rows of the target, so any number of threads may share them.
    const auto composeRows = [&](const SEdges& rows) {
        for (int top = rows.top; top < rows.bottom;) {
            // Searching from the next row keeps a band from being empty when `top` is already a
            // multiple. Were the height 64, rows 50 to 200 would split at 64, 128 and 192.
            const int bottom = std::min(firstMultipleFrom(top + 1, kBandHeight), rows.bottom);
            composeBand(target, at + SPoint{0, top - canvasRect.top}, picture,
                        {canvasRect.left, top, canvasRect.width, bottom - top}, choice);
            top = bottom;
        }
    };
    // What a stroke repaints stays on the calling thread, however large: it is done between two of its points.
    if (choice.standIn)
        composeRows(rectToEdges(canvasRect));
    else
        forEachBand(rectToEdges(canvasRect), {.alignment = kBandHeight, .rowCost = canvasRect.width}, composeRows);
}

bool CCompositor::resize(SSize canvasSize) {
    if (canvasSize == m_image.size()) return true;
    // Made aside, so that the old image is still there if memory runs out.
    TMTC resized(canvasSize);
    if (!resized.isValid()) return false;
    m_image = std::move(resized);
    return true;
}

void CCompositor::composeRect(const SPictureState& picture, SRect rect, const SLayerChoice& choice) {
    // The image has the size of the canvas, so the clipped corner serves as the position in both.
    if (!m_suspended && m_image.clipRect(rect)) composeLayers(m_image, rect.topLeft(), picture, rect, choice);
}

void CCompositor::composeOver(const TMTC& below, const SPictureState& picture, const SRect& rect, int firstLayer) {
    m_image.copyFrom(below, rect.topLeft());
    // A choice that starts above layer 0 fills no paper, which would otherwise cover the pixels
    // just copied.
    composeRect(picture, rect, {.first = firstLayer});
}

void CCompositor::drawGrid(const SPictureState& picture, SRect rect) {
    if (!picture.grid.visible || !m_image.clipRect(rect)) return;
    const auto drawLine = [&](const SRect& line) {
        // Multiplying needs an opaque ground, so only the pixels under the line are laid on white
        // first.
        if (!picture.opaqueBackground) flattenForDisplay(m_image, line, eBackdrop::White);
        m_image.forEachPixel(line, kGridColor, 255, kInlined<plotMultiply>);
    };
    // Both sides must be above zero, as they are divisors and loop steps. Lines fall on multiples
    // counted from the canvas corner, so a partial redraw meets the same ones: with cells of 16,
    // an area starting at column 20 gets its first line at 32.
    const SSize cell = picture.grid.cell;
    for (int x = firstMultipleFrom(rect.left, cell.width); x < rect.right(); x += cell.width)
        drawLine({x, rect.top, 1, rect.height});
    for (int y = firstMultipleFrom(rect.top, cell.height); y < rect.bottom(); y += cell.height)
        drawLine({rect.left, y, rect.width, 1});
}

} // namespace pictarelle
