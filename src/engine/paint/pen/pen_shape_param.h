// The records that describe a pen tip: its size, its falloff from centre to edge, and the built-in tips.
#pragma once

#include "engine/io/fields.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace pictarelle {

struct SPenSize {
    int32_t radius = 1000;  // Pixels times 100. An image tip keeps its size percent here.
    int32_t aspect = 1000;  // The second axis, per mille of the radius.
    int32_t angle = 0;      // Degrees times 10.
    int32_t minimum = 1000; // The size at no pressure, per mille.

    float getPenRadius() const { return static_cast<float>(radius) / 100; }
    int getPenRadiusInt() const { return radius / 100; }
    int getPenRadiusX100() const { return radius; }
    // Both radius setters return the old radius, in their own unit.
    int setPenRadiusX100(int value) { return std::exchange(radius, value); }
    float setPenRadius(float pixels);

    float getPenMinFactor() const { return static_cast<float>(minimum) / 1000; }
    int getPenMinPct() const { return minimum / 10; }
    void setPenMinPct(int percent) { minimum = percent * 10; }

    int getPenAspectPct() const { return aspect / 10; }
    // Flatness is the aspect as the pen-shape window shows it: 0 is round.
    int getPenFlatPct() const { return 100 - aspect / 10; }
    void setPenFlatPct(int percent) { aspect = 1000 - percent * 10; }

    int getPenAngle() const { return angle / 10; }
    void setPenAngle(int degrees) { angle = degrees * 10; }

    void fields(auto& io) { io(radius, aspect, angle, minimum); }
    bool operator==(const SPenSize&) const = default;
};

// A round size that does not shrink with pressure.
SPenSize initPenSize(float radius);

// A stored value that is none of these falls off like Linear.
enum class eProfileCurve : uint8_t { Dome, Parabola, SmoothStep, Linear, Hollow, Spike };

struct SProfileCtrl {
    eProfileCurve curve = eProfileCurve::Linear;
    int32_t hardness = 0; // Where the falloff starts, per mille of the radius.
    int32_t floor = 0;    // The level at which it ends, per mille.

    int getProfileHardnessPct() const { return hardness / 10; }
    void setProfileHardnessPct(int percent) { hardness = percent * 10; }
    int getProfileFloorPct() const { return floor / 10; }
    void setProfileFloorPct(int percent) { floor = percent * 10; }

    void fields(auto& io) { io(curve, SPadding{3}, hardness, floor); }
    bool operator==(const SProfileCtrl&) const = default;
};

// The profile that stands for an airMap 0..4 of the older pens; any other number gives the default profile.
SProfileCtrl profilePreset(int airMap);

struct SPenShapeParam {
    SProfileCtrl control;
    SPenSize size;
    // 0 for an anti-aliased tip. Any other value is the level at which the tip switches from off to fully on.
    uint32_t aliasThreshold = 0;

    bool isAliased() const { return aliasThreshold != 0; }
    // Returns whether the tip was aliased before.
    bool setAliasedFlag(bool aliased) { return std::exchange(aliasThreshold, aliased ? 1U : 0U) != 0; }

    void fields(auto& io) { io(control, size, aliasThreshold); }
    bool operator==(const SPenShapeParam&) const = default;
};

inline constexpr int kDefaultShapeCount = 7;

std::optional<SPenShapeParam> getDefaultShapeParams(int index);
// The shape of built-in pen method 0..8.
std::optional<SPenShapeParam> getMethodShapeParams(int method);

} // namespace pictarelle
