// What a stroke carries from one dab to the next.
#pragma once

#include "engine/paint/plot/plot_tables.h"
#include "engine/paint/stroke/pickup.h"
#include "engine/paint/stroke/stroke_point.h"

#include <array>
#include <optional>

namespace pictarelle {

struct SStrokeState {
    // Every engine uses these.
    float travel = 0; // The way gone so far, weighted by pressure.
    SWatercolor watercolor;
    CSmudgePatches patches;
    CLightnessTable lightness;

    // The stroke manager keeps its own counterparts of these.
    std::array<SStrokePoint, 8> points{}; // Newest first.
    bool hasPoint = false;                // False while every point offered has been ignored.
    bool pointIgnored = false;            // The point offered last was ignored, so there is no new segment.
    std::optional<SEdgesF> segBox;
    std::optional<SEdgesF> strokeBox;
    int64_t stepCount = 0;
    int64_t dabCount = 0;
};

} // namespace pictarelle
