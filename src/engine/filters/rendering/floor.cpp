/*
 * Casts a ray through each covered pixel onto one of two level planes, at height 0 and at the
 * lower plane's height, and draws the texture found there. The geometry is worked out once per
 * call; each hit then gives a texture position, a held distance and a side. The distance becomes a
 * fog from 0 to 255, which limits the texel's coverage together with the density. Finally the
 * texel either takes on the far colour or simply thins out.
 */
#include "engine/filters/rendering/floor.h"

#include "engine/core/blend/plots.h"
#include "engine/filters/kernels/rows.h"
#include "engine/filters/kernels/samplers.h"

#include <algorithm>

namespace pictarelle {
namespace {

// Far from the camera the 16.16 position wraps round, which the repeating texture hides.
int wrapToFix(double coordinate) {
    // Casting a value beyond 64 bits would be undefined, so such values, and NaN, become 0. Others
    // keep their low 32 bits: 70000 pixels come out as 4464.
    constexpr double kLimit = 0x1p63;
    const double scaled = coordinate * kFixOne;
    return std::abs(scaled) < kLimit ? static_cast<int>(static_cast<int64_t>(scaled)) : 0;
}

class CInfinitePlane {
public:
    // Where the ray through a pixel's top-left corner meets a plane.
    struct SHit {
        SPoint position; // In the texture, in 16.16.
        int distance;    // Held between near and far.
        bool below;
    };

    // Percentages are of the longer side. A layer of 400 by 400 has a near distance of 200, and a
    // far distance of 100 per cent puts the far limit at 200 times that, 40000; settings below 1
    // count as 1.
    CInfinitePlane(const SFltFloor& floor, SSize size)
        : m_middleX((size.width + 1) / 2.0), m_middleY((size.height + 1) / 2.0),
          m_side(std::max(size.width, size.height)), m_cameraX(toPixels(floor.cameraX)),
          m_cameraY(toPixels(floor.cameraY)), m_cameraZ(toPixels(floor.cameraZ)),
          m_lowerPlane(toPixels(floor.topHeight)), m_screen(toPixels(floor.screenDistance)),
          m_sinPitch(std::sin(double{floor.pitch})), m_cosPitch(std::cos(double{floor.pitch})),
          m_sinHeading(std::sin(double{floor.heading})), m_cosHeading(std::cos(double{floor.heading})),
          m_near((size.width + size.height) / 4),
          m_far(truncToInt(m_near * (1 + 199 * std::pow(std::max<int>(floor.farDistance, 1) / 100.0, 1.5)))) {}

    bool isFar(const SHit& hit) const { return hit.distance >= m_far; }
    // At 10000 of 40000 the fog is 63. Asking isFar first also keeps a far limit of 0, which tiny
    // layers have, out of the division.
    int fog(const SHit& hit) const { return isFar(hit) ? 255 : static_cast<int>(int64_t{hit.distance} * 255 / m_far); }

    SHit project(int x, int y) const {
        constexpr double kHorizon = 1 << 30;
        const double u = x - m_middleX, v = y - m_middleY;
        const double descent = v * m_cosPitch - m_screen * m_sinPitch;
        const double forward = v * m_sinPitch + m_screen * m_cosPitch;
        double planeX = 0, planeZ = kHorizon;
        // A ray parallel to the planes meets neither, so it keeps the point 2^30 away set above
        // instead of dividing by 0.
        if (descent != 0) {
            // How often the ray's step fits into the drop to the plane: from a camera at 30 to a
            // plane at 100, a descent of 35 takes 2 steps.
            const double steps = ((descent > 0 ? m_lowerPlane : 0) - m_cameraY) / descent;
            planeX = m_cameraX + steps * (u * m_cosHeading - forward * m_sinHeading);
            planeZ = m_cameraZ + steps * (u * m_sinHeading + forward * m_cosHeading);
        }
        const double dx = planeX - m_cameraX, dz = planeZ - m_cameraZ;
        const bool below = descent >= 0;
        return {.position = {wrapToFix(planeX), wrapToFix(below ? -planeZ : planeZ)},
                .distance = clampInt(truncToInt(std::sqrt(dx * dx + dz * dz)), m_near, m_far),
                .below = below};
    }

private:
    double toPixels(double percent) const { return percent * m_side / 100; }

    // Members are initialised in this order, whatever the constructor's list says: m_side must
    // precede all that toPixels computes, and m_near must precede m_far.
    double m_middleX, m_middleY, m_side;
    double m_cameraX, m_cameraY, m_cameraZ;
    double m_lowerPlane, m_screen;
    double m_sinPitch, m_cosPitch, m_sinHeading, m_cosHeading;
    int m_near, m_far;
};

struct STexel {
    uint32_t color = kTransparentWhite;
    int fog = 0;
    int coverage = 0;
};

// The texel is taken by value because the far colour is mixed into it before it is drawn.
void plotFoggedTexel(uint32_t& pixel, STexel texel, uint32_t farColor, bool lockAlpha) {
    plotColorOver(texel.color, farColor, texel.fog);
    (lockAlpha ? plotColorKeepAlpha : plotColorOver)(pixel, texel.color, texel.coverage);
}

// The fog is not mixed in as a colour here; it acts only through the coverage.
void plotFadingTexel(uint32_t& pixel, const STexel& texel, bool keepLayer, bool lockAlpha) {
    uint32_t color = kTransparentWhite;
    if (keepLayer && !lockAlpha) {
        plotColorAlphaLerp(color, texel.color, texel.coverage);
        plotColorOver(pixel, color, alphaOf(color));
    } else {
        plotColorOver(color, texel.color, alphaOf(texel.color));
        (lockAlpha ? plotColorKeepAlpha : plotColorAlphaLerp)(pixel, color, texel.coverage);
    }
}

} // namespace

bool floorLayer(const SFltContext& context, const SFltFloor& floor) {
    const auto isEmpty = [](const SFltTexture& texture) { return texture.image && !texture.image->isValid(); };
    // A texture without an image stands for the layer itself; only an image that is present but
    // invalid fails, before anything is drawn.
    if (!inRange(floor.density, 0, 100) || std::ranges::any_of(floor.textures, isEmpty)) return false;
    const auto pixelsOf = [&](const SFltTexture& texture) {
        return texture.image ? CSourcePixels(*texture.image) : context.source;
    };
    const CSourcePixels above = pixelsOf(floor.textures[0]), below = pixelsOf(floor.textures[1]);
    const CInfinitePlane planes(floor, context.source.size());
    // A density of 100 becomes 255, which outweighs even full fog; one of 50 becomes 127, so a fog
    // of 200 leaves a coverage of at most 182.
    const int density = floor.density * 255 / 100;

    plotRows(context, eFilterPlot::Replace, [&](const SFilterRow& row) {
        // The layer's first column decides for the whole row, of which nothing is then drawn.
        const bool farRow = !floor.toHorizon && planes.isFar(planes.project(0, row.y));
        for (int i = 0; i < row.width(); ++i) {
            if (row.coverage[i] == 0) continue;
            uint32_t& pixel = row.colors[i];
            // Set before the far row is skipped, so that its covered pixels still get the layer or
            // transparency.
            pixel = floor.keepLayer || context.lockAlpha ? row.source[i] : kTransparentWhite;
            if (farRow) continue;
            const CInfinitePlane::SHit hit = planes.project(row.left + i, row.y);
            const int fog = planes.fog(hit);
            const STexel texel{sampleBilinearImage(hit.below ? below : above, hit.position), fog,
                               std::min<int>(255 - fog + density, row.coverage[i])};
            if (floor.transparentFar)
                plotFadingTexel(pixel, texel, floor.keepLayer, context.lockAlpha);
            else
                plotFoggedTexel(pixel, texel, floor.farColor, context.lockAlpha);
        }
    });
    return true;
}

} // namespace pictarelle
