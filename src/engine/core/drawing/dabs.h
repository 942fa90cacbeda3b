// Round dabs on rasters and channels. Recordings replay through these rules, so their oddities must stay.
#pragma once

#include "engine/core/drawing/disc.h"
#include "engine/core/raster.h"

namespace pictarelle {

// In all three dabs the centre and radius are in pixels and the opacity is 0 to 1.
struct SColorDab {
    uint32_t color = 0;
    SPointF center;
    float radius = 0;
    float opacity = 1;
    bool antialias = true;
    bool soft = false; // Fades toward the rim; ignored below radius 3.
};

struct SChannelDab {
    uint8_t value = 255;
    SPointF center;
    float radius = 0;
    float opacity = 1;
    bool antialias = true; // Without it a dab of radius 3 or less fills its whole bounding square.
    bool keepMax = false;  // Raises bytes to the dab's level in place of blending.
};

struct SFalloffDab {
    uint8_t value = 255;
    SPointF center;
    float radius = 0;
    float opacity = 1;
    bool falloff = false;
    bool keepMax = false;
};

// `level` scaled by an opacity and truncated; 64 bits wide so that products with it cannot overflow.
constexpr int64_t levelAtOpacity(int level, float opacity) {
    return truncToInt(double{opacity} * level);
}

// Calls plotter(x, y, colour, coverage) for the dab's pixels that lie in the raster.
template <class Plotter> void plotDabAA(const TMTC& raster, const SColorDab& dab, Plotter&& plotter) {
    constexpr float kSmallestSoftRadius = 3;
    const CDisc<4> disc(dab.center, dab.radius, raster.size());
    const bool soft = dab.soft && dab.radius >= kSmallestSoftRadius;
    const int64_t full = levelAtOpacity(255, dab.opacity);
    disc.forEachPixel([&](int x, int y) {
        const auto faded = [&](int64_t level) { return soft ? (level * disc.falloff(x, y)) >> 8 : level; };
        const auto plot = [&](int64_t coverage) { plotter(x, y, dab.color, static_cast<int>(coverage)); };
        const eCover cover = disc.cornerCover(x, y);
        if (cover == eCover::Full)
            plot(faded(full));
        else if (cover == eCover::Partial)
            plot(dab.antialias ? faded(full * disc.samplesInside(x, y)) / disc.kSamples : full);
    });
}

// Calls visit(disc, x, y, whether fully covered) for the pixels of a channel that a dab may touch. Up to radius 3 that
// is every pixel of the bounding square, none of them fully covered.
template <class Visit> void forEachChannelDabPixel(SSize size, SPointF center, float radius, Visit&& visit) {
    constexpr float kLargestUntestedRadius = 3;
    if (radius <= 0) return;
    const CDisc<5> disc(center, radius, size);
    disc.forEachPixel([&](int x, int y) {
        const eCover cover = radius > kLargestUntestedRadius ? disc.cornerCover(x, y) : eCover::Partial;
        if (cover != eCover::None) visit(disc, x, y, cover == eCover::Full);
    });
}

// Calls plotter(x, y, value, coverage) for the dab's pixels that lie in the channel, which it reads for keepMax.
template <class Plotter> void plotDabAA(const TChannel& channel, const SChannelDab& dab, Plotter&& plotter) {
    const int64_t full = levelAtOpacity(255, dab.opacity);
    const int64_t level = levelAtOpacity(dab.value, dab.opacity);
    forEachChannelDabPixel(channel.size(), dab.center, dab.radius, [&](const auto& disc, int x, int y, bool covered) {
        const bool sampled = !covered && dab.antialias;
        const int64_t coverage = sampled ? full * disc.samplesInside(x, y) / disc.kSamples : full;
        // A hard rim is blended even with keepMax, and a smooth rim rises to its coverage whatever the value.
        if (!dab.keepMax || (!covered && !dab.antialias))
            plotter(x, y, dab.value, static_cast<int>(coverage));
        else if (const int64_t wanted = covered ? level : coverage; channel.getPixel(x, y) < wanted)
            plotter(x, y, static_cast<uint8_t>(wanted), 255);
    });
}

// Writes with the table blend, keeping the raster's alpha.
void drawDabAA(TMTC& raster, const SColorDab& dab);
// Writes with TChannel::blendPixel.
void drawDabAA(TChannel& channel, const SChannelDab& dab);

// Always anti-aliased. Fully covered bytes are replaced, the rim is mixed with the table blend.
void drawDabFalloff(TChannel& channel, const SFalloffDab& dab);

struct SDabGrid {
    SPointF start;
    SPointF end; // Inclusive; brought to at least 2 and at most the channel's size.
    SPointF step;
    float radius = 0;
};

// Stamps solid anti-aliased dabs on a grid; nothing when a step is not positive.
void drawDabGrid(TChannel& channel, const SDabGrid& grid);

} // namespace pictarelle
