#include "engine/core/scale/scale_image.h"

#include <cmath>

namespace pictarelle {
namespace {

// Each pixel becomes sample(x, y, side): the middle and the side of its square on the source, in 16.16. The middle has
// 64 bits: zoomed far out, the corners of a large window lie beyond the range of 32. A row costs its width times the
// source pixels that one of its pixels reads; the rows are shared among the threads, since none depends on another.
template <class Sample>
bool drawView(TMTC& target, SRect rect, const SRotatedView& view, int64_t readPerPixel, Sample sample) {
    if (!(view.zoom > 0) || !target.clipRect(rect)) return false;
    const int sine = floatToFix(std::sin(double{view.angle}));
    const int cosine = floatToFix(std::cos(double{view.angle}));
    const int side = floatToFix(1 / view.zoom);
    const int64_t centerX = floatToFix(view.center.x);
    const int64_t centerY = floatToFix(view.center.y);

    const auto times = [](int64_t a, int b) { return a * b >> kFixShift; };
    // The window's pixel `position` is pixel position + shift of the view whose middle lies on the centre.
    const auto fromMiddle = [&](int64_t position, int length) {
        return times((position - length / 2) * kFixOne + kFixHalf, side);
    };
    // Turned, a row of the window runs across the rows of the source, each far from the next in memory: square tiles
    // of the window keep what they read on fewer pages.
    constexpr int kTile = 16;
    const int64_t rowCost = rect.width * std::max<int64_t>(readPerPixel, 1);
    forEachBand(rectToEdges(rect), {.rowCost = rowCost, .fewestRows = kTile}, [&](const SEdges& band) {
        for (int left = rect.left; left < rect.right(); left += kTile) {
            const int width = std::min(kTile, rect.right() - left);
            for (int y = band.top; y < band.bottom; ++y) {
                const int64_t down = fromMiddle(int64_t{y} + view.shift.y, target.height());
                const int64_t rowX = centerX - times(down, sine);
                const int64_t rowY = centerY + times(down, cosine);
                int64_t x = int64_t{left} + view.shift.x;
                for (uint32_t& pixel : target.row(y, left, width)) {
                    const int64_t across = fromMiddle(x++, target.width());
                    pixel = sample(rowX + times(across, cosine), rowY + times(across, sine), side);
                }
            }
        }
    });
    return true;
}

// The compiler takes a loop of nothing but its own prefetches for one without effect, and drops it.
void prefetchLine(const uint32_t* address) {
#if defined(__x86_64__)
    asm volatile("prefetcht0 %0" : : "m"(*address));
#else
    __builtin_prefetch(address);
#endif
}

// Asks for the memory of the pixels that an area in 16.16 lies on, to be read soon.
void prefetchArea(const TMTC& source, SEdges area) {
    constexpr int kLine = 64 / sizeof(uint32_t);
    const SSize size = source.size();
    if (!sizeFitsIn(size, {kFixMaxWhole, kFixMaxWhole}) ||
        !clipEdgesToSize(area, {intToFix(size.width), intToFix(size.height)}))
        return;
    const int left = fixToInt(area.left), right = fixToInt(area.right - 1);
    for (int y = fixToInt(area.top); y <= fixToInt(area.bottom - 1); ++y) {
        for (int x = left; x < right; x += kLine) prefetchLine(source.pixelAddress(x, y));
        prefetchLine(source.pixelAddress(right, y));
    }
}

} // namespace

bool scaleImageInto(TMTC& target, const TMTC& source, eScaling scaling) {
    target.fillAll(0);
    const std::optional<SRect> place = scaling == eScaling::Fit
                                           ? fitSizeInBoxNoEnlarge({.box = target.size(), .image = source.size()})
                                           : target.getBounds();
    return place && CScaleImageTMTC(source).scale(target, {.source = source.getBounds(), .target = *place});
}

std::optional<TMTC> makeScaledImage(SSize box, const TMTC& source, eScaledSize size) {
    const std::optional<SRect> fitted = fitSizeInBoxNoEnlarge({.box = box, .image = source.size()});
    if (!fitted) return std::nullopt;
    TMTC scaled(size == eScaledSize::Fitted ? fitted->size() : box);
    // A raster of the fitted size already has the source's shape; fitting into it again would round one side short.
    if (!scaleImageInto(scaled, source, size == eScaledSize::Fitted ? eScaling::Stretch : eScaling::Fit))
        return std::nullopt;
    return scaled;
}

bool renderRotatedView(TMTC& target, const SRect& targetRect, const TMTC& source, const SRotatedView& view) {
    const CScaleImageTMTC scaler(source);
    // The square of a side of n pixels and a fraction lies on up to n + 2 of them each way.
    const int64_t across = int64_t{floatToFix(1 / view.zoom) >> kFixShift} + 2;
    // Turned, neighbouring squares lie on rows far apart in memory, each fetched while the sums wait for it, unless
    // it is asked for a few pixels ahead.
    constexpr int kAhead = 4;
    const double step = kAhead / double{view.zoom} * kFixOne;
    const int64_t aheadX = llround(step * std::cos(double{view.angle}));
    const int64_t aheadY = llround(step * std::sin(double{view.angle}));
    return drawView(target, targetRect, view, across * across, [&](int64_t x, int64_t y, int side) {
        const auto squareAt = [side](int64_t middleX, int64_t middleY) {
            return rectToEdges({saturateToInt(middleX - side / 2), saturateToInt(middleY - side / 2), side, side});
        };
        prefetchArea(source, squareAt(x + aheadX, y + aheadY));
        return scaler.sampleClipped(squareAt(x, y)).value_or(view.background);
    });
}

bool drawRotatedZoomed(TMTC& target, const SRect& targetRect, const TMTC& source, const SRotatedView& view) {
    return drawView(target, targetRect, view, 1, [&](int64_t x, int64_t y, int /*side*/) {
        const SPoint at{saturateToInt(x >> kFixShift), saturateToInt(y >> kFixShift)};
        return source.contains(at.x, at.y) ? source.getPixel(at.x, at.y) : view.background;
    });
}

} // namespace pictarelle
