/*
 * Gathers canvas colour for pens on the move. For watercolour, pickUp() sets the starting colours
 * of a stroke, after which follow() or followFixed() lets the averages trail the canvas. For
 * smudging, grabPatchStart() begins a stroke and the refresh methods take a new patch only when
 * the pen's whole pixel changes. m_toggle counts those grabs and so tells which patch is which.
 */
#include "engine/paint/stroke/pickup.h"

#include <utility>

namespace pictarelle {
namespace {

// The first sample is the square that reaches this far from the pen's pixel.
constexpr int kSampleReach = 5;
// 11 * 11 = 121 pixels.
constexpr int kSamplePixels = (2 * kSampleReach + 1) * (2 * kSampleReach + 1);

uint32_t meanOf(const SRgbSums& sums, int count) {
    return makeRgb(sums.red / count, sums.green / count, sums.blue / count);
}

std::array<uint8_t, 3> channelsOf(uint32_t color) {
    return {redOf(color), greenOf(color), blueOf(color)};
}

// Stops at the goal instead of passing it: from 100 with step 10, goal 130 gives 110 and goal 105
// gives 105. The step must not be negative, or std::clamp gets its bounds reversed.
template <class Number> Number movedToward(Number value, Number goal, Number step) {
    return std::clamp(goal, value - step, value + step);
}

} // namespace

void SWatercolor::pickUp(const TMTC& image, SPointF at, uint32_t penColor, double influence, TPlotFn blend) {
    const SPoint center{truncToInt(at.x), truncToInt(at.y)};
    SRgbSums sums;
    for (int dy = -kSampleReach; dy <= kSampleReach; ++dy) {
        for (int dx = -kSampleReach; dx <= kSampleReach; ++dx) {
            const SPoint pixel = center + SPoint{dx, dy};
            image.addRgbAt(pixel.x, pixel.y, sums);
        }
    }
    // Pixels beyond the edge are clamped into the image, so the divisor is the full square even at
    // a border.
    sampled = mixed = meanOf(sums, kSamplePixels);
    // The averages start from the bare canvas colour, before the pen's is blended into `mixed`.
    std::ranges::copy(channelsOf(sampled), averages.begin());
    // An influence of 30 gives 76 after truncation, so blend gets 255 - 76 = 179 for the pen's
    // colour.
    blend(mixed, penColor, 255 - clampByte(truncToInt(influence * 255 / 100)));
}

void SWatercolor::follow(uint32_t color, double step) {
    const auto goals = channelsOf(color);
    for (size_t channel = 0; channel < averages.size(); ++channel)
        averages[channel] = static_cast<float>(movedToward<double>(averages[channel], goals[channel], std::abs(step)));
}

void SWatercolor::followFixed(uint32_t color, int step) {
    const auto goals = channelsOf(color);
    for (size_t channel = 0; channel < averages.size(); ++channel) {
        // A step of 65536 is one whole colour level. It is used as it comes, without the std::abs
        // of follow().
        const int moved = movedToward(floatToFix(averages[channel]), intToFix(goals[channel]), step);
        averages[channel] = static_cast<float>(fixToFloat(moved));
    }
}

uint32_t SWatercolor::truncatedAverage() const {
    return makeRgb(truncToInt(averages[0]), truncToInt(averages[1]), truncToInt(averages[2]));
}

uint32_t SWatercolor::roundedAverage() const {
    return makeRgb(roundToInt(averages[0]), roundToInt(averages[1]), roundToInt(averages[2]));
}

double watercolorProgress(float travel, double changeLength) {
    // A length of 0 would divide by zero, and means that the stroke has its own colour at once.
    // Travel 30 of 120 gives 0.25.
    return changeLength == 0 ? 1 : std::clamp(travel / changeLength, 0.0, 1.0);
}

uint32_t probeMean(const TMTC& image, const std::array<SPoint, 4>& probes) {
    SRgbSums sums;
    for (const SPoint& probe : probes) image.addRgbAt(probe.x, probe.y, sums);
    return meanOf(sums, static_cast<int>(probes.size()));
}

bool CSmudgePatches::moveTo(SPointF at) {
    const SPoint pixel{truncToInt(at.x), truncToInt(at.y)};
    return std::exchange(m_lastDab, pixel) != pixel;
}

void CSmudgePatches::grabPatchStart(const TMTC& image, SPointF at, float radius) {
    m_toggle = 0;
    // Only records the pixel, so that a refresh on the same one grabs nothing.
    moveTo(at);
    for (CPenTC& patch : m_patches) patch.clearPen();
    m_patches[0].grab(image, at, radius);
}

bool CSmudgePatches::refreshPatchKnife(const TMTC& image, SPointF at, float radius) {
    if (!moveTo(at)) return false;
    // Any value above 0 makes getSmudgePatch() answer a patch; with 1 it is patch 0, the one
    // grabbed here.
    m_toggle = 1;
    m_patches[0].grab(image, at, radius);
    return true;
}

bool CSmudgePatches::refreshPatchAlternate(const TMTC& image, SPointF at, float radius) {
    if (!moveTo(at)) return false;
    // The first refresh fills patch 1 and leaves the start patch 0 to smudge with; the second
    // fills 0 and offers 1.
    m_patches[++m_toggle & 1].grab(image, at, radius);
    return true;
}

void readPatchRow(const CPenTC& patch, SPoint at, uint32_t fallback, std::span<uint32_t> colors) {
    const std::span<const uint32_t> row = patch.row(clampInt(at.y, 0, patch.height() - 1));
    const int lastColumn = patch.width() - 1;
    for (int x = 0; x < std::ssize(colors); ++x) {
        // The edge pixel repeats outside the patch: from at.x = -2 the first three colours all
        // come from column 0.
        const uint32_t pixel = row[std::clamp(at.x + x, 0, lastColumn)];
        colors[x] = alphaOf(pixel) != 0 ? pixel : fallback;
    }
}

} // namespace pictarelle
