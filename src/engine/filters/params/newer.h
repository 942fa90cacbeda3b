// The parameters of the newer filter family. Each record starts with the values that its dialog starts with, and lists
// its fields as events store them. A member `keepAlpha` is never the dialog's to set: it is taken from the layer.
#pragma once

#include "engine/io/fields.h"
#include "engine/paint/gradation/grad_obj.h"

#include <array>
#include <cstdint>

namespace pictarelle {

struct SFltLevels {
    // Indices into the arrays. A colour's own levels are applied first, the master's after them.
    static constexpr int kMaster = 0, kRed = 1, kGreen = 2, kBlue = 3;
    using TChannels = std::array<uint8_t, 4>;

    TChannels inputBlack{0, 0, 0, 0};
    TChannels midtone{100, 100, 100, 100}; // Per cent, 1 to 199; below 100 it brightens.
    TChannels inputWhite{255, 255, 255, 255};
    TChannels outputBlack{0, 0, 0, 0};
    TChannels outputWhite{255, 255, 255, 255};
    bool linear = true;

    bool operator==(const SFltLevels&) const = default;
    void fields(auto& io) { io(inputBlack, midtone, inputWhite, outputBlack, outputWhite, storedAs<uint32_t>(linear)); }
};

struct SFltHueSat {
    int hue = 0; // Degrees.
    int saturation = 0;
    int lightness = 0;
    bool colorize = false;
    bool linear = false;

    bool operator==(const SFltHueSat&) const = default;
    void fields(auto& io) { io(hue, saturation, lightness, colorize, linear); }
};

struct SFltBrightContrast {
    int brightness = 0;
    int contrast = 0;
    bool linear = false;

    bool operator==(const SFltBrightContrast&) const = default;
    void fields(auto& io) { io(brightness, contrast, linear); }
};

// Exponents; one above 1 darkens.
struct SFltGamma {
    float red = 1, green = 1, blue = 1;

    bool operator==(const SFltGamma&) const = default;
    void fields(auto& io) { io(red, green, blue); }
};

struct SFltPosterize {
    int levels = 4;

    bool operator==(const SFltPosterize&) const = default;
    void fields(auto& io) { io(levels); }
};

struct SFltThreshold {
    int threshold = 128;

    bool operator==(const SFltThreshold&) const = default;
    void fields(auto& io) { io(threshold); }
};

// Refused until it has stops.
struct SFltGradientMap {
    CColorSlotGroup stops;
    SGradRepeat repeat; // Recorded, but without effect.
    bool reverse = false;
    bool keepAlpha = true;

    bool operator==(const SFltGradientMap& other) const {
        return stops.equals(other.stops) && reverse == other.reverse && keepAlpha == other.keepAlpha;
    }
};

struct SFltSharpenCustom {
    float amount = 0.3f;

    bool operator==(const SFltSharpenCustom&) const = default;
    void fields(auto& io) { io(amount); }
};

struct SFltCustomKernel {
    static constexpr int kSide = 5;

    // Row by row; at first a diagonal relief.
    std::array<int, kSide * kSide> weights{
        0, 0,  0,  0, 0, //
        0, -2, -3, 0, 0, //
        0, -3, 4,  3, 0, //
        0, 0,  3,  2, 0, //
        0, 0,  0,  0, 0,
    };
    int divisor = 4;
    int offset = 0;

    bool operator==(const SFltCustomKernel&) const = default;
    void fields(auto& io) { io(weights, divisor, offset); }
};

struct SFltEmboss {
    int angle = -120; // Degrees.
    float height = 1; // The distance between the two samples, in pixels.
    int amount = 100; // Per cent.

    bool operator==(const SFltEmboss&) const = default;
    void fields(auto& io) { io(angle, height, amount); }
};

struct SFltMotionBlur {
    int distance = 1;
    float angle = 0; // Degrees.

    bool operator==(const SFltMotionBlur&) const = default;
    void fields(auto& io) { io(distance, angle); }
};

struct SFltNoise {
    int amount = 1;
    bool grey = false;
    int32_t seed = 0;

    bool operator==(const SFltNoise&) const = default;
    void fields(auto& io) { io(amount, storedAs<uint32_t>(grey), seed); }
};

enum class eDiffuseMode : int32_t { Plain, Darker, Lighter };

struct SFltDiffuse {
    int radius = 1;
    eDiffuseMode mode = eDiffuseMode::Plain;
    int32_t seed = 0;
    bool radial = false;
    bool keepAlpha = false;

    bool operator==(const SFltDiffuse&) const = default;
    void fields(auto& io) { io(radius, mode, seed, radial, SPadding{1}, keepAlpha); }
};

struct SFltMosaic {
    int cellSize = 2;
    bool keepAlpha = false;

    bool operator==(const SFltMosaic&) const = default;
    void fields(auto& io) { io(cellSize, storedAs<uint32_t>(keepAlpha)); }
};

struct SFltHalftone {
    int dotSize = 8;
    int redAngle = 18, greenAngle = 72, blueAngle = 0; // Degrees.

    bool operator==(const SFltHalftone&) const = default;
    void fields(auto& io) { io(dotSize, redAngle, greenAngle, blueAngle); }
};

struct SFltRotate {
    float angle = 0; // Degrees, clockwise.
    bool keepAlpha = false;
    // Only what is selected moves. Older recordings move the whole filter rectangle.
    bool throughSelection = true;

    bool operator==(const SFltRotate&) const = default;
    void fields(auto& io) { io(angle, keepAlpha, throughSelection); }
};

struct SFltScale {
    // The new size of the filter rectangle, whose own size changes nothing. A negative side mirrors, and 0 clears.
    int width = 0, height = 0;
    bool keepAlpha = false;
    bool throughSelection = true;

    bool operator==(const SFltScale&) const = default;
    void fields(auto& io) { io(width, height, keepAlpha, throughSelection); }
};

enum class ePolarMode : uint8_t { RectToPolar, PolarToRect };

struct SFltPolar {
    ePolarMode mode = ePolarMode::RectToPolar;
    bool keepAlpha = false;

    bool operator==(const SFltPolar&) const = default;
    void fields(auto& io) { io(mode, keepAlpha); }
};

} // namespace pictarelle
