// The pixel rule of each blend mode. A rule takes one of three forms:
//   mix(below, above)              one channel's result, which is then mixed in by the coverage;
//   apply(below, above, coverage)  one channel's result, the coverage included;
//   mixColor(below, above)         the result for a whole pixel, mixed in by the coverage.
// Rules choose between values rather than between computations, so that loops over them vectorise.
#pragma once

#include "engine/core/blend/plots.h"
#include "engine/core/fixed.h"
#include "engine/core/pixel.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace pictarelle {

constexpr uint8_t addSaturated(uint8_t a, uint8_t b) {
    return a + std::min<uint8_t>(b, ~a);
}
constexpr uint8_t subtractSaturated(uint8_t a, uint8_t b) {
    return a - std::min(a, b);
}

struct SMultiply {
    static constexpr uint8_t apply(uint8_t below, uint8_t above, uint8_t coverage) {
        return mul255(below, screen255(coverage, above));
    }
};

struct SAdd {
    static constexpr uint8_t apply(uint8_t below, uint8_t above, uint8_t coverage) {
        return addSaturated(below, mul255(coverage, above));
    }
};

struct SSubtract {
    static constexpr uint8_t apply(uint8_t below, uint8_t above, uint8_t coverage) {
        return subtractSaturated(below, mul255(coverage, above));
    }
};

struct SNegSubtract {
    static constexpr uint8_t apply(uint8_t below, uint8_t above, uint8_t coverage) {
        return SSubtract::apply(below, ~above, coverage);
    }
};

struct SNormal {
    static constexpr uint8_t mix(uint8_t /*below*/, uint8_t above) { return above; }
};

struct SScreen {
    static constexpr uint8_t mix(uint8_t below, uint8_t above) { return below + above - mul255(below, above); }
};

struct SOverlay {
    static constexpr uint8_t mix(uint8_t below, uint8_t above) {
        // A light pixel is multiplied as its negative. Either way the doubled value fits a byte.
        const uint8_t negate = below >= 128 ? 0xFF : 0;
        const uint8_t doubled = 2 * (below ^ negate);
        const uint16_t product = doubled * static_cast<uint8_t>(above ^ negate);
        return div255(below >= 128 ? 255 * 255 - product : product);
    }
};

struct SHardLight {
    static constexpr uint8_t mix(uint8_t below, uint8_t above) { return SOverlay::mix(above, below); }
};

// What the lightest colour makes of each level in soft light: a square root, tamed by a cubic in the darkest quarter.
extern const std::array<int, 256> kSoftLightCurve;

struct SSoftLight {
    static uint32_t mixColor(uint32_t belowPixel, uint32_t abovePixel) {
        return mixRgb(belowPixel, abovePixel, [](int below, int above) {
            const int lighten = kSoftLightCurve[below] - below;
            const int darken = mul255(below, 255 - below);
            return div255(255 * below + (2 * above - 255) * (above < 128 ? darken : lighten));
        });
    }
};

struct SDifference {
    static constexpr uint8_t mix(uint8_t below, uint8_t above) {
        return std::max(below, above) - std::min(below, above);
    }
};

struct SExclusion {
    static constexpr uint8_t mix(uint8_t below, uint8_t above) { return below + above - 2 * mul255(below, above); }
};

struct SDarken {
    static constexpr uint8_t mix(uint8_t below, uint8_t above) { return std::min(below, above); }
};

struct SLighten {
    static constexpr uint8_t mix(uint8_t below, uint8_t above) { return std::max(below, above); }
};

// This one brightens. Dividing by 0 gives white for all but black, as dividing by 1 does.
struct SBurn {
    static constexpr uint8_t mix(uint8_t below, uint8_t above) {
        return std::min(divideSmall(below * 255, 255 - above), 255);
    }
};

// This one darkens.
struct SDodge {
    static constexpr uint8_t mix(uint8_t below, uint8_t above) { return ~SBurn::mix(~below, ~above); }
};

// 128 is neutral.
struct SLinearLight {
    static constexpr uint8_t mix(uint8_t below, uint8_t above) {
        const int16_t sum = below + 2 * above - 256;
        return std::clamp<int16_t>(sum, 0, 255);
    }
};

struct SVividLight {
    static constexpr uint8_t mix(uint8_t below, uint8_t above) {
        // A dark colour does to the negative what a light one does to the pixel.
        const uint8_t negate = above < 128 ? 0xFF : 0;
        const int room = 255 - (above ^ negate);
        const int lightened = std::min(divideSmall((below ^ negate) * 255, room) >> 1, 255);
        return (lightened | (room == 0 ? 0xFF : 0)) ^ negate;
    }
};

struct SPinLight {
    static constexpr uint8_t mix(uint8_t below, uint8_t above) {
        const int16_t doubled = 2 * above;
        return std::clamp<int16_t>(below, doubled - 255, doubled);
    }
};

constexpr int lowestChannel(uint32_t color) {
    return std::min<int>(std::min<int>(redOf(color), greenOf(color)), blueOf(color));
}
constexpr int highestChannel(uint32_t color) {
    return std::max<int>(std::max<int>(redOf(color), greenOf(color)), blueOf(color));
}
constexpr int chromaOf(uint32_t color) {
    return highestChannel(color) - lowestChannel(color);
}

// The hue of `color` at another chroma and luma. Its overflow test uses the colour's own highest channel, not the
// rescaled one, and a negative sum wraps round in the luma of the distances; pictures rely on both.
constexpr uint32_t composeHueChromaLuma(uint32_t color, int chroma, int luma) {
    const auto maskIf = [](bool condition) { return -int{condition}; };
    const auto pick = [](int mask, int ifSet, int ifClear) { return (ifSet & mask) | (ifClear & ~mask); };
    const int lowest = lowestChannel(color);
    const int highest = highestChannel(color);
    const auto rescaled = [&](int channel) { return divideSmall((channel - lowest) * chroma, highest - lowest); };
    const int red = rescaled(redOf(color)), green = rescaled(greenOf(color)), blue = rescaled(blueOf(color));
    const int ownLuma = rgbLuma(red, green, blue);
    const int lift = luma - ownLuma;

    // The colour is pulled toward white, scaled toward black or simply lifted. All three are
    // base + (channel - pivot) * factor / divisor, with the terms picked by masks: branches would not vectorise.
    const int toWhite = maskIf(chroma * (highest - lowest) != 0) & maskIf(highest + lift > 255);
    const int toBlack = maskIf(lift < 0);
    const int whiteDistance = rgbLuma(highest - red, highest - green, highest - blue);
    const int base = pick(toWhite, 255, std::max(lift, 0));
    const int pivot = pick(toWhite, highest, 0);
    const int factor = pick(toWhite, 255 - luma, pick(toBlack, luma, 1));
    const int divisor = pick(toWhite, whiteDistance, pick(toBlack, ownLuma, 1));
    const auto placed = [&](int channel) { return clampByte(base + divideSmall((channel - pivot) * factor, divisor)); };
    return makeRgb(placed(red), placed(green), placed(blue));
}

struct SHue {
    static constexpr uint32_t mixColor(uint32_t below, uint32_t above) {
        return composeHueChromaLuma(above, chromaOf(below), pixelLuma(below));
    }
};

struct SSaturation {
    static constexpr uint32_t mixColor(uint32_t below, uint32_t above) {
        return composeHueChromaLuma(below, chromaOf(above), pixelLuma(below));
    }
};

struct SColorMode {
    static constexpr uint32_t mixColor(uint32_t below, uint32_t above) {
        return composeHueChromaLuma(above, chromaOf(above), pixelLuma(below));
    }
};

struct SLuminosity {
    static constexpr uint32_t mixColor(uint32_t below, uint32_t above) {
        return composeHueChromaLuma(below, chromaOf(below), pixelLuma(above));
    }
};

template <class Mode>
concept WholeColorRule = requires {
    Mode::mixColor(0, 0);
};

// With coverage 0 every rule leaves the channel as it is.
template <class Mode> constexpr uint8_t blendChannel(uint8_t below, uint8_t above, uint8_t coverage) {
    if constexpr (requires { Mode::apply(below, above, coverage); })
        return Mode::apply(below, above, coverage);
    else
        return blend255(Mode::mix(below, above), below, coverage);
}

// Ignores the colour's alpha and keeps the pixel's.
template <class Mode> constexpr void plotMode(uint32_t& pixel, uint32_t color, int coverage) {
    if constexpr (WholeColorRule<Mode>)
        plotNormal(pixel, Mode::mixColor(pixel, color), coverage);
    else
        pixel = mixRgb(pixel, color,
                       [coverage](uint8_t below, uint8_t above) { return blendChannel<Mode>(below, above, coverage); });
}

template <class Mode> constexpr void plotModeWithAlpha(uint32_t& pixel, uint32_t color, int coverage) {
    plotMode<Mode>(pixel, color, mul255(coverage, alphaOf(color)));
}

} // namespace pictarelle
