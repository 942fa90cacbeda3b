// Area averaging: a target pixel is the mean of the source area that it covers, pixels cut by the area's edges
// counting by their share. Sums and weights are single precision.
#pragma once

#include "engine/core/fixed.h"
#include "engine/core/geometry.h"
#include "engine/core/scale/scale_rects.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace pictarelle {

// Means are rounded down, so the rounding errors of a long sum would speckle a flat area with the level below its own.
// This factor outweighs them, and adds no more than 0.002 of a level.
inline constexpr float kSumSlack = 1 + 0x1p-17f;

// A format says how pixels are summed, and how a sum becomes a result.

struct SColorSamples {
    using TSum = float __attribute__((vector_size(16)));
    using TResult = uint32_t;

    static TSum load(uint32_t pixel) {
        const auto bits = static_cast<int32_t>(pixel);
        return __builtin_convertvector((TInts{bits, bits >> 8, bits >> 16, bits >> 24} & 0xFF), TSum);
    }
    static TResult store(TSum sum, float weight) {
        const TSum mean = meanOf(sum, weight);
        const TSum full = TSum{} + 255.0f;
        const TInts bytes = __builtin_convertvector(mean < full ? mean : full, TInts);
        return static_cast<uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24);
    }
    // Of the four channels or of one. The hundredth brightens the seams of great enlargements, where weights are tiny.
    // Recordings rely on it.
    template <class TValue> static TValue meanOf(TValue sum, float weight) {
        return (sum * kSumSlack + 0.01f) / weight;
    }

private:
    using TInts = int32_t __attribute__((vector_size(16)));
};

struct SByteSamples {
    using TSum = float;
    using TResult = uint8_t;

    static TSum load(uint8_t byte) { return byte; }
    static TResult store(TSum sum, float weight) {
        return static_cast<uint8_t>(std::min(sum * kSumSlack / weight, 255.0f));
    }
};

// Bytes whose mean is given as a coverage in 16.16, 0 to 1.
struct SCoverageSamples {
    using TSum = float;
    using TResult = int;

    static TSum load(uint8_t byte) { return byte; }
    static TResult store(TSum sum, float weight) { return std::min(floatToFix(sum / (weight * 255)), kFixOne); }
};

// How an area lies on the pixels along one axis.
struct SSampleSpan {
    int first = 0;
    float firstWeight = 0; // 0 when the area starts on a pixel's edge.
    int wholeCount = -1;   // Negative when the area lies within pixel `first`.
    float lastWeight = 0;
    float length = 0;

    // From 16.16 edges, the end cut to the source. An area with nothing left stands for the nearest pixel.
    SSampleSpan(int64_t start, int64_t end, int sourceLength) {
        end = std::min(end, int64_t{sourceLength} * kFixOne);
        first = static_cast<int>(std::min<int64_t>(start >> kFixShift, sourceLength - 1));
        if (end <= start) return;
        const int64_t firstEdge = (start + kFixFractionMask) & ~int64_t{kFixFractionMask};
        firstWeight = toFloat(firstEdge - start);
        wholeCount = static_cast<int>((end >> kFixShift) - (firstEdge >> kFixShift));
        lastWeight = toFloat(end & kFixFractionMask);
        length = toFloat(end - start);
    }

    bool isWithinPixel() const { return wholeCount < 0; }

    // Adds up value(position) over a span that is not within one pixel.
    template <class Value> auto accumulate(Value&& value) const {
        int position = first;
        decltype(value(position)) sum{};
        if (firstWeight > 0) sum = value(position++) * firstWeight;
        for (const int end = position + wholeCount; position < end; ++position) sum += value(position);
        if (lastWeight > 0) sum += value(position) * lastWeight;
        return sum;
    }

private:
    static float toFloat(int64_t fixed) { return static_cast<float>(fixed) / kFixOne; }
};

// `Source` is a callable (x, y) -> pixel. It is asked for nothing right of or below the source's size, but for
// negative positions when an area has them. One whose areas never have them may also give rowAt(y), the address of
// row y's first pixel.
template <class Format, class Source> class CScaleImage {
public:
    using TResult = typename Format::TResult;

    CScaleImage(SSize sourceSize, Source sourcePixel) : m_size(sourceSize), m_sourcePixel(sourcePixel) {}

    // The mean of an area given in 16.16.
    TResult sampleEdges(const SEdges& area) const {
        if (liesOnTwoPixels(area.left, area.right, m_size.width) &&
            liesOnTwoPixels(area.top, area.bottom, m_size.height))
            return sampleFourPixels(area);
        return samplePixel({area.left, area.right, m_size.width}, {area.top, area.bottom, m_size.height});
    }

    // The mean of the part that lies on the source; nothing when none does.
    std::optional<TResult> sampleClipped(SEdges area) const {
        if (!isInRange() || !clipEdgesToSize(area, {intToFix(m_size.width), intToFix(m_size.height)}))
            return std::nullopt;
        return sampleEdges(area);
    }

    // Calls put(x, y, result) for each pixel of the target rectangle, row by row. Each rectangle is first clipped to
    // its own image. False when either is then empty, or the source is too large for 16.16.
    template <class Put> bool scale(SScaleRects rects, SSize targetSize, Put&& put) const {
        if (!clipRects(rects, targetSize)) return false;
        scaleRows(rects, 0, rects.target.height, put);
        return true;
    }

    // The clipping of scale.
    bool clipRects(SScaleRects& rects, SSize targetSize) const {
        return isInRange() && clipRectToSize(rects.source, m_size) && clipRectToSize(rects.target, targetSize);
    }
    // The rows [first, end) of scale, counted from the top of clipped rectangles. A row depends on the source alone,
    // so different rows can be made on different threads.
    template <class Put> void scaleRows(const SScaleRects& rects, int first, int end, Put&& put) const {
        const SRect& to = rects.target;
        scalePart(rects, {to.left, to.top + first, to.width, end - first}, put);
    }
    // What scale puts in the part of the target that lies in `part`, for clipped rectangles: each pixel depends only on
    // where it lies, so blocks of the target can be made on different threads too.
    template <class Put> void scalePart(const SScaleRects& rects, SRect part, Put&& put) const {
        const SRect& from = rects.source;
        const SRect& to = rects.target;
        if (!intersectRects(part, to)) return;
        const int64_t stepX = fixRatio(from.width, to.width);
        const int64_t stepY = fixRatio(from.height, to.height);
        for (int y = part.top - to.top; y < part.bottom() - to.top; ++y) {
            const int64_t top = intToFix(from.top) + y * stepY;
            const SSampleSpan rows(top, top + stepY, m_size.height);
            for (int x = part.left - to.left; x < part.right() - to.left; ++x) {
                const int64_t left = intToFix(from.left) + x * stepX;
                put(to.left + x, to.top + y, samplePixel({left, left + stepX, m_size.width}, rows));
            }
        }
    }

private:
    bool isInRange() const { return sizeFitsIn(m_size, {kFixMaxWhole, kFixMaxWhole}); }

    static bool liesOnTwoPixels(int start, int end, int sourceLength) {
        const int second = fixToInt(start) + 1;
        return end > start && fixToInt(end - 1) == second && second < sourceLength;
    }

    // What samplePixel makes of such an area, without its loops. Turned and shifted pictures have hardly any other.
    TResult sampleFourPixels(const SEdges& area) const {
        const auto toFloat = [](int fixed) { return static_cast<float>(fixed) / kFixOne; };
        const int x = fixToInt(area.left), y = fixToInt(area.top);
        const int seamX = intToFix(x + 1), seamY = intToFix(y + 1);
        const auto alongRow = [&](int row) {
            return Format::load(m_sourcePixel(x, row)) * toFloat(seamX - area.left) +
                   Format::load(m_sourcePixel(x + 1, row)) * toFloat(area.right - seamX);
        };
        return Format::store(alongRow(y) * toFloat(seamY - area.top) + alongRow(y + 1) * toFloat(area.bottom - seamY),
                             toFloat(area.right - area.left) * toFloat(area.bottom - area.top));
    }

    TResult samplePixel(const SSampleSpan& columns, const SSampleSpan& rows) const {
        const auto load = [this](int x, int y) { return Format::load(m_sourcePixel(x, y)); };
        if (columns.isWithinPixel()) {
            if (rows.isWithinPixel()) return Format::store(load(columns.first, rows.first), 1);
            return Format::store(rows.accumulate([&](int y) { return load(columns.first, y); }), rows.length);
        }
        // A source that lends its rows is read along them, the same sums in the same order.
        const auto accumulateRow = [&](int y) {
            if constexpr (requires { m_sourcePixel.rowAt(y); }) {
                const auto* row = m_sourcePixel.rowAt(y);
                return columns.accumulate([row](int x) { return Format::load(row[x]); });
            } else {
                return columns.accumulate([&](int x) { return load(x, y); });
            }
        };
        if (rows.isWithinPixel()) return Format::store(accumulateRow(rows.first), columns.length);
        return Format::store(rows.accumulate(accumulateRow), columns.length * rows.length);
    }

    SSize m_size;
    Source m_sourcePixel;
};

// makeScaler<SColorSamples>(size, [&](int x, int y) { ... }).
template <class Format, class Source> CScaleImage<Format, Source> makeScaler(SSize sourceSize, Source sourcePixel) {
    return {sourceSize, sourcePixel};
}

} // namespace pictarelle
