// The histograms of the levels and threshold dialogs, their pictures, and the settings that are chosen from them.
#pragma once

#include "engine/core/raster.h"
#include "engine/filters/params/newer.h"

#include <array>

namespace pictarelle {

class CFlt4Core;

struct SHistogramChannel {
    std::array<float, 256> bins{};
    float maximum = 0;
    int usedCount = 0;
    // The lowest and highest level in use; 255 and 0 when a count found none.
    SRange used{0, 255};
};

// An opaque, fully selected pixel counts 1, any other in proportion.
struct SHistogram {
    SHistogramChannel red, green, blue, luma;
    float total = 0;
};

// Of the filter rectangle, without any preview.
SHistogram countHistogram(const CFlt4Core& core);

enum class eHistogramMode { Rgb, Red, Green, Blue, Luma };

// Level i is column i + 1.
inline constexpr SSize kHistogramImageSize{258, 102};

// Draws the bars on white into an image of that size, and leaves its outermost pixels to a frame.
void drawHistogram(TMTC& image, const SHistogram& histogram, eHistogramMode mode);

// Stretches each colour over the levels that it uses, and resets the rest. The linear flag stays.
SFltLevels automaticLevels(const SHistogram& histogram, const SFltLevels& current);
// Halfway between the darkest and the lightest pixel.
int automaticThreshold(const SHistogram& histogram);

// The older levels dialog's picture, 256 x 128: red, green and blue counted together, in black on white.
TMTC levelsHistogram(const CFlt4Core& core);

} // namespace pictarelle
