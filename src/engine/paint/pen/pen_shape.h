// The tip rasteriser: turns a pen shape into the grid of levels that the dab kernels read. Lengths are 16.16 pixels.
#pragma once

#include "engine/core/geometry.h"
#include "engine/core/memory.h"
#include "engine/paint/pen/grade_map.h"
#include "engine/paint/plot/plot_tables.h"

#include <cstdint>
#include <optional>
#include <span>

namespace pictarelle {

class CPenShapeObj;
class CTipFrame;

// No dab is drawn with a larger radius, in pixels; a round one stops at half of it.
inline constexpr int kLargestTipRadius = 1024;

// The aspect in percent, held to what can be drawn.
int tipAspectPct(const SPenSize& size);

// Half the width and height, in 16.16, of the box around an image tip at that percentage, turned by its angle.
SSize imageTipHalfSize(const CPenShapeObj& shape, int percent);

// A build that asks for the grid already held does nothing. A build that fails leaves no grid.
class CPenShape {
public:
    const CGradeMapObj& profile() const { return m_profile; }

    // Each returns whether it changed anything.
    bool setProfile(const SProfileCtrl& control);
    // Off: every sample of a centred grid counts as covered.
    bool setAntiAlias(bool on) { return setOption(m_antiAlias, on); }
    // With either of these off the tip has full level up to its edge.
    bool setFalloff(bool on) { return setOption(m_falloff, on); }
    bool setUseProfile(bool on) { return setOption(m_useProfile, on); }

    // Centred tips, whose radius is quantised so that neighbouring sizes share a grid.
    bool buildRound(int32_t radius);
    bool buildEllipse(int32_t radius, int aspectPct, int degrees);
    // Tips for a dab at exactly `at`. Their edges are anti-aliased along rows only, or along columns only.
    bool buildPlacedRound(SPoint at, bool scanAlongY, int32_t radius);
    bool buildPlacedEllipse(SPoint at, bool scanAlongY, int32_t radius, int aspectPct, int degrees);
    bool buildImage(const CPenShapeObj& shape, int percent);

    SSize halfSize() const { return m_halfSize; }
    int oversample() const { return m_oversample; }

    // The 8.16 level at an offset from the dab's centre.
    int32_t tipValueAt(int32_t dx, int32_t dy) const;
    // The levels at that offset and at each whole pixel to the right of it.
    void tipRowAt(int32_t dx, int32_t dy, std::span<int32_t> levels) const;

private:
    // What a reusable grid was built from. Placed grids have no key.
    struct SKey {
        int32_t size = 0; // A radius, or an image's percentage.
        int aspectPct = 100;
        int degrees = 0;
        int imageId = 0; // 0 for a parametric tip.
        bool elliptic = false;

        bool operator==(const SKey&) const = default;
    };
    struct SSample {
        int32_t distance; // 16.16: 1.0 at the tip's edge and beyond it.
        int32_t coverage; // 16.16.
    };

    bool setOption(bool& option, bool on);
    bool fail();
    bool allocateGrid(SSize pixels, int oversample);
    template <class Sampler> bool buildCentred(const SKey& key, SSize halfSize, Sampler sampleAt);
    bool buildPlaced(SPoint at, bool scanAlongY, int32_t radius, const CTipFrame& frame);
    SSample diskSample(SPointF offset, float radius) const;
    int32_t finalValue(SSample sample) const;

    CGradeMapObj m_profile{kCurveEntries};
    bool m_antiAlias = false;
    bool m_falloff = true;
    bool m_useProfile = true;
    std::optional<SKey> m_key;
    SSize m_halfSize{};
    SPoint m_origin{}; // The tip's centre within the grid.
    int m_oversample = 1;
    SSize m_samples{};
    CBuffer<int32_t> m_final; // At least as large as the grid.
};

} // namespace pictarelle
