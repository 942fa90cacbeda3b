/*
 * Spreads out from a seed pixel, row span by row span, and writes into a coverage channel how well
 * each reached pixel matches the seed. Both public overloads wrap their image in a callable and
 * meet in runSeedFill, which checks the sizes before CSeedFill reads a pixel. The channel doubles
 * as the record of visited pixels, so it has to start at zero and fillSpan must never write zero.
 * After a complete fill, edge mode hands the result to addEdgeRing.
 */
#include "engine/document/fill/seed_fill.h"

#include "engine/core/blocks/mask_blocks.h"
#include "engine/core/color.h"
#include "engine/core/containers/stack.h"

#include <algorithm>

namespace pictarelle {
namespace {

constexpr uint32_t laidOver(uint32_t background, uint32_t pixel) {
    plotNormal(background, pixel, alphaOf(pixel));
    return background;
}

// How far a pixel is from the seed. From a transparent seed only alpha counts. Otherwise both are laid over white, or
// over black when the seed is light, so that a fading edge moves away from the seed's colour.
class CSeedDistance {
public:
    explicit CSeedDistance(uint32_t seed)
        : m_seedTransparent(alphaOf(seed) == 0), m_background(pixelLuma(seed) > 128 ? kOpaqueBlack : kOpaqueWhite),
          m_color(laidOver(m_background, seed)) {}

    // The results share the scale of toleranceToLimit, which is twice the square of the tolerance.
    // From a transparent seed, tolerance 16 gives the limit 512: alpha 16 yields 512 and is
    // admitted, alpha 17 yields 578 and is not.
    uint32_t operator()(uint32_t pixel) const {
        constexpr uint32_t kBeyondAnyColor = 0x30000;
        const uint32_t alpha = alphaOf(pixel);
        if (m_seedTransparent) return 2 * alpha * alpha;
        if (alpha == 0) return kBeyondAnyColor;
        return colorDistSq(alpha == 255 ? pixel : laidOver(m_background, pixel), m_color);
    }

private:
    bool m_seedTransparent;
    uint32_t m_background;
    uint32_t m_color;
};

// A span fill over `Source`, a callable (x, y) -> pixel. What an overflow leaves filled depends on the order of pushes.
template <class Source> class CSeedFill {
public:
    CSeedFill(Source source, SSize size, TChannel& output, const SSeedFill& fill)
        : m_source(source), m_size(size), m_output(output), m_fill(fill),
          m_limit(fill.limit > 0 ? fill.limit : kDefaultLimit), m_distance(source(fill.seed.x, fill.seed.y)),
          m_pending(fill.capacity) {}

    eSeedFillResult fill() {
        if (!m_pending.push(m_fill.seed)) return eSeedFillResult::Failed;
        while (!m_pending.overflowed()) {
            const auto point = m_pending.pop();
            if (!point) return eSeedFillResult::Filled;
            // The point may have been filled through another span since it was pushed, so it is
            // tested again before use.
            if (!isOpen(point->x, point->y)) continue;
            const SRange span = scanSpan(*point);
            fillSpan(point->y, span);
            pushSpans(point->y - 1, span);
            pushSpans(point->y + 1, span);
        }
        return eSeedFillResult::Overflowed;
    }

private:
    static constexpr uint32_t kDefaultLimit = 10;

    uint32_t distance(int x, int y) const { return m_distance(m_source(x, y)); }

    bool isBlocked(int x, int y) const {
        if (m_output.getPixel(x, y) != 0) return true;
        if (!m_fill.mask) return false;
        const SPoint inMask = SPoint{x, y} + m_fill.maskOffset;
        return m_fill.mask->pixelAt(inMask.x, inMask.y) == 0;
    }

    bool isOpen(int x, int y) const { return !isBlocked(x, y) && distance(x, y) <= m_limit; }

    SRange scanSpan(SPoint point) const {
        SRange span{point.x, point.x};
        while (span.high + 1 < m_size.width && isOpen(span.high + 1, point.y)) ++span.high;
        while (span.low > 0 && isOpen(span.low - 1, point.y)) --span.low;
        return span;
    }

    void fillSpan(int y, SRange span) {
        for (int x = span.low; x <= span.high; ++x) {
            const uint32_t away = distance(x, y);
            // At the limit 10, a distance of 8 gives 2 * 255 / 10 = 51. A distance equal to the
            // limit gives 0 and is raised to 1, or isBlocked would take the pixel for unvisited.
            // Large limits need 64 bits for the product.
            const uint64_t coverage = away == 0 ? 255 : uint64_t{m_limit - away} * 255 / m_limit;
            m_output.setPixel(x, y, static_cast<uint8_t>(std::max<uint64_t>(coverage, 1)));
        }
    }

    // Pushes one point for each run of open pixels, the leftmost within the span. scanSpan later
    // widens it to both sides, also past the ends of the span it came from.
    void pushSpans(int y, SRange span) {
        if (y < 0 || y >= m_size.height) return;
        bool inRun = false;
        for (int x = span.low; x <= span.high; ++x) {
            const bool open = isOpen(x, y);
            if (open && !inRun) m_pending.push({x, y});
            inRun = open;
        }
    }

    Source m_source;
    SSize m_size;
    TChannel& m_output;
    const SSeedFill& m_fill;
    uint32_t m_limit;
    CSeedDistance m_distance;
    CDynStack<SPoint> m_pending;
};

// Finds the ring again by its mark and replaces each mark with the brightness at that pixel. The
// output may be larger than the source, so marks beyond the source become 0 instead of reading a
// pixel there.
template <class Brightness> void addEdgeRing(TChannel& output, SSize sourceSize, Brightness brightnessAt) {
    constexpr uint8_t kRingMark = 128;
    markChannelOutline(output, 255, kRingMark);
    const SEdges marked = output.nonZeroBounds().value_or(SEdges{});
    for (int y = marked.top; y < marked.bottom; ++y)
        for (int x = marked.left; x < marked.right; ++x)
            if (output.getPixel(x, y) == kRingMark)
                output.setPixel(x, y, inGrid(x, y, sourceSize.width, sourceSize.height) ? brightnessAt(x, y) : 0);
}

template <class Source, class Brightness>
eSeedFillResult runSeedFill(Source source, SSize size, TChannel& output, const SSeedFill& fill, Brightness brightness) {
    if (!rectContains(rectFromSize(size), fill.seed) || !sizeCovers(output.size(), size))
        return eSeedFillResult::Failed;
    const eSeedFillResult result = CSeedFill(source, size, output, fill).fill();
    if (result == eSeedFillResult::Filled && fill.edgeMode)
        addEdgeRing(output, size, [&](int x, int y) { return brightness(source(x, y)); });
    return result;
}

} // namespace

eSeedFillResult seedFill(const CBlockVMTC& source, TChannel& output, const SSeedFill& fill) {
    // For the ring, layer pixels are laid over white, so transparent ones count as bright; the
    // other overload takes the luma as it is.
    return runSeedFill([&](int x, int y) { return source.pixelAt(x, y); }, source.size(), output, fill,
                       [](uint32_t pixel) { return pixelLuma(laidOver(kOpaqueWhite, pixel)); });
}

eSeedFillResult seedFill(const TMTC& source, SSize size, TChannel& output, const SSeedFill& fill) {
    if (!sizeCovers(source.size(), size)) return eSeedFillResult::Failed;
    return runSeedFill([&](int x, int y) { return source.getPixel(x, y); }, size, output, fill, pixelLuma);
}

} // namespace pictarelle
