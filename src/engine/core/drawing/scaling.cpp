/*
 * Writes a scaled copy of one raster into another by a sample grid, by box means or by nearest
 * neighbour. Each way checks the source with isScalable before it draws, which keeps whole source
 * positions within 16.16. The first two leave the choice of source places to shared helpers, while
 * stretchFrom steps through the source itself.
 */
#include "engine/core/drawing/scaling.h"

#include "engine/core/scale/grid_sampler.h"

namespace pictarelle {
namespace {

bool isScalable(const TMTC& source) {
    return source.isValid() && sizeFitsIn(source.size(), {kFixMaxWhole, kFixMaxWhole});
}

// Where the box leaves the source, the edge pixels count again.
uint32_t boxMean(const TMTC& source, const SRect& box) {
    CPixelMean<uint32_t> samples;
    // Only the far sides are held in, so the box must not begin at a negative row or column.
    for (int y = box.top; y < box.bottom(); ++y) {
        const std::span<const uint32_t> row = source.row(std::min(y, source.height() - 1));
        for (int x = box.left; x < box.right(); ++x) samples.add(row[std::min(x, source.width() - 1)]);
    }
    return samples.mean();
}

// A step that was rounded up can carry the last pixels past the source; they repeat its last one.
int nearestIndex(int index, int step, int sourceLength) {
    // There is no half-pixel shift: 5 pixels shrunk to 2 have a step of 163840 and take indexes 0
    // and 2.
    return static_cast<int>(std::min<int64_t>((int64_t{index} * step) >> kFixShift, sourceLength - 1));
}

} // namespace

bool supersampleTo(const TMTC& source, TMTC& destination) {
    if (!isScalable(source) || !destination.isValid()) return false;
    const CSampleGrid grid(source.size(), destination.size());
    const auto sourcePixel = [&](int x, int y) { return source.getPixel(x, y); };
    for (int y = 0; y < destination.height(); ++y)
        for (int x = 0; x < destination.width(); ++x) destination.setPixel(x, y, grid.supersample(x, y, sourcePixel));
    return true;
}

bool boxScaleTo(const TMTC& source, TMTC& destination, SRect area) {
    // The scale comes from the full bounds, so it does not change with `area`.
    const SScaleRects whole{.source = source.getBounds(), .target = destination.getBounds()};
    return isScalable(source) &&
           drawBoxMeans(destination, area, whole, [&](const SRect& box) { return boxMean(source, box); });
}

bool stretchFrom(TMTC& destination, const TMTC& source, SStretch rects) {
    SRect& to = rects.destination;
    SRect& from = rects.source;
    if (!isScalable(source) || !destination.clipRect(to) || !source.clipRect(from)) return false;
    const SPoint step{fixRatio(from.width, to.width), fixRatio(from.height, to.height)};
    for (int y = 0, previousRow = -1; y < to.height; ++y) {
        const std::span<uint32_t> target = destination.row(to.top + y, to.left, to.width);
        const int sourceRow = from.top + nearestIndex(y, step.y, from.height);
        // Enlarging repeats source rows, and a repeat is copied from the destination row just
        // finished: 2 rows stretched to 4 read rows 0, 0, 1, 1. As previousRow starts at -1, the
        // first row is always sampled and row y - 1 exists when it is needed.
        if (sourceRow == previousRow) {
            std::ranges::copy(destination.row(to.top + y - 1, to.left, to.width), target.begin());
            continue;
        }
        const std::span<const uint32_t> samples = source.row(sourceRow, from.left, from.width);
        for (int x = 0; x < to.width; ++x) target[x] = samples[nearestIndex(x, step.x, from.width)];
        previousRow = sourceRow;
    }
    return true;
}

} // namespace pictarelle
