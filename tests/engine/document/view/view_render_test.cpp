// The window drawn in bands, in parts and after pans, against a plain drawing of each pixel on its own.
#include "engine/core/fixed.h"
#include "engine/core/parallel.h"
#include "engine/document/view/paper_view.h"
#include "support/rasters.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>

namespace pictarelle {
namespace {

// The mean of an area in 16.16 as the view gives it, one channel at a time: pixels cut by its edges count by their
// share, sums run along each row from the left and then down the rows, the four-pixel case has its own formula, and a
// mean is brightened by its slack and a hundredth before it is cut to a byte.
class CPlainMean {
public:
    explicit CPlainMean(const TMTC& source) : m_source(source) {}

    uint32_t operator()(SEdges area) const {
        const int64_t width = int64_t{m_source.width()} * kFixOne, height = int64_t{m_source.height()} * kFixOne;
        area = {std::max(area.left, 0), std::max(area.top, 0), static_cast<int>(std::min<int64_t>(area.right, width)),
                static_cast<int>(std::min<int64_t>(area.bottom, height))};
        uint32_t mean = 0;
        for (int channel = 0; channel < 4; ++channel) mean |= channelMean(area, channel) << (8 * channel);
        return mean;
    }

    bool misses(SEdges area) const {
        return area.right <= 0 || area.bottom <= 0 || area.left >= intToFix(m_source.width()) ||
               area.top >= intToFix(m_source.height()) || area.right <= area.left || area.bottom <= area.top;
    }

private:
    struct SSpan {
        int first;
        float firstWeight = 0, lastWeight = 0, length = 0;
        int whole = -1;
    };

    static float share(int64_t fixed) { return static_cast<float>(fixed) / kFixOne; }

    static SSpan spanOf(int start, int end, int length) {
        SSpan span{.first = std::min(start >> kFixShift, length - 1)};
        if (end <= start) return span;
        const int firstEdge = (start + kFixOne - 1) & ~(kFixOne - 1);
        span.firstWeight = share(firstEdge - start);
        span.whole = (end >> kFixShift) - (firstEdge >> kFixShift);
        span.lastWeight = share(end & (kFixOne - 1));
        span.length = share(end - start);
        return span;
    }

    template <class Value> static float sumOver(const SSpan& span, Value value) {
        int at = span.first;
        float sum = 0;
        if (span.firstWeight > 0) sum = value(at++) * span.firstWeight;
        for (int i = 0; i < span.whole; ++i) sum += value(at++);
        if (span.lastWeight > 0) sum += value(at) * span.lastWeight;
        return sum;
    }

    float byteAt(int x, int y, int channel) const {
        return static_cast<float>(m_source.getPixel(x, y) >> (8 * channel) & 0xFF);
    }

    static uint32_t toByte(float sum, float weight) {
        const float mean = (sum * (1 + 0x1p-17f) + 0.01f) / weight;
        return static_cast<uint32_t>(static_cast<int>(mean < 255 ? mean : 255.0f));
    }

    static bool onTwo(int start, int end, int length) {
        const int second = (start >> kFixShift) + 1;
        return end > start && ((end - 1) >> kFixShift) == second && second < length;
    }

    uint32_t channelMean(const SEdges& area, int channel) const {
        if (onTwo(area.left, area.right, m_source.width()) && onTwo(area.top, area.bottom, m_source.height())) {
            const int x = area.left >> kFixShift, y = area.top >> kFixShift;
            const int seamX = intToFix(x + 1), seamY = intToFix(y + 1);
            const auto row = [&](int at) {
                return byteAt(x, at, channel) * share(seamX - area.left) +
                       byteAt(x + 1, at, channel) * share(area.right - seamX);
            };
            return toByte(row(y) * share(seamY - area.top) + row(y + 1) * share(area.bottom - seamY),
                          share(area.right - area.left) * share(area.bottom - area.top));
        }
        const SSpan columns = spanOf(area.left, area.right, m_source.width());
        const SSpan rows = spanOf(area.top, area.bottom, m_source.height());
        if (columns.whole < 0 && rows.whole < 0) return toByte(byteAt(columns.first, rows.first, channel), 1);
        if (columns.whole < 0)
            return toByte(sumOver(rows, [&](int y) { return byteAt(columns.first, y, channel); }), rows.length);
        const auto alongRow = [&](int y) { return sumOver(columns, [&](int x) { return byteAt(x, y, channel); }); };
        if (rows.whole < 0) return toByte(alongRow(rows.first), columns.length);
        return toByte(sumOver(rows, alongRow), columns.length * rows.length);
    }

    const TMTC& m_source;
};

constexpr uint32_t kOutside = 0xFF808080;

struct SPlacing {
    int zoomLevel = 0;
    float degrees = 0;
    bool smooth = false;
    SPointF anchor;        // Turned: the canvas point in the middle of the window as placed.
    SPoint shift;          // Turned: how far the window has moved from there, against the pans.
    SPoint offset, scroll; // Upright.
};

bool isDirect(const SPlacing& placing) {
    const float scale = zoomLevelScale(placing.zoomLevel);
    return placing.zoomLevel >= 0 && (!placing.smooth || scale == std::floor(scale));
}

// Laid over the backdrop. The checkerboard follows an upright picture where it is shown smoothed or pixel for pixel.
TMTC displayed(TMTC window, const SPlacing& placing, eBackdrop backdrop) {
    const float scale = zoomLevelScale(placing.zoomLevel);
    SPoint origin;
    if (placing.degrees == 0 && (isDirect(placing) || placing.smooth))
        origin = {roundToInt(scale * -placing.scroll.x + placing.offset.x + 0.01),
                  roundToInt(scale * -placing.scroll.y + placing.offset.y + 0.01)};
    flattenForDisplay(window, window.getBounds(), backdrop, origin);
    return window;
}

// The window of `size` as the view draws it, each pixel worked out from where it lies.
TMTC plainSamples(const TMTC& picture, SSize size, const SPlacing& placing) {
    const CPlainMean mean(picture);
    const float scale = zoomLevelScale(placing.zoomLevel);
    TMTC window(size);
    const auto pixelOr = [&](int64_t x, int64_t y) {
        return x >= 0 && y >= 0 && x < picture.width() && y < picture.height()
                   ? picture.getPixel(static_cast<int>(x), static_cast<int>(y))
                   : kOutside;
    };
    const bool direct = isDirect(placing);
    if (placing.degrees != 0) {
        const double radians = placing.degrees * std::numbers::pi / 180;
        const int64_t sine = floatToFix(static_cast<float>(std::sin(radians)));
        const int64_t cosine = floatToFix(static_cast<float>(std::cos(radians)));
        const int64_t side = floatToFix(1 / scale);
        const auto fromMiddle = [&](int64_t at, int length) {
            return ((at - length / 2) * kFixOne + kFixHalf) * side >> kFixShift;
        };
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const int64_t down = fromMiddle(y + placing.shift.y, size.height);
                const int64_t across = fromMiddle(x + placing.shift.x, size.width);
                const int64_t atX =
                    floatToFix(placing.anchor.x) - (down * sine >> kFixShift) + (across * cosine >> kFixShift);
                const int64_t atY =
                    floatToFix(placing.anchor.y) + (down * cosine >> kFixShift) + (across * sine >> kFixShift);
                uint32_t pixel = pixelOr(atX >> kFixShift, atY >> kFixShift);
                if (placing.smooth) {
                    const SEdges square{saturateToInt(atX - side / 2), saturateToInt(atY - side / 2),
                                        saturateToInt(atX - side / 2) + static_cast<int>(side),
                                        saturateToInt(atY - side / 2) + static_cast<int>(side)};
                    pixel = mean.misses(square) ? kOutside : mean(square);
                }
                window.setPixel(x, y, pixel);
            }
        }
        return window;
    }
    const auto edge = [&](int at, int offset, int scroll) {
        return floorToInt(((at - 1.0 * offset) / scale + scroll) * kFixOne);
    };
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const SEdges covered{
                edge(x, placing.offset.x, placing.scroll.x), edge(y, placing.offset.y, placing.scroll.y),
                edge(x + 1, placing.offset.x, placing.scroll.x), edge(y + 1, placing.offset.y, placing.scroll.y)};
            uint32_t pixel = pixelOr(covered.left >> kFixShift, covered.top >> kFixShift);
            if (placing.smooth && !direct) pixel = mean.misses(covered) ? kOutside : mean(covered);
            window.setPixel(x, y, pixel);
        }
    }
    return window;
}

TMTC plainWindow(const TMTC& picture, SSize size, const SPlacing& placing, eBackdrop backdrop) {
    return displayed(plainSamples(picture, size, placing), placing, backdrop);
}

class CPlacedView {
public:
    CPlacedView(SSize size, const SPlacing& placing) : m_placing(placing) {
        m_view.setViewSize(size);
        m_view.setZoomLevel(placing.zoomLevel);
        m_view.setSmoothView(placing.smooth);
        m_view.setViewAngleDeg(placing.degrees);
        m_view.setViewOrigin(placing.anchor);
        m_view.setViewOffset(placing.offset);
        m_view.setScrollPos(placing.scroll);
    }

    // Turned, by whole window pixels; upright, to a new offset and scroll position.
    void pan(SPoint vector, SPoint offset = {}, SPoint scroll = {}) {
        if (m_placing.degrees != 0) {
            m_view.moveViewBy(vector);
            m_placing.shift = m_placing.shift - vector;
            return;
        }
        m_placing.offset = offset;
        m_placing.scroll = scroll;
        m_view.setViewOffset(offset);
        m_view.setScrollPos(scroll);
    }

    CPaperView& view() { return m_view; }
    const SPlacing& placing() const { return m_placing; }

private:
    CPaperView m_view;
    SPlacing m_placing;
};

TMTC opaqueNoise(SSize size, uint32_t seed) {
    TMTC noise = randomRaster(size, seed);
    for (uint32_t& pixel : noise.pixels()) pixel |= 0xFF000000;
    return noise;
}

TMTC partOf(const TMTC& raster, const SRect& part) {
    TMTC copy(part.size());
    copy.copyRectFrom(raster, {}, part);
    return copy;
}

TMTC transparentNoise(SSize size, uint32_t seed) {
    TMTC noise = randomRaster(size, seed);
    // Some pixels clear, some opaque, the rest between.
    int at = 0;
    for (uint32_t& pixel : noise.pixels()) {
        if (++at % 7 == 0) pixel &= 0x00FFFFFF;
        if (at % 5 == 0) pixel |= 0xFF000000;
    }
    return noise;
}

const SSize kPicture{700, 450};
// Odd, so that the middle of the window is not the middle of a pixel pair.
const SSize kWindows[] = {{203, 131}, {64, 97}};
const int kZoomLevels[] = {-8, -7, -4, -2, 0, 1, 4, 6, 9};
const float kAngles[] = {0, 43, -43, 90, 180, 12.5f};

TEST(ViewRender, DrawsEveryPixelAsThePlainDrawingDoesInBandsOnAnyThreads) {
    const TMTC opaque = opaqueNoise(kPicture, 3);
    const TMTC clear = transparentNoise(kPicture, 4);
    for (const int threads : {1, 3, 8, 15}) {
        const CThreadCount count(threads);
        for (const int level : kZoomLevels) {
            for (const float degrees : kAngles) {
                for (const bool smooth : {false, true}) {
                    const bool transparent = (level + static_cast<int>(degrees)) % 2 != 0;
                    const TMTC& picture = transparent ? clear : opaque;
                    const eBackdrop backdrop = transparent ? eBackdrop::Checkerboard : eBackdrop::None;
                    const SSize size = kWindows[(level + 8) % 2];
                    const SPlacing placing{.zoomLevel = level,
                                           .degrees = degrees,
                                           .smooth = smooth,
                                           .anchor = {kPicture.width * 0.37f, kPicture.height * 0.61f},
                                           .offset = {13, 0},
                                           .scroll = {0, 40}};
                    CPlacedView placed(size, placing);
                    SCOPED_TRACE(testing::Message() << "threads " << threads << ", level " << level << ", " << degrees
                                                    << " degrees, smooth " << smooth);
                    EXPECT_TRUE(samePixels(placed.view().render(picture, backdrop),
                                           plainWindow(picture, size, placing, backdrop)));
                }
            }
        }
    }
}

// After each pan the window must be what a plain drawing of the moved view gives where it came into view, and what it
// showed before, moved, elsewhere. The picture is changed behind the view's back before each pan, so a pixel drawn
// again that should have been moved shows. A turned view moves by whole pixels; an upright one as far as its scroll
// position says, which is a whole number of pixels at whole zooms, and else falls between them: then it is all drawn
// again.
TEST(ViewRender, APanMovesWhatIsDrawnAndDrawsOnlyWhatComesIntoView) {
    const TMTC pictures[] = {opaqueNoise(kPicture, 5), transparentNoise(kPicture, 6)};
    const SSize size = kWindows[0];
    const SPoint pans[] = {{40, 25}, {-3, 0}, {0, -17}, {-70, 9}, {250, 0}, {1, 1}};
    for (const eBackdrop backdrop : {eBackdrop::White, eBackdrop::Checkerboard}) {
        for (const int level : {-8, -4, 0, 4, 6}) {
            for (const float degrees : {0.0f, 43.0f, -90.0f}) {
                for (const bool smooth : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "level " << level << ", " << degrees << " degrees, smooth "
                                                    << smooth << ", backdrop " << static_cast<int>(backdrop));
                    CPlacedView placed(size, {.zoomLevel = level,
                                              .degrees = degrees,
                                              .smooth = smooth,
                                              .anchor = {350.5f, 200},
                                              .scroll = {100, 60}});
                    const float scale = zoomLevelScale(level);
                    int shown = 0;
                    placed.view().render(pictures[shown], backdrop);
                    TMTC samples = plainSamples(pictures[shown], size, placed.placing());
                    for (const SPoint pan : pans) {
                        const SPlacing was = placed.placing();
                        // The window's own way of turning a scroll into a place: whole canvas pixels.
                        const SPoint canvasMove{truncToInt(pan.x / scale), truncToInt(pan.y / scale)};
                        placed.pan(pan, {}, was.scroll - canvasMove);
                        shown = 1 - shown;
                        const TMTC& drawn = placed.view().render(pictures[shown], backdrop);

                        TMTC expected = plainSamples(pictures[shown], size, placed.placing());
                        std::optional<SPoint> move;
                        if (degrees != 0) move = pan;
                        if (degrees == 0 && scale == std::floor(scale))
                            move = SPoint{canvasMove.x * truncToInt(scale), canvasMove.y * truncToInt(scale)};
                        if (move) {
                            const TMTC before = plainSamples(pictures[1 - shown], size, was);
                            const TMTC after = plainSamples(pictures[1 - shown], size, placed.placing());
                            for (int y = 0; y < size.height; ++y) {
                                for (int x = 0; x < size.width; ++x) {
                                    if (!samples.contains(x - move->x, y - move->y)) continue;
                                    // The placing itself moves by whole pixels.
                                    ASSERT_EQ(after.getPixel(x, y), before.getPixel(x - move->x, y - move->y));
                                    expected.setPixel(x, y, samples.getPixel(x - move->x, y - move->y));
                                }
                            }
                        }
                        EXPECT_TRUE(samePixels(drawn, displayed(expected, placed.placing(), backdrop)));
                        samples = expected;
                    }
                }
            }
        }
    }
}

// A drag draws without smoothing, and smooths again where it ends: what was smoothed before it is moved, not drawn
// again, unless something was marked out of date in between.
TEST(ViewRender, SmoothingAgainAfterADragMovesWhatWasSmoothedBefore) {
    const TMTC pictures[] = {opaqueNoise(kPicture, 7), opaqueNoise(kPicture, 8)};
    const SSize size = kWindows[0];
    const SPoint pans[] = {{40, 25}, {-3, 7}, {12, 0}};
    for (const int level : {-8, 0, 4}) {
        for (const bool marked : {false, true}) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", marked " << marked);
            CPlacedView placed(size, {.zoomLevel = level, .degrees = 43, .smooth = true, .anchor = {350.5f, 200}});
            placed.view().render(pictures[0], eBackdrop::White);
            const TMTC before = plainSamples(pictures[0], size, placed.placing());

            placed.view().setSmoothView(false);
            SPoint moved;
            for (const SPoint pan : pans) {
                placed.pan(pan);
                moved = moved + pan;
                SPlacing plain = placed.placing();
                plain.smooth = false;
                EXPECT_TRUE(samePixels(placed.view().render(pictures[0], eBackdrop::White),
                                       plainWindow(pictures[0], size, plain, eBackdrop::White)));
            }
            if (marked) placed.view().markStale({0, 0, 1, 1});
            placed.view().setSmoothView(true);
            // Swapped behind the view's back: a pixel drawn again shows the other picture.
            const TMTC& drawn = placed.view().render(pictures[1], eBackdrop::White);

            TMTC expected = plainSamples(pictures[1], size, placed.placing());
            if (!marked)
                for (int y = 0; y < size.height; ++y)
                    for (int x = 0; x < size.width; ++x)
                        if (before.contains(x - moved.x, y - moved.y))
                            expected.setPixel(x, y, before.getPixel(x - moved.x, y - moved.y));
            EXPECT_TRUE(samePixels(drawn, displayed(expected, placed.placing(), eBackdrop::White)));
        }
    }
}

TEST(ViewRender, PartsDrawnAtDifferentTimesFitTogether) {
    TMTC picture = transparentNoise(kPicture, 7);
    for (const float degrees : {0.0f, 43.0f}) {
        for (const int level : {-8, -2, 1, 9}) {
            CPlacedView placed(kWindows[0], {.zoomLevel = level,
                                             .degrees = degrees,
                                             .smooth = true,
                                             .anchor = {300, 220},
                                             .offset = {5, 0},
                                             .scroll = {0, 30}});
            placed.view().render(picture, eBackdrop::Checkerboard);
            // A change of the picture shows where it is marked, before a pan and after it.
            const SRect changed{123, 77, 150, 90};
            picture.fillRect(changed, 0x80FF0000);
            placed.view().markStale({10, 5, 60, 41});
            if (degrees != 0) placed.pan({-9, 4});
            placed.view().markStale({100, 70, 51, 33});
            placed.view().markStale(placed.view().windowAreaOf(changed));
            const TMTC& drawn = placed.view().render(picture, eBackdrop::Checkerboard);
            // Every marked part, and what the pan exposed, as the whole window drawn now would show it.
            const TMTC expected = plainWindow(picture, kWindows[0], placed.placing(), eBackdrop::Checkerboard);
            SCOPED_TRACE(testing::Message() << degrees << " degrees, level " << level);
            for (const SRect& part :
                 {SRect{10, 5, 60, 41}, SRect{100, 70, 51, 33}, placed.view().windowAreaOf(changed)})
                EXPECT_TRUE(samePixels(partOf(drawn, part), partOf(expected, part)));
        }
    }
}

} // namespace
} // namespace pictarelle
