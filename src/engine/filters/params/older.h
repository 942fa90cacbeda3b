// The parameters of the older filter family, in the manner of newer.h.
#pragma once

#include "engine/core/geometry.h"
#include "engine/io/fields.h"

namespace pictarelle {

struct SFltMotionBlurOld {
    float distance = 1;
    float angle = 0; // Radians.
    bool keepAlpha = false;

    bool operator==(const SFltMotionBlurOld&) const = default;
    void fields(auto& io) { io(distance, angle); }
};

struct SFltZoomBlurOld {
    float strength = 1;
    SPoint center; // In the layer.
    bool keepAlpha = false;

    bool operator==(const SFltZoomBlurOld&) const = default;
    void fields(auto& io) { io(strength, center, keepAlpha); }
};

struct SFltLevelsOld {
    int inputLow = 0, inputMiddle = 128, inputHigh = 255;
    int outputLow = 0, outputHigh = 255;

    bool operator==(const SFltLevelsOld&) const = default;
    void fields(auto& io) { io(inputLow, inputMiddle, inputHigh, outputLow, outputHigh); }
};

struct SFltContrastOld {
    int contrast = 0;
    float brightness = 0;

    bool operator==(const SFltContrastOld&) const = default;
    void fields(auto& io) { io(contrast, brightness); }
};

struct SFltHlsOld {
    int hue = 0; // Degrees.
    int saturation = 0;
    int lightness = 0;

    bool operator==(const SFltHlsOld&) const = default;
    void fields(auto& io) { io(hue, saturation, lightness); }
};

struct SFltPosterizeOld {
    int levels = 4;

    bool operator==(const SFltPosterizeOld&) const = default;
    void fields(auto& io) { io(levels); }
};

struct SFltNoiseOld {
    bool monochrome = false;
    int amount = 0; // The width of the range of offsets: twice what the dialog shows.

    bool operator==(const SFltNoiseOld&) const = default;
    void fields(auto& io) { io(monochrome, SPadding{3}, amount); }
};

struct SFltMosaicOld {
    int cellSize = 2;
    bool keepAlpha = false;

    bool operator==(const SFltMosaicOld&) const = default;
    void fields(auto& io) { io(cellSize, keepAlpha); }
};

// Applied and recorded as the newer gamma, with this exponent for all three colours.
struct SFltGammaOld {
    float gamma = 1;

    bool operator==(const SFltGammaOld&) const = default;
    void fields(auto& io) { io(gamma, gamma, gamma); }
};

} // namespace pictarelle
