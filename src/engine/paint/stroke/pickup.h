// What pens take up from the canvas as they move: the colours that watercolour mixes in, and the patches that the
// smudging pens drag along.
#pragma once

#include "engine/core/drawing/pen_patch.h"

#include <array>
#include <cstdint>
#include <span>

namespace pictarelle {

// Each engine mixes these colours by rules of its own, which differ in their rounding and in where they probe.
struct SWatercolor {
    uint32_t sampled = 0;            // The canvas around the stroke's first point.
    uint32_t mixed = 0;              // That colour mixed with the pen's, from which every dab starts.
    std::array<float, 3> averages{}; // Red, green and blue, trailing the canvas around the pen.

    // The influence is the canvas colour's share of the mix, in percent.
    void pickUp(const TMTC& image, SPointF at, uint32_t penColor, double influence, TPlotFn blend);
    // Moves each average toward the colour by at most `step`.
    void follow(uint32_t color, double step);
    // The same in 16.16.
    void followFixed(uint32_t color, int step);
    uint32_t truncatedAverage() const;
    uint32_t roundedAverage() const;
};

// The dab's opacity is multiplied by this.
inline constexpr double kWatercolorOpacity = 0.35;

// How far a watercolour stroke has turned from the canvas colour to its own: 0..1.
double watercolorProgress(float travel, double changeLength);

// The mean colour of four pixels, each clamped into the image.
uint32_t probeMean(const TMTC& image, const std::array<SPoint, 4>& probes);

class CSmudgePatches {
public:
    // No patch is offered until the next grabPatchStart.
    void reset() { m_toggle = -1; }
    void grabPatchStart(const TMTC& image, SPointF at, float radius);
    // These grab only when the pen has reached another pixel, and tell whether it has. The knife has one patch; the
    // fingertip and the rubpen fill two in turn.
    bool refreshPatchKnife(const TMTC& image, SPointF at, float radius);
    bool refreshPatchAlternate(const TMTC& image, SPointF at, float radius);

    const CPenTC& getKnifePatch() const { return m_patches[0]; }
    // The patch filled before the latest; null until the pen has left its first pixel.
    const CPenTC* getSmudgePatch() const { return m_toggle > 0 ? &m_patches[(m_toggle + 1) & 1] : nullptr; }

private:
    bool moveTo(SPointF at);

    std::array<CPenTC, 2> m_patches;
    SPoint m_lastDab;
    int64_t m_toggle = -1;
};

// Reads a row of a valid patch from `at` rightwards, clamped into it. Transparent pixels give `fallback`.
void readPatchRow(const CPenTC& patch, SPoint at, uint32_t fallback, std::span<uint32_t> colors);

} // namespace pictarelle
