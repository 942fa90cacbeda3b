/*
 * Fills, measures, spreads and shrinks block masks, derives them from a layer and draws them
 * reduced. The dilating and eroding methods share one 3 x 3 pass and differ in their area and in
 * taking the maximum or the minimum. Both conversions from a layer share one walk over its pieces.
 * Filling, spreading and converting go on after a piece fails, so false can also mean a partly
 * changed mask.
 */
#include "engine/core/blocks/mask_blocks.h"

#include "engine/core/scale/grid_sampler.h"

#include <algorithm>
#include <array>

namespace pictarelle {
namespace {

using SPieceSource = CBlockVCH::SPieceSource;

// The bounds of the non-zero bytes of one piece; empty when there are none.
SEdges nonZeroEdges(const SRect& piece, SPieceSource source) {
    // A uniform piece has one value throughout, so it counts whole or not at all and its bytes are
    // not scanned.
    if (source.isUniform()) return source.isEmpty() ? SEdges{} : rectToEdges(piece);
    // The edges start inside out, so the first row with a set byte replaces them, and without such
    // a row they stay empty.
    SEdges edges{piece.right(), piece.bottom(), piece.left, piece.top};
    for (int y = 0; y < piece.height; ++y) {
        const uint8_t* bytes = source.pixels.row(y);
        int first = 0, end = piece.width;
        while (first < end && bytes[first] == 0) ++first;
        while (first < end && bytes[end - 1] == 0) --end;
        if (first < end) unionEdges(edges, {piece.left + first, piece.top + y, piece.left + end, piece.top + y + 1});
    }
    return edges;
}

// Each byte of the area becomes the one that `pick` prefers among the 3 x 3 around it in the source.
template <class Pick> bool pickFromNeighbors(CBlockVCH& target, const CBlockVCH& source, SEdges area, Pick pick) {
    if (!source.isValid() || !target.clipEdges(area)) return false;
    const int width = area.width();
    // One byte more on each side of the area, for the neighbours of its first and last pixels.
    CBuffer<uint8_t> padded(int64_t{width} + 2), above(width), middle(width), below(width);
    if (!padded || !above || !middle || !below) return false;

    // The 3 x 3 is split: this picks among three neighbours along a row, and the loop below picks
    // among three such rows.
    const auto pickAlongRow = [&](int y, CBuffer<uint8_t>& picked) {
        y = clampInt(y, 0, source.height() - 1);
        source.readRow(area.left, y, padded.span().subspan(1));
        padded[0] = source.pixelClamped(area.left - 1, y);
        // Columns past the source repeat its last byte. With a source 100 wide and an area from 90
        // to 110, 10 bytes are read into padded[1] to padded[10], and padded[11] to padded[21] get
        // column 99.
        const int onSource = clampInt(source.width() - area.left, 0, width + 1);
        std::ranges::fill(padded.span().subspan(1 + onSource), source.pixelAt(source.width() - 1, y));
        std::transform(padded.begin(), padded.begin() + width, padded.begin() + 1, picked.begin(), pick);
        std::transform(picked.begin(), picked.end(), padded.begin() + 2, picked.begin(), pick);
    };
    pickAlongRow(area.top - 1, above);
    pickAlongRow(area.top, middle);
    bool complete = true;
    for (int y = area.top; y < area.bottom; ++y) {
        pickAlongRow(y + 1, below);
        // `above` is not needed for the next row, so it takes the result. The swaps then move the
        // other two rows up and leave this buffer to be overwritten as the next `below`.
        std::transform(above.begin(), above.end(), middle.begin(), above.begin(), pick);
        std::transform(above.begin(), above.end(), below.begin(), above.begin(), pick);
        complete &= target.putRow(area.left, y, above.span()) == width;
        std::swap(above, middle);
        std::swap(middle, below);
    }
    return complete;
}

template <class Convert> bool setFromLayer(CBlockVCH& mask, CBlockVMTC& layer, Convert convert) {
    SRect shared = layer.getBounds();
    // Both images are laid origin on origin, and only the area common to both is converted.
    if (!mask.clipRect(shared)) return false;
    // The layer is read correctly whether or not its blocks could be had.
    layer.allocRect(shared);
    bool complete = true;
    // A block of the layer lies within one of the mask.
    layer.forEachPieceInRect(shared, [&](const SRect& piece, CBlockVMTC::SPieceSource source) {
        complete &= mask.editPixels(piece, [&](SPixelArea<uint8_t> area) {
            forEachPixel(area, source.pixels, [&](uint8_t& byte, uint32_t pixel) { byte = convert(pixel); });
        });
    });
    return complete;
}

} // namespace

// The upper and lower bands span the full width and the side bands the full height, so corners are
// filled twice, with the same value. In a 100 x 80 mask, edges {10, 20, 60, 50} give rows 0 to 20
// and 50 to 80, and columns 0 to 10 and 60 to 100.
bool CBlockVCH::fillOutsideEdges(const SEdges& edges, uint8_t value) {
    const SEdges bands[] = {{0, 0, width(), edges.top},
                            {0, edges.bottom, width(), height()},
                            {0, 0, edges.left, height()},
                            {edges.right, 0, width(), height()}};
    bool any = false, complete = true;
    for (SEdges band : bands) {
        if (!clipEdges(band)) continue;
        any = true;
        complete &= fillRect(edgesToRect(band), value);
    }
    return any && complete;
}

int CBlockVCH::putRow(int x, int y, std::span<const uint8_t> bytes) {
    return forEachWritableRun(x, y, saturateToInt(std::ssize(bytes)), [&](std::span<uint8_t> run, int left) {
        // A run starts at `left`, not at x, when the start was clipped: from x = -5 the first run
        // begins at bytes[5].
        std::copy_n(&bytes[left - x], run.size(), run.begin());
    });
}

int CBlockVCH::getRowFromBlocks(int x, int y, std::span<uint8_t> bytes) {
    return forEachWritableRun(x, y, saturateToInt(std::ssize(bytes)),
                              [&](std::span<uint8_t> run, int left) { std::ranges::copy(run, &bytes[left - x]); });
}

std::optional<SEdges> CBlockVCH::nonZeroBounds() const {
    std::optional<SEdges> bounds;
    forEachUsedRun([&](int row, int first, int end) {
        forEachPieceInRect(edgesToRect(blockEdges(row, first, end)), [&](const SRect& piece, SPieceSource source) {
            const SEdges edges = nonZeroEdges(piece, source);
            if (!edges.isEmpty()) extendBounds(bounds, edges);
        });
    });
    return bounds;
}

std::optional<SEdges> CBlockVCH::usedBlockBounds() const {
    // The test accepts every block it is shown; which blocks count as used is left to
    // boundsOfBlocks.
    return boundsOfBlocks([](const SBlockDesc<uint8_t>&) { return true; });
}

bool CBlockVCH::dilateFrom(const CBlockVCH& source, const SEdges& area) {
    return pickFromNeighbors(*this, source, area, [](uint8_t a, uint8_t b) { return std::max(a, b); });
}

// Growth stops at the used blocks' squares: a set byte in column 63, with the next block unused,
// does not reach column 64. The inflated variant covers that extra pixel.
bool CBlockVCH::dilateUsedFrom(const CBlockVCH& source) {
    const std::optional<SEdges> used = source.usedBlockBounds();
    return used && dilateFrom(source, *used);
}

bool CBlockVCH::dilateUsedInflatedFrom(const CBlockVCH& source) {
    std::optional<SEdges> used = source.usedBlockBounds();
    if (!used) return false;
    inflateEdges(*used, 1);
    return dilateFrom(source, *used);
}

bool CBlockVCH::erodeFrom(const CBlockVCH& source) {
    const std::optional<SEdges> used = source.usedBlockBounds();
    return used && pickFromNeighbors(*this, source, *used, [](uint8_t a, uint8_t b) { return std::min(a, b); });
}

bool CBlockVCH::setFromLuma(CBlockVMTC& layer, eLuma selected) {
    // The exclusive or with 0xFF turns a luminance into 255 minus it: 55 becomes 200, which at
    // alpha 128 gives about 100. Transparent pixels give 0 for either choice.
    const uint8_t negate = selected == eLuma::Dark ? 0xFF : 0;
    return setFromLayer(*this, layer,
                        [negate](uint32_t pixel) { return mul255(alphaOf(pixel), pixelLuma(pixel) ^ negate); });
}

bool CBlockVCH::setFromAlpha(CBlockVMTC& layer) {
    return setFromLayer(*this, layer, [](uint32_t pixel) { return alphaOf(pixel); });
}

bool CBlockVCH::drawScaledTo(TMTC& target, const SScaleRects& rects) const {
    return drawBoxMeans(target, rects.target, rects, [this](const SRect& box) {
        CPixelMean<uint8_t> samples;
        samples.addRect(*this, box);
        // The part of a box that lies off the mask counts as zeros. With 12 of 16 samples on the
        // mask, all 200, the mean is 150.
        samples.add(0, box.size().area() - samples.count());
        return makeGray(samples.mean());
    });
}

} // namespace pictarelle
