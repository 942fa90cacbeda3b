/*
 * Edits a layer's pixels one block at a time, with the mask's values for that block laid out
 * beside them. Edits weighted by the mask go through editThroughMask, which allocates the blocks
 * it needs, then walks the rectangle and hands each piece to a callback. changeAlpha builds on it
 * for edits that keep the colours, blendThroughMask for those that mix in a raster. Allocation
 * comes first so that a shortage of memory shows before the walk has written a pixel.
 */
#include "engine/document/layers/through_mask.h"

#include "engine/document/layers/layer_data.h"
#include "engine/document/masks/mask_data.h"

#include <algorithm>
#include <array>

namespace pictarelle {
namespace {

SEdges canvasToImage(const CLayerData& layer, SEdges edges) {
    offsetEdges(edges, layer.offset.x, layer.offset.y);
    return edges;
}

// The mask's values over a piece of the layer that lies in one block.
class CPieceCoverage {
public:
    // Image to canvas takes the layer's offset away, canvas to mask adds the mask's: with offsets
    // 10 and 4, column 256 of the layer reads column 250 of the mask.
    CPieceCoverage(const CMaskData& mask, const CLayerData& layer, const SRect& piece) {
        TChannel view(m_values.data(), {kSide, kSide});
        const SPoint inMask = piece.topLeft() - layer.offset + mask.offset;
        mask.image.drawTo(view, {}, rectFromPointSize(inMask, piece.size()));
    }

    // Tests the whole buffer, even for a piece smaller than a block. That works because the array
    // starts as zeros.
    bool isEmpty() const {
        return std::ranges::all_of(m_values, [](uint8_t value) { return value == 0; });
    }
    // Value (0, 0) belongs to the piece's top left corner. Rows lie kSide apart however narrow the
    // piece is, and the pointer is good only while this object lives.
    SPixelSource<uint8_t> values() const { return {m_values.data(), kSide}; }

private:
    static constexpr int kSide = CBlockVMTC::kSide;
    std::array<uint8_t, kSide * kSide> m_values{};
};

// Skip suits edits that change nothing where the coverage is 0. Visit is for those that do, such
// as scaling the alpha.
enum class eUncovered { Skip, Visit };

// Allocates the blocks that editThroughMask is going to write. False without memory.
bool reserveBlocks(CLayerData& layer, const CMaskData& mask, const SRect& rect, eUncovered uncovered) {
    bool complete = true;
    layer.image.forEachBlockInRect(rect, [&](const SRect& piece) {
        // The callback cannot end the walk, so after a failed allocation the flag turns the
        // remaining calls into no-ops.
        if (!complete || layer.image.blockAtPixel(piece.left, piece.top)->isAllocated()) return;
        if (uncovered == eUncovered::Visit || !CPieceCoverage(mask, layer, piece).isEmpty())
            complete = layer.image.allocRect(piece);
    });
    return complete;
}

// Calls edit(piece, its pixels, its coverage) for each piece of a rectangle of the layer's image, or without memory for
// none.
template <class Edit>
bool editThroughMask(CLayerData& layer, const CMaskData& mask, const SRect& rect, eUncovered uncovered, Edit&& edit) {
    if (!reserveBlocks(layer, mask, rect, uncovered)) return false;
    layer.renderThumbnail(rect);
    return layer.image.forEachBlockInRect(rect, [&](const SRect& piece) {
        const CPieceCoverage coverage(mask, layer, piece);
        if (uncovered == eUncovered::Skip && coverage.isEmpty()) return;
        layer.image.editPixels(piece, [&](SPixelArea<uint32_t> pixels) { edit(piece, pixels, coverage.values()); });
    });
}

// alpha = newAlpha(alpha, mask value) over a rectangle of the layer's image.
template <class NewAlpha>
bool changeAlpha(CLayerData& layer, const CMaskData& mask, const SEdges& area, eUncovered uncovered,
                 NewAlpha newAlpha) {
    const auto change = [newAlpha](uint32_t& pixel, uint8_t value) {
        pixel = withAlpha(pixel, newAlpha(alphaOf(pixel), value));
    };
    return editThroughMask(layer, mask, edgesToRect(area), uncovered,
                           [&](const SRect&, SPixelArea<uint32_t> pixels, SPixelSource<uint8_t> coverage) {
                               forEachPixel(pixels, coverage, change);
                           });
}

// The cut piece has the alpha alpha * coverage / 255, and the result r solves r + cut - r * cut /
// 255 = alpha. Alpha 200 under coverage 51 cuts 40 and leaves 189, where eraseAlphaScaled leaves
// 160.
constexpr uint8_t eraseAlphaComplement(uint8_t alpha, uint8_t coverage) {
    // For an opaque pixel the formula below gives 255 at any coverage short of full, and 0 / 0 at
    // full, so the plain complement stands in. For lower alphas the divisor is at least 255.
    if (alpha == 255) return 255 - coverage;
    return static_cast<uint8_t>((255 - coverage) * alpha * 255 / (255 * 255 - alpha * coverage));
}

constexpr uint8_t eraseAlphaScaled(uint8_t alpha, uint8_t coverage) {
    return mul255(alpha, 255 - coverage);
}

// The alpha is replaced, not blended, and only after plotNormal has seen the old pixel: coverage
// 51 of an opaque colour leaves even an opaque pixel at alpha 51.
constexpr void plotNormalSetAlpha(uint32_t& pixel, uint32_t color, int coverage) {
    plotNormal(pixel, color, coverage);
    pixel = withAlpha(pixel, mul255(coverage, alphaOf(color)));
}

template <TPlotFn Plot>
bool blendThroughMask(CLayerData& layer, const CMaskData& mask, const TMTC& source, SPoint at, SRect sourceRect) {
    if (!clipBlitRects(layer.imageSize(), source.size(), at, sourceRect)) return false;
    const auto blend = [&](const SRect& piece, SPixelArea<uint32_t> pixels, SPixelSource<uint8_t> coverage) {
        // A piece at column 256, with `at` at 250 and a source rectangle that starts at 10, reads
        // source column 16.
        const auto colors = rasterSource(source, piece.topLeft() - at + sourceRect.topLeft());
        // Coverage 0 must not reach Plot: plotNormalSetAlpha would make the uncovered pixel
        // transparent.
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                if (const uint8_t value = coverage.row(y)[x]) Plot(pixels.row(y)[x], colors.row(y)[x], value);
    };
    return editThroughMask(layer, mask, rectFromPointSize(at, sourceRect.size()), eUncovered::Skip, blend);
}

// Missed and NoMemory stay apart because copyLayerThroughMask accepts the first and fails on the
// second.
enum class eMasking { Done, Missed, NoMemory };

eMasking scaleAlphaByMask(CLayerData& layer, const CMaskData& mask) {
    if (!mask.isAllocated()) return eMasking::Missed;
    SEdges inside = canvasToImage(layer, mask.getBlockBounds().value_or(SEdges{}));
    if (!layer.image.clipEdges(inside)) return layer.setAlpha(0) ? eMasking::Missed : eMasking::NoMemory;

    bool complete = true;
    // Outside its used blocks the mask counts as 0, so the alpha is cleared there without reading
    // it. The later steps still run after one has failed.
    for (const SEdges& outside : subtractEdges(inside, edgesFromSize(layer.imageSize())))
        complete &= layer.image.setAlphaRect(edgesToRect(outside), 0);
    // Visit, since a piece without coverage has to lose its alpha too.
    complete &= changeAlpha(layer, mask, inside, eUncovered::Visit, mul255);
    return complete ? eMasking::Done : eMasking::NoMemory;
}

} // namespace

bool maskLayerAlpha(CLayerData& layer, const CMaskData& mask) {
    return scaleAlphaByMask(layer, mask) == eMasking::Done;
}

bool applyToLayerAlpha(CLayerData& layer, const CMaskData& mask) {
    const SEdges area = canvasToImage(layer, mask.getBounds());
    // Reserving comes before clearing, so a shortage found while reserving leaves the old alpha in
    // place.
    if (!reserveBlocks(layer, mask, edgesToRect(area), eUncovered::Skip) || !layer.setAlpha(0)) return false;
    if (!mask.isAllocated()) return true;
    // Pieces without coverage can be skipped, as setAlpha has already brought them to 0.
    return changeAlpha(layer, mask, area, eUncovered::Skip, [](uint8_t, uint8_t value) { return value; });
}

std::unique_ptr<CLayerData> copyLayerThroughMask(const CLayerData& layer, const CMaskData& mask) {
    auto copy = std::make_unique<CLayerData>();
    // A missed mask still gives a copy: unchanged for a mask without image, transparent for one
    // that lies beside the layer.
    if (!copy->assignFrom(layer) || scaleAlphaByMask(*copy, mask) == eMasking::NoMemory) return nullptr;
    copy->index = layer.index;
    copy->image.compact();
    return copy;
}

bool eraseThroughMask(CLayerData& layer, const CMaskData& mask, eEraseFormula formula) {
    const SEdges area = canvasToImage(layer, mask.getBounds());
    switch (formula) {
    case eEraseFormula::Complement: return changeAlpha(layer, mask, area, eUncovered::Skip, eraseAlphaComplement);
    case eEraseFormula::Scaled: return changeAlpha(layer, mask, area, eUncovered::Skip, eraseAlphaScaled);
    }
    // Reached when the number names neither formula. The layer is then untouched.
    return false;
}

bool blendThroughMaskKeepAlpha(CLayerData& layer, const CMaskData& mask, const TMTC& source, SPoint at,
                               const SRect& sourceRect) {
    return blendThroughMask<plotNormal>(layer, mask, source, at, sourceRect);
}

bool blendThroughMaskSetAlpha(CLayerData& layer, const CMaskData& mask, const TMTC& source, SPoint at,
                              const SRect& sourceRect) {
    return blendThroughMask<plotNormalSetAlpha>(layer, mask, source, at, sourceRect);
}

} // namespace pictarelle
