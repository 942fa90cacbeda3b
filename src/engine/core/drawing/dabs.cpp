/*
 * Draws dabs by handing pixel writers to the walkers in the header, which clip to the image and
 * work out the coverage. The falloff dab computes its own levels from the disc, and the grid
 * stamps ordinary channel dabs row by row.
 */
#include "engine/core/drawing/dabs.h"

namespace pictarelle {
namespace {

// Visits start, start + step, ... up to the end, and stops early where the step is too small to move a float.
template <class Visit> void forEachStop(float start, float end, float step, Visit visit) {
    // The test precedes the first visit, so a zero, negative or NaN step visits nothing.
    for (float at = start; at <= end && at + step > at; at += step) visit(at);
}

} // namespace

void drawDabAA(TMTC& raster, const SColorDab& dab) {
    plotDabAA(raster, dab,
              [&](int x, int y, uint32_t color, int coverage) { raster.blendPixelRgb(x, y, color, coverage); });
}

void drawDabAA(TChannel& channel, const SChannelDab& dab) {
    plotDabAA(channel, dab,
              [&](int x, int y, uint8_t value, int coverage) { channel.blendPixel(x, y, value, coverage); });
}

void drawDabFalloff(TChannel& channel, const SFalloffDab& dab) {
    constexpr int kNoFalloff = 256;
    const int64_t full = levelAtOpacity(dab.value, dab.opacity);
    forEachChannelDabPixel(channel.size(), dab.center, dab.radius, [&](const auto& disc, int x, int y, bool covered) {
        const int falloff = dab.falloff ? disc.falloff(x, y) : kNoFalloff;
        const int samples = covered ? disc.kSamples : disc.samplesInside(x, y);
        // Value 200 at opacity 0.5 gives a full level of 100; falloff 128 with all 25 samples
        // inside makes it 100 * 128 * 25 / 6400 = 50.
        const int64_t level = full * falloff * samples / (kNoFalloff * disc.kSamples);
        // Up to radius 3 the walker reports no pixel as fully covered, so without keepMax such a
        // dab is blended throughout. With keepMax, rim and inside alike are only ever raised.
        if (!dab.keepMax && !covered)
            channel.blendPixelTable(x, y, dab.value, static_cast<int>(level));
        else if (!dab.keepMax || channel.getPixel(x, y) < level)
            channel.setPixel(x, y, static_cast<uint8_t>(level));
    });
}

void drawDabGrid(TChannel& channel, const SDabGrid& grid) {
    constexpr float kSmallestEnd = 2;
    const float endX = clampFloat(grid.end.x, kSmallestEnd, static_cast<float>(channel.width()));
    const float endY = clampFloat(grid.end.y, kSmallestEnd, static_cast<float>(channel.height()));
    forEachStop(grid.start.y, endY, grid.step.y, [&](float y) {
        forEachStop(grid.start.x, endX, grid.step.x, [&](float x) {
            drawDabAA(channel, {.center = {x, y}, .radius = grid.radius});
        });
    });
}

} // namespace pictarelle
