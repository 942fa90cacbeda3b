// The hue and saturation kernel of tone.h.
#include "engine/core/color.h"
#include "engine/filters/kernels/rows.h"
#include "engine/filters/kernels/tone_tables.h"
#include "engine/filters/newer/tone.h"

namespace pictarelle {
namespace {

constexpr int kDegrees = 360;

// Rounds to the nearest level for a percentage of 0 or more: 50 gives (12750 + 50) / 100 = 128,
// and 100 gives 255.
int percentToLevel(int percent) {
    return (percent * 255 + 50) / 100;
}

// Works on the level in fixed point. A negative percent scales it straight down, to 0 at -100. A
// positive one divides by a shrinking number: at 100 the divisor is 255 - 253 = 2, so a level of 2
// already reaches full saturation, and higher levels overshoot until the constructor clamps them.
int shiftedSaturation(int level, int percent) {
    const int value = intToFix(level);
    if (percent < 0) return truncToInt(value - value * -percent / 100.0);
    if (percent > 0) return truncToInt(value / (255 - percent * 253 / 100.0) * 255 + 0.5);
    return value;
}

TLevelTable buildLinearLightTable(int lightness) {
    const int amount = percentToLevel(std::abs(lightness));
    // At lightness 50 the amount is 128, and level 100 becomes 100 - 50 + 128 = 178. At -50 it
    // becomes 50. Lightening leaves 255 in place, and darkening leaves 0.
    return makeLevelTable([=](int i) { return i - (amount * i + 127) / 255 + (lightness > 0 ? amount : 0); });
}

// Takes hue and saturation, each cut to its whole part, through a table.
class CHueSatShift {
public:
    CHueSatShift(int hue, int saturation, bool colorize) {
        // When colorizing, every entry is the same, so the pixel's own hue no longer matters.
        for (int i = 0; i < kDegrees; ++i) m_hues[i] = intToFix(colorize ? hue : (hue + i) % kDegrees);
        for (int i = 0; i < kLevelCount; ++i) {
            const int value = colorize ? intToFix(percentToLevel(saturation)) : shiftedSaturation(i, saturation);
            m_saturations[i] = clampInt(value, 0, kFullComponent);
        }
    }

    SHlsColor operator()(uint32_t pixel) const {
        SHlsColor hls = pixelToHls(pixel);
        // The clamp keeps the index inside the table. Lightness passes through untouched; the two
        // callers treat it differently.
        hls.hue = m_hues[clampInt(fixToInt(hls.hue), 0, kDegrees - 1)];
        hls.saturation = lookUpFixLevel(m_saturations, hls.saturation);
        return hls;
    }

private:
    std::array<int, kDegrees> m_hues;
    TFixLevelTable m_saturations;
};

// Changes lightness within HLS, before the one conversion back to a pixel.
void hueSatCurve(const SFltContext& context, const CHueSatShift& shift, int lightness) {
    const TFixLevelTable lightTable = buildCurveLightTable<float>(lightness);
    plotChanged(context, eFilterPlot::KeepAlpha, [&](uint32_t pixel) {
        SHlsColor hls = shift(pixel);
        hls.lightness = lookUpFixLevel(lightTable, hls.lightness);
        return hlsToPixel(hls);
    });
}

// Without a shift, the pixels are spared the rounding of the conversion.
void hueSatLinear(const SFltContext& context, const CHueSatShift* shift, int lightness) {
    // Here lightness acts on red, green and blue alike, after any shift has been converted back.
    const auto lightTables = SChannelTables::alike(buildLinearLightTable(lightness));
    plotChanged(context, eFilterPlot::KeepAlpha,
                [&](uint32_t pixel) { return lightTables.map(shift ? hlsToPixel((*shift)(pixel)) : pixel); });
}

} // namespace

bool hueSatKernel(const SFltContext& context, const SFltHueSat& params) {
    for (const int value : {params.saturation, params.lightness})
        if (!inRange(value, -kMaxColorShift, kMaxColorShift)) return false;
    // The sum is made in 64 bits so that a large hue cannot overflow. A hue of -30 becomes 330,
    // and 360 becomes 0, which counts as no shift.
    const auto hue = static_cast<int>((int64_t{params.hue} + kDegrees) % kDegrees);
    // Colorizing counts as a shift even at hue 0 and saturation 0, because it still replaces the
    // pixel's own saturation.
    const bool shifts = hue != 0 || params.saturation != 0 || params.colorize;
    const CHueSatShift shift(hue, params.saturation, params.colorize);

    if (!shifts && params.lightness == 0)
        copySourceCovered(context);
    else if (params.linear)
        hueSatLinear(context, shifts ? &shift : nullptr, params.lightness);
    else
        hueSatCurve(context, shift, params.lightness);
    return true;
}

} // namespace pictarelle
