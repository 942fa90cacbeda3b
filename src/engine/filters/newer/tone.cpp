/*
 * Changes colours one pixel at a time, without looking at neighbours. Most kernels first work
 * their curve out for each possible level and then only look pixels up: applyLut maps red, green
 * and blue separately, while applyLumaColorTable picks a whole colour by luma. This keeps the
 * costly powers and gradient lookups out of the loop over pixels. Threshold and density to alpha
 * are cheap enough to compute from luma directly. The levels helpers work in fixed-point
 * fractions, where kFixOne is full, and return to levels only at the end.
 */
#include "engine/filters/newer/tone.h"

#include "engine/core/color.h"
#include "engine/filters/kernels/rows.h"
#include "engine/filters/kernels/tone_tables.h"
#include "engine/paint/gradation/gradation.h"

#include <algorithm>

namespace pictarelle {
namespace {

// Below 200, so that the divisor in linearMidtone and the mirrored exponent in gammaMidtone stay
// above 0.
constexpr int kMaxMidtone = 199;
constexpr int kMaxBrightContrast = 1000;

using TColorTable = std::array<uint32_t, kLevelCount>;

void applyLut(const SFltContext& context, const SChannelTables& tables) {
    // With each level already in its place in the pixel, a colour is three loads.
    TColorTable red, green, blue;
    for (int i = 0; i < kLevelCount; ++i) {
        red[i] = makeRgb(tables.red[i], 0, 0);
        green[i] = makeRgb(0, tables.green[i], 0);
        blue[i] = makeRgb(0, 0, tables.blue[i]);
    }
    plotRows(context, eFilterPlot::KeepAlpha, [&](const SFilterRow& row) {
        std::ranges::transform(row.source, row.colors.begin(), [&](uint32_t pixel) {
            // The three entries fill different bytes, so they can be joined with OR.
            return red[redOf(pixel)] | green[greenOf(pixel)] | blue[blueOf(pixel)];
        });
    });
}

void applyLut(const SFltContext& context, const TLevelTable& table) {
    applyLut(context, SChannelTables::alike(table));
}

void applyLumaColorTable(const SFltContext& context, const TColorTable& colors, bool keepAlpha) {
    plotChanged(context, plotFor(keepAlpha), [&](uint32_t pixel) { return colors[pixelLuma(pixel)]; });
}

// Level 51 becomes 13107, and fixToLevel brings that back to 51. Level 255 becomes exactly
// kFixOne.
int levelToFix(int level) {
    return std::min(kFixOne, truncToInt(level * (kFixOne / 255.0) + 0.5));
}

int fixToLevel(int fraction) {
    return std::min(255, truncToInt(fraction * (255.0 / kFixOne) + 0.5));
}

// 100 percent is kFixOne, and 50 percent is half of it.
int percentToFix(int percent) {
    return truncToInt(percent * 655.36 + 0.5);
}

// Straight lines that take half the midtone to one half.
int linearMidtone(int fraction, int midtone) {
    // A midtone of 100 percent puts the knee at one half, which changes nothing. At 50 percent the
    // knee is at a quarter, so a quarter is raised to a half and the rest is squeezed into the
    // upper half.
    const int knee = (midtone + 1) / 2;
    if (fraction <= knee) return fixRatio(fixMul(fraction, kFixHalf), knee);
    return fixRatio(fixMul(fraction - knee, kFixHalf), kFixOne - knee) + kFixHalf;
}

int gammaMidtone(int fraction, int midtone) {
    const auto power = [](int base, int exponent) {
        const auto result =
            static_cast<float>(std::pow(static_cast<long double>(fixToFloat(base)), fixToFloat(exponent)));
        return truncToInt(result * kFixOne);
    };
    // The stretch can leave the range from 0 to one, and a negative base with a fractional
    // exponent has no real power.
    fraction = clampInt(fraction, 0, kFixOne);
    // Up to 100 percent the midtone is itself the exponent: at 50 percent, a quarter becomes a
    // half. Above that the curve is mirrored: at 150 percent, three quarters becomes 1 - 0.25 ^
    // 0.5, also a half.
    return midtone <= kFixOne ? power(fraction, midtone) : kFixOne - power(kFixOne - fraction, 2 * kFixOne - midtone);
}

int levelsCurve(int fraction, const SFltLevels& levels, int channel) {
    const int black = levelToFix(levels.inputBlack[channel]);
    // Stretches the input range to the whole scale: with black 50 and white 200, level 125 lands
    // at about one half. Black above white makes the divisor negative and so reverses the channel.
    const int stretched = fixRatio(fraction - black, levelToFix(levels.inputWhite[channel]) - black);
    const int midtone = percentToFix(levels.midtone[channel]);
    // The linear form does not limit its input, so levels outside the input range are cut off
    // here.
    return clampInt(levels.linear ? linearMidtone(stretched, midtone) : gammaMidtone(stretched, midtone), 0, kFixOne);
}

int levelsOutput(int fraction, int black, int white) {
    return clampInt(black + fixMul(fraction, white - black), 0, kFixOne);
}

int levelsMap(int fraction, const SFltLevels& levels, int channel) {
    return levelsOutput(levelsCurve(fraction, levels, channel), levelToFix(levels.outputBlack[channel]),
                        levelToFix(levels.outputWhite[channel]));
}

// The brightness is added twice, before the contrast and after it.
TLevelTable brightContrastLinear(int brightness, int contrast) {
    // Contrast is the gain multiplier / divisor around level 127. At -50 the multiplier is about
    // half of kFixOne. At 50 the divisor drops to 32818, a gain of about 2. The cap of kFixOne - 1
    // keeps the divisor at 1 or more.
    int64_t multiplier = kFixOne;
    int divisor = kFixOne;
    if (contrast < 0)
        multiplier = std::min((contrast * kFixOne + 50) / 100 + kFixOne, kFixOne);
    else
        divisor -= std::min((contrast * (kFixOne - 100) + 50) / 100, kFixOne - 1);
    return makeLevelTable(
        [=](int i) { return saturateToInt((i + brightness - 127) * multiplier / divisor + brightness + 127); });
}

TLevelTable brightContrastCurve(int brightness, int contrast) {
    // Gives how far a power curve departs from the straight line, so bends can be added together.
    // With a positive exponent it is 0 at both ends.
    const auto bend = [](int step, int steps, int strength) {
        const double fraction = static_cast<float>(step) / static_cast<float>(steps);
        return std::pow(fraction, double{static_cast<float>(curveExponent(strength))}) - fraction;
    };
    return makeLevelTable([=](int i) {
        const auto brightened = static_cast<float>(bend(i, 255, -brightness));
        // The halves bend in opposite directions, which makes an S shape. Each is measured over
        // 127 steps, so contrast alone leaves 0, 127, 128 and 255 in place.
        const double contrasted = i < 128 ? bend(i, 127, contrast) : bend(i - 128, 127, -contrast);
        return truncToInt(i + double{static_cast<float>(brightened + contrasted)} * 255);
    });
}

// Cuts the result rather than rounding it: exponent 2 takes level 128 to 64.25, stored as 64.
// Exponents below 1 brighten.
TLevelTable gammaTable(float exponent) {
    return makeLevelTable([exponent](int i) {
        const auto power = static_cast<float>(std::pow(double{static_cast<float>(i) / 255}, double{exponent}));
        return truncToInt(double{power} * 255);
    });
}

} // namespace

bool levelsKernel(const SFltContext& context, const SFltLevels& levels) {
    // The loop takes in the master channel too. Equal input ends are refused because their
    // difference is a divisor.
    for (size_t channel = 0; channel < levels.midtone.size(); ++channel)
        if (levels.inputBlack[channel] == levels.inputWhite[channel] ||
            !inRange(levels.midtone[channel], 1, kMaxMidtone))
            return false;
    const auto table = [&](int channel) {
        return makeLevelTable([&](int i) {
            // The channel's own curve runs first and the master's second. Staying in fixed point
            // between them means that the result is rounded to a level just once.
            return fixToLevel(levelsMap(levelsMap(levelToFix(i), levels, channel), levels, SFltLevels::kMaster));
        });
    };
    applyLut(context, {table(SFltLevels::kRed), table(SFltLevels::kGreen), table(SFltLevels::kBlue)});
    return true;
}

bool brightContrastKernel(const SFltContext& context, const SFltBrightContrast& params) {
    for (const int value : {params.brightness, params.contrast})
        if (!inRange(value, -kMaxBrightContrast, kMaxBrightContrast)) return false;
    // Both builders have the same signature, so the choice is made once rather than for each
    // level.
    const auto makeTable = params.linear ? brightContrastLinear : brightContrastCurve;
    applyLut(context, makeTable(params.brightness, params.contrast));
    return true;
}

bool gammaKernel(const SFltContext& context, const SFltGamma& gamma) {
    applyLut(context, {gammaTable(gamma.red), gammaTable(gamma.green), gammaTable(gamma.blue)});
    return true;
}

bool posterizeKernel(const SFltContext& context, const SFltPosterize& params) {
    // At least 2, because the table divides by levels - 1.
    const int levels = clampInt(params.levels, 2, 255);
    // The order of these whole-number steps matters. With 4 levels, 100 falls into step 4 * 100 /
    // 255 = 1 and becomes 1 * 255 / 3 = 85.
    applyLut(context, makeLevelTable([levels](int i) { return levels * i / 255 * 255 / (levels - 1); }));
    return true;
}

bool thresholdKernel(const SFltContext& context, const SFltThreshold& params) {
    // From 1 up, so a luma of 0 turns black at every setting.
    const int threshold = clampInt(params.threshold, 1, 255);
    plotChanged(context, eFilterPlot::KeepAlpha,
                [threshold](uint32_t pixel) { return pixelLuma(pixel) >= threshold ? kOpaqueWhite : kOpaqueBlack; });
    return true;
}

bool solarizeKernel(const SFltContext& context) {
    // Rises to 127 and falls again: both 127 and 128 give 127, and 200 gives 55.
    applyLut(context, makeLevelTable([](int i) { return std::min(i, 255 - i); }));
    return true;
}

bool densityToAlphaKernel(const SFltContext& context) {
    // The picture is carried over into alpha, so a layer with locked alpha cannot take it.
    if (context.lockAlpha) return false;
    plotChanged(context, eFilterPlot::MoveAlpha, [&](uint32_t pixel) {
        // The darker the pixel, the more pen colour stays: luma 55 with alpha 128 gives 200 * 128
        // / 255, about 100. White becomes fully transparent.
        return withAlpha(context.penColor, mul255(255 - pixelLuma(pixel), alphaOf(pixel)));
    });
    return true;
}

bool gradientMapKernel(const SFltContext& context, const SFltGradientMap& params) {
    // Laid out afresh, as a replay finds them.
    CColorSlotGroup stops = params.stops;
    // Layout changes the stops, so it works on a copy, and its failure refuses the filter.
    if (!stops.layoutSlots()) return false;
    const CGradation gradation(stops, {}, {intToFix(2 * 255), 0});
    TColorTable colors;
    for (int i = 0; i < kLevelCount; ++i)
        colors[params.reverse ? 255 - i : i] = colorToPixel(gradation.valueAt(2 * i + 1, 0));
    applyLumaColorTable(context, colors, params.keepAlpha);
    return true;
}

} // namespace pictarelle
