/*
 * Transforms a 32-bit layer held in blocks and moves channel rows, bit rows and alpha between it
 * and byte data. Flips and half turns load the image into a raster, change it there and write it
 * back, since their pixels travel between distant blocks. Quarter turns read the source pixel by
 * pixel and draw straight into a raster or another block image. Flips and alpha edits end with
 * compact(), as they give memory to blocks that may end up flat. The image also keeps a list of
 * rectangles around its used blocks, extended on allocation and rebuilt on request.
 */
#include "engine/core/blocks/layer_blocks.h"

#include "engine/core/containers/byte_image.h"
#include "engine/core/scale/grid_sampler.h"

#include <algorithm>
#include <array>

namespace pictarelle {
namespace {

bool blockHasAlpha(const SBlockDesc<uint32_t>& block) {
    return std::ranges::any_of(block.pixels, [](uint32_t pixel) { return alphaOf(pixel) != 0; });
}

// The channel's number is its byte within the pixel, so number 2 gives 8 * 2 = 16, the lowest bit
// of the third byte.
int channelShift(eChannel channel) {
    return 8 * static_cast<int>(channel);
}

// Keeps channelShift within the pixel; the channel rows check this first and return 0 for other
// values.
bool isChannel(eChannel channel) {
    return channel >= eChannel::Blue && channel <= eChannel::Alpha;
}

// Each of these shares the rows of the raster between threads.

bool mirrorAcross(TMTC& flat, SRect rect) {
    if (!flat.clipRect(rect)) return false;
    forEachBand(rectToEdges(rect), {.rowCost = rect.width},
                [&](const SEdges& band) { flat.flipRectHorizontal(edgesToRect(band)); });
    return true;
}

bool mirrorDown(TMTC& flat, SRect rect) {
    if (!flat.clipRect(rect)) return false;
    // A band swaps its rows with those as far from the bottom as they are from the top.
    const SEdges upperHalf{rect.left, rect.top, rect.right(), rect.top + rect.height / 2};
    // Only the upper half is split into bands, so each pair of rows is swapped once and by one
    // thread. With top 10 and height 5, rows 10 and 14 and rows 11 and 13 change places, and row
    // 12 stays.
    forEachBand(upperHalf, {.rowCost = rect.width}, [&](const SEdges& band) {
        for (int upper = band.top; upper < band.bottom; ++upper) {
            const int lower = rect.bottom() - 1 - (upper - rect.top);
            std::ranges::swap_ranges(flat.row(upper, rect.left, rect.width), flat.row(lower, rect.left, rect.width));
        }
    });
    return true;
}

// Every block is allocated before a pixel changes, so a lack of memory leaves the image as it was.
template <class Transform> bool transformThroughRaster(CBlockVMTC& image, Transform transform) {
    using enum CBlockVMTC::eCompact;
    // Holds the whole image even when a part is transformed, because load writes all blocks back.
    TMTC flat(image.size());
    const auto load = [&](SPixelArea<uint32_t> area, SPoint corner) { copyPixels(area, rasterSource(flat, corner)); };
    // Until transform has succeeded only the raster has changed. The empty edit then gives each
    // block its memory, with No so that flat blocks keep it until load has filled them.
    const bool done = flat.isValid() && image.drawAllToShared(flat) && transform(flat) &&
                      image.editEachPieceShared(image.getBounds(), No, [](SPixelArea<uint32_t>, SPoint) {}) &&
                      image.editEachPieceShared(image.getBounds(), AsItGoes, load);
    // Also runs after a failure, as the empty edit may have given memory to blocks that are still
    // flat.
    image.compact();
    return done;
}

SSize turnedSize(SSize size) {
    return {size.height, size.width};
}

// Fills an area, whose corner is at `corner` of the turned image.
void drawTurned(SPixelArea<uint32_t> area, SPoint corner, const CBlockVMTC& image, eTurn turn) {
    for (int row = 0; row < area.height; ++row) {
        const int y = corner.y + row;
        int x = corner.x;
        for (uint32_t& pixel : area.row(row)) {
            // For a source 3 wide and 2 high, pixel (0, 0) of the turned image comes from (0, 1),
            // the bottom left, when clockwise, and otherwise from (2, 0), the top right.
            pixel = turn == eTurn::Clockwise ? image.pixelAt(y, image.height() - 1 - x)
                                             : image.pixelAt(image.width() - 1 - y, x);
            ++x;
        }
    }
}

// Pixels along one axis that each count `times` in a mean.
struct SRepeatedRange {
    int first, length, times;
};

// A range with its ends clamped into an image: what lies before it, on it and after it.
std::array<SRepeatedRange, 3> clampedParts(int start, int end, int imageLength) {
    // For start -3, end 5 and an image of 4, pixel 0 counts 3 times, pixels 0 to 3 once each and
    // pixel 3 once more: 3 + 4 + 1 = 8, the length of the range. If the range lies wholly outside,
    // the middle part has length 0.
    const int first = clampInt(start, 0, imageLength);
    return {{{0, 1, std::min(end, 0) - std::min(start, 0)},
             {first, clampInt(end, 0, imageLength) - first, 1},
             {imageLength - 1, 1, std::max(end, imageLength) - std::max(start, imageLength)}}};
}

// The mean of a box in which the image's edge pixels repeat outward.
uint32_t clampedMean(const CBlockVMTC& image, const SRect& box) {
    CPixelMean<uint32_t> samples;
    for (const SRepeatedRange& rows : clampedParts(box.top, box.bottom(), image.height())) {
        for (const SRepeatedRange& columns : clampedParts(box.left, box.right(), image.width())) {
            // Beyond a corner both factors apply: 3 rows above and 2 columns to the left count the
            // corner pixel 6 times. The product is taken in 64 bits because two ints could
            // overflow, and sides the box does not reach give 0.
            const int64_t times = int64_t{rows.times} * columns.times;
            if (times > 0) samples.addRect(image, {columns.first, rows.first, columns.length, rows.length}, times);
        }
    }
    return samples.mean();
}

} // namespace

void CBlockVMTC::onResized() {
    m_content = dirtyRectsInit(size());
    m_contentRebuilt = false;
}

// The list takes in the new block at once, while the cleared flag makes the next rebuildContent()
// start afresh from the used blocks.
void CBlockVMTC::onBlockAllocated(int column, int row) {
    dirtyRectsAdd(m_content, blockEdges(row, column, column + 1));
    m_contentRebuilt = false;
}

int CBlockVMTC::rebuildContent() {
    // takeUseChanged() stands first so that it is called on each request; behind the other test it
    // would be skipped whenever that one is true.
    if (takeUseChanged() || !m_contentRebuilt) {
        m_content = dirtyRectsInit(size());
        // This gives the list that adding block after block would. The first of a stretch may be forced into the
        // nearest rectangle; the others all touch the one before them, so they can go in together.
        forEachUsedRun([this](int row, int first, int end) {
            dirtyRectsAdd(m_content, blockEdges(row, first, first + 1));
            dirtyRectsAdd(m_content, blockEdges(row, first + 1, end));
        });
        m_contentRebuilt = true;
    }
    return m_content.count;
}

// A used block without memory counts at once, while one with memory may have become fully
// transparent and is searched for alpha. The bounds follow whole blocks, not pixels.
std::optional<SEdges> CBlockVMTC::visibleBlockBounds() const {
    return boundsOfBlocks(
        [](const SBlockDesc<uint32_t>& block) { return !block.isAllocated() || blockHasAlpha(block); });
}

// Bits set in mask come from value and the rest stay: pixel 0xFF102030 with mask 0x00FF0000 and
// value 0x00AA0000 becomes 0xFFAA2030. Position plays no part, so editRect may apply it to a
// uniform block as one pixel.
bool CBlockVMTC::maskedFillRect(const SRect& rect, uint32_t mask, uint32_t value) {
    return editRect(rect, [=](SPixelArea<uint32_t> area) {
        forEachPixel(area, [=](uint32_t& pixel) { pixel = (value & mask) | (pixel & ~mask); });
    });
}

void CBlockVMTC::fillAll(uint32_t color) {
    for (int row = 0; row < blocksDown(); ++row)
        for (int column = 0; column < blocksAcross(); ++column) fillBlock(column, row, color);
    rebuildContent();
}

int CBlockVMTC::putChannelRow(int x, int y, std::span<const uint8_t> bytes, eChannel channel) {
    if (!isChannel(channel)) return 0;
    const int shift = channelShift(channel);
    return forEachWritableRun(x, y, saturateToInt(std::ssize(bytes)), [&](std::span<uint32_t> pixels, int left) {
        // With x = -3 the first run starts at column 0 and reads bytes[3]; the bytes before it
        // belong to pixels outside the image.
        const uint8_t* byte = &bytes[left - x];
        for (uint32_t& pixel : pixels) pixel = (pixel & ~(0xFFu << shift)) | uint32_t{*byte++} << shift;
    });
}

int CBlockVMTC::getChannelRow(int x, int y, std::span<uint8_t> bytes, eChannel channel) {
    if (!isChannel(channel)) return 0;
    const int shift = channelShift(channel);
    return forEachWritableRun(x, y, saturateToInt(std::ssize(bytes)), [&](std::span<uint32_t> pixels, int left) {
        uint8_t* byte = &bytes[left - x];
        for (const uint32_t pixel : pixels) *byte++ = static_cast<uint8_t>(pixel >> shift);
    });
}

int CBlockVMTC::putBitsRow(int x, int y, std::span<const uint8_t> bytes) {
    // Rounds down to a multiple of 8, so x = 13 starts at 8 and the first byte's highest bit falls
    // on pixel 8.
    const int start = x & ~7;
    int used = 0;
    forEachWritableRun(start, y, saturateToInt(std::ssize(bytes) * 8), [&](std::span<uint32_t> pixels, int left) {
        // The last byte is written whole, into the block's padding if need be.
        const int count = (static_cast<int>(pixels.size()) + 7) / 8;
        // A last run of 13 pixels takes (13 + 7) / 8 = 2 bytes and writes 16 pixels. This relies
        // on the block borders being multiples of 8, as start is. A set bit gives black and a
        // clear one white.
        uint32_t* pixel = pixels.data();
        for (const uint8_t byte : bytes.subspan((left - start) / 8, count))
            for (int bit = 7; bit >= 0; --bit, ++pixel) *pixel = withRgb(*pixel, byte >> bit & 1 ? 0 : kRgbMask);
        used += count;
    });
    // Counts bytes, not pixels, and leaves out those that clipping skipped.
    return used;
}

bool CBlockVMTC::flipHorizontalRect(const SRect& rect) {
    return transformThroughRaster(*this, [&](TMTC& flat) { return mirrorAcross(flat, rect); });
}

bool CBlockVMTC::flipVerticalRect(const SRect& rect) {
    return transformThroughRaster(*this, [&](TMTC& flat) { return mirrorDown(flat, rect); });
}

// Mirroring both ways makes a half turn, done in place within the one raster.
bool CBlockVMTC::rotate180Rect(const SRect& rect) {
    return transformThroughRaster(*this,
                                  [&](TMTC& flat) { return mirrorDown(flat, rect) && mirrorAcross(flat, rect); });
}

// Nothing is clipped here: the target must hold the whole turned image from its top left corner,
// or the call fails before drawing.
bool CBlockVMTC::rotate90To(TMTC& target, eTurn turn) const {
    const SRect turned = rectFromSize(turnedSize(size()));
    if (!isValid() || !rectInsideSize(turned, target.size())) return false;
    forEachPiece<kSide>(
        turned, [&](const SRect& piece) { drawTurned(rasterArea(target, piece), piece.topLeft(), *this, turn); });
    return true;
}

// corner is a place in the target, so corner - at is the place in the turned image, even where the
// target's edge cuts it. The target must be another image, since this one is read while blocks are
// written.
bool CBlockVMTC::rotate90ToBlocks(CBlockVMTC& target, SPoint at, eTurn turn) const {
    return target.editEachPieceShared(
        rectFromPointSize(at, turnedSize(size())), eCompact::AsItGoes,
        [&](SPixelArea<uint32_t> area, SPoint corner) { drawTurned(area, corner - at, *this, turn); });
}

bool CBlockVMTC::drawScaledTo(TMTC& target, const SScaleRects& rects, const SRect& area) const {
    return isValid() && drawBoxMeans(target, area, rects, [this](const SRect& box) { return clampedMean(*this, box); });
}

uint8_t lumaAtBlocks(const CBlockVMTC& image, int x, int y) {
    return pixelLuma(image.pixelAt(x, y));
}

// alpha takes the size of the clipped rectangle: 50 columns from column -10 give at most 40, the
// first being image column 0. A rectangle off the image leaves alpha as it was.
bool byteImageFromAlpha(SByteImage& alpha, const CBlockVMTC& image, const SRect& rect) {
    SRect part = rect;
    if (!image.clipRect(part) || !alpha.resize(part.size())) return false;
    return image.forEachPieceInRect(part, [&](const SRect& piece, CBlockVMTC::SPieceSource source) {
        const SRect to = rectFromPointSize(piece.topLeft() - part.topLeft(), piece.size());
        forEachPixel(rasterArea(alpha, to), source.pixels,
                     [](uint8_t& byte, uint32_t pixel) { byte = alphaOf(pixel); });
    });
}

bool byteImageToAlpha(const SByteImage& alpha, CBlockVMTC& image, SPoint at) {
    if (!alpha.isValid()) return false;
    const bool complete =
        image.editEachPiece(rectFromPointSize(at, alpha.size()), [&](SPixelArea<uint32_t> area, SPoint corner) {
            forEachPixel(area, rasterSource(alpha, corner - at),
                         [](uint32_t& pixel, uint8_t byte) { pixel = withAlpha(pixel, byte); });
        });
    image.compact();
    return complete;
}

bool byteImageSwapAlpha(SByteImage& alpha, CBlockVMTC& image) {
    // The sizes must match because image positions index alpha directly.
    if (!alpha.isValid() || alpha.size() != image.size()) return false;
    const auto swapAlpha = [&](SPixelArea<uint32_t> area, SPoint corner) {
        for (int y = 0; y < area.height; ++y) {
            uint8_t* byte = alpha.pixelAddress(corner.x, corner.y + y);
            for (uint32_t& pixel : area.row(y)) pixel = withAlpha(pixel, std::exchange(*byte++, alphaOf(pixel)));
        }
    };
    // All blocks get their memory before the first swap, as stopping halfway would leave the two
    // images partly exchanged.
    const bool done = image.allocRect(image.getBounds()) && image.editEachPiece(image.getBounds(), swapAlpha);
    image.compact();
    return done;
}

} // namespace pictarelle
