/*
 * Recolours visible pixels one by one and keeps their alpha. Levels, contrast, posterize and gamma
 * each build a table indexed by channel level and apply it alike to the channels, while grey and
 * HLS work from the whole pixel. Noise shares the test for transparent pixels but plots its rows
 * in order, because its random generator carries state from one pixel to the next.
 */
#include "engine/filters/older/tone.h"

#include "engine/core/color.h"
#include "engine/filters/kernels/filter_random.h"
#include "engine/filters/kernels/rows.h"
#include "engine/filters/kernels/tone_tables.h"

namespace pictarelle {
namespace {

constexpr int kMaxPosterizeLevels = 254;
constexpr int kMaxNoiseAmount = 65535;

// Wraps a change so that transparent pixels return nothing and the change is not even called for
// them. It holds only a reference, so the change must outlive the result.
template <class Change> auto visibleChange(Change& change) {
    return [&change](uint32_t pixel) -> std::optional<uint32_t> {
        if (alphaOf(pixel) == 0) return std::nullopt;
        return change(pixel);
    };
}

template <class Change> void changeVisible(const SFltContext& context, Change change) {
    plotChanged(context, eFilterPlot::KeepAlpha, visibleChange(change));
}

void applyChannelTables(const SFltContext& context, const TLevelTable& table) {
    const auto tables = SChannelTables::alike(table);
    changeVisible(context, [&](uint32_t pixel) { return tables.map(pixel); });
}

// Maps each saturation level to a new one in 16.16. The divisor in the rising branch stays at 1 or
// more for percentages up to 100.
TFixLevelTable buildSaturationTable(int percent) {
    const int change = percent * 255 / 100;
    TFixLevelTable table;
    for (int i = 0; i < kLevelCount; ++i) {
        // Lowering scales all levels: -50 per cent gives a change of -127, so level 255 becomes
        // 129. At -100 it still becomes 1, not 0.
        if (change < 0)
            table[i] = truncToInt((change + 256) * i / 255.0 * kFixOne);
        else
            table[i] = i <= 256 - change ? truncToInt(i * 255.0 / (256 - change) * kFixOne) : kFullComponent;
    }
    return table;
}

} // namespace

bool greyOld(const SFltContext& context) {
    changeVisible(context, [](uint32_t pixel) { return makeGray(pixelLuma(pixel)); });
    return true;
}

bool levelsOld(const SFltContext& context, const SFltLevelsOld& levels) {
    const double low = levels.inputLow, middle = levels.inputMiddle, high = levels.inputHigh;
    // Both halves of the curve divide by the distance to the middle, so neither may be 0.
    if (low == middle || middle == high || low == high) return false;
    const double outputRange = static_cast<double>(levels.outputHigh) - levels.outputLow;
    applyChannelTables(context, makeLevelTable([&](int i) {
                           const double x = clampInt(i, levels.inputLow, levels.inputHigh);
                           // The middle input always lands on half of the output range. With
                           // inputs 0, 100 and 255 and outputs 0 to 255, level 50 has a share of
                           // 0.25 and becomes 63, and level 100 becomes 127.
                           const double share = middle > x ? (x - low) / (middle - low) * 0.5
                                                           : (x - middle) / (high - middle) * 0.5 + 0.5;
                           // The sum is made in 64 bits and only then narrowed, so extreme outputs
                           // cannot overflow. An `outputLow` above `outputHigh` gives a negative
                           // range and inverts the picture.
                           return saturateToInt(int64_t{levels.outputLow} + truncToInt(outputRange * share));
                       }));
    return true;
}

bool contrastOld(const SFltContext& context, const SFltContrastOld& params) {
    // Returns how far a power curve lies from the straight line, so that brightness and contrast
    // can be added up. At fraction 1 it is 0 for any exponent.
    const auto bend = [](double fraction, double strength) {
        return std::pow(fraction, curveExponent(strength)) - fraction;
    };
    const double contrast = params.contrast;
    applyChannelTables(context, makeLevelTable([&](int i) {
                           // The upper half's curve starts at 129, and so stops one step short of its end.
                           double change = bend(i / 255.0, -params.brightness);
                           // The halves bend in opposite directions. Level 127 is this curve's end
                           // and gets no contrast change, and level 128 belongs to neither half,
                           // so only brightness moves it.
                           if (i < 128) change += bend(i / 127.0, contrast);
                           if (i > 128) change += bend((i - 129) / 127.0, -contrast);
                           return truncToInt((i / 255.0 + change) * 255);
                       }));
    return true;
}

bool hlsOld(const SFltContext& context, const SFltHlsOld& params) {
    for (const int value : {params.saturation, params.lightness})
        if (!inRange(value, -kMaxColorShift, kMaxColorShift)) return false;
    const TFixLevelTable saturations = buildSaturationTable(params.saturation);
    const TFixLevelTable lightnesses = buildCurveLightTable<double>(params.lightness);
    // Hue needs no range check, since the remainder keeps it within one turn before the conversion
    // to fixed point. It keeps its sign, so the sum below can lie outside 0 to 360.
    const int hueShift = intToFix(params.hue % 360);
    changeVisible(context, [&](uint32_t pixel) {
        const SHlsColor hls = rgbToHlsInt(pixelToRgb(pixel));
        return rgbToPixel(hlsIntToRgb({.hue = hls.hue + hueShift,
                                       .lightness = lookUpFixLevel(lightnesses, hls.lightness),
                                       .saturation = lookUpFixLevel(saturations, hls.saturation)}));
    });
    return true;
}

bool posterizeOld(const SFltContext& context, const SFltPosterizeOld& params) {
    if (!inRange(params.levels, 2, kMaxPosterizeLevels)) return false;
    const auto step = static_cast<float>(255.0 / params.levels);
    const auto valueStep = static_cast<float>(255.0 / (params.levels - 1));
    // With 4 levels the steps are 63.75 in and 85 out: levels 0 to 64 give 0, 65 to 128 give 85,
    // 129 to 192 give 170, and the rest 255.
    float threshold = 0, value = 0;
    TLevelTable table;
    for (int i = 0; i < kLevelCount; ++i) {
        // A step takes effect only from the level after the one that reaches it.
        table[i] = clampByte(truncToInt(value));
        // Moves on by at most one step per level, which is enough because even 254 levels make a
        // step slightly above 1.
        if (i < double{threshold} + step) continue;
        threshold += step;
        value += valueStep;
    }
    applyChannelTables(context, table);
    return true;
}

bool gammaOld(const SFltContext& context, const SFltGammaOld& params) {
    // A negative exponent would make level 0 infinite, so 0.01 stands in for it. With an exponent
    // of 2, level 128 becomes 64.
    const double exponent = params.gamma < 0 ? 0.01 : params.gamma;
    applyChannelTables(context, makeLevelTable([=](int i) { return truncToInt(std::pow(i / 255.0, exponent) * 255); }));
    return true;
}

bool noiseOld(const SFltContext& context, const SFltNoiseOld& params) {
    if (!inRange(params.amount, 0, kMaxNoiseAmount)) return false;
    // Only visible pixels draw numbers, so each row's first depends on all that went before.
    CFilterRandom random(0);
    // Needs a name of its own because `visibleChange` only refers to it. The generator is shared
    // by reference, so all pixels draw from one sequence, which begins anew with each call.
    const auto noisy = [&](uint32_t pixel) { return addNoise(pixel, random, params.amount, params.monochrome); };
    auto change = visibleChange(noisy);
    const auto colorAt = [&](int x, int y) { return change(context.source.at(x, y)); };
    plotRowsInOrder(context, eFilterPlot::KeepAlpha, pointsOfRow(colorAt));
    return true;
}

} // namespace pictarelle
