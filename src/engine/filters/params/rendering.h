// The parameters of the rendering filter family, in the manner of newer.h. Colours are pixels, 0xAARRGGBB.
#pragma once

#include "engine/core/geometry.h"
#include "engine/core/pixel.h"
#include "engine/io/fields.h"

#include <array>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace pictarelle {

class TMTC;

struct SFltSharpCustom {
    float amount = 0.3f;

    bool operator==(const SFltSharpCustom&) const = default;
    void fields(auto& io) { io(amount); }
};

struct SFltGauss {
    float sigma = 1;

    bool operator==(const SFltGauss&) const = default;
    void fields(auto& io) { io(sigma); }
};

struct SFltRenderEmboss {
    float angle = std::numbers::pi_v<float> / 4; // Radians.
    float amount = 1;                            // Pixels.

    bool operator==(const SFltRenderEmboss&) const = default;
    void fields(auto& io) { io(angle, amount); }
};

struct SFltTwist {
    float turns = 0;
    bool centerOnly = false;
    SPointF center{0.5f, 0.5f}; // As fractions of the layer's sides.

    bool operator==(const SFltTwist&) const = default;
    void fields(auto& io) { io(turns, centerOnly, SPadding{3}, center); }
};

struct SFltWave {
    float columnAmplitude = 10, rowAmplitude = 10; // Pixels.
    float columnWaves = 1, rowWaves = 1;
    float phase = 0; // Radians.

    bool operator==(const SFltWave&) const = default;
    void fields(auto& io) { io(columnAmplitude, rowAmplitude, columnWaves, rowWaves, phase); }
};

enum class eTileShape : uint8_t { Square, Triangle };

struct SFltTile {
    int colorCount = 2;
    eTileShape shape = eTileShape::Square;
    int width = 30;                                                           // 0 paints nothing.
    std::array<uint32_t, 3> colors{kOpaqueBlack, kOpaqueWhite, kOpaqueBlack}; // With their opacities as alpha.

    bool operator==(const SFltTile&) const = default;
    void fields(auto& io) { io(storedAs<uint8_t>(colorCount), shape, storedAs<uint16_t>(width), colors); }
};

struct SFltCloud {
    uint32_t noiseColor = kOpaqueWhite; // Laid over the base colour in proportion to the noise.
    uint32_t baseColor = kOpaqueBlack;
    int32_t seed = 0;
    SSize tile{300, 350}; // Cut to the layer's size.
    int contrast = 10;

    bool operator==(const SFltCloud&) const = default;
    void fields(auto& io) {
        io(noiseColor, baseColor, seed, storedAs<uint16_t>(tile.width), storedAs<uint16_t>(tile.height),
           storedAs<uint16_t>(contrast));
    }
};

struct SFltRock {
    SFltCloud noise{.contrast = 50};
    int range = 50; // The width of the band of noise values that become veins.

    bool operator==(const SFltRock&) const = default;
    void fields(auto& io) { io(noise, storedAs<uint16_t>(range)); }
};

enum class eLightType : uint8_t { Point, Warm, Spot };

// Range and height are percentages of the layer's longer side.
struct SFltLight {
    eLightType type = eLightType::Point;
    int intensity = 300; // Per cent.
    uint32_t color = 0xFFFCF9E9;
    int range = 100;
    SPointF position{0.5f, 0.5f}; // As fractions of the layer's sides.
    int height = 50;
    float azimuth = 0; // Radians.
    float tilt = 0;    // Radians from straight down.
    int spread = 0;    // Per cent.

    bool operator==(const SFltLight&) const = default;
    constexpr void fields(auto& io) {
        io(type, SPadding{3}, intensity, color, range, position, height, azimuth, tilt, spread, SPadding{16});
    }
};

constexpr SFltLight defaultLight(eLightType type) {
    if (type == eLightType::Point) return {};
    constexpr auto kAzimuth = static_cast<float>(std::numbers::pi * 3 / 4);
    constexpr float kTenDegrees = 0.17453292f;
    return {.type = type, .intensity = 180, .range = 200, .azimuth = kAzimuth, .tilt = kTenDegrees, .spread = 10};
}

// The lighting model holds this many lights; a packet may list more, and the rest are ignored.
inline constexpr size_t kMostLights = 16;

struct SFltLighting {
    std::vector<SFltLight> lights{SFltLight{}}; // The dialog edits one.
    int ambientPercent = 0;
    uint32_t ambientColor = 0xFFFFFEC7;

    bool operator==(const SFltLighting&) const = default;
    // The ambient values go into the packet's header, and the lights into its tail.
    void fields(auto& io) {
        for (SFltLight& light : lights) io(light);
    }
};

struct SFltTexture {
    int resolution = 0;
    std::shared_ptr<const TMTC> image; // From a file. Without one the texture is the layer's own picture.
    std::string fileName;              // For the dialog; it is not recorded.

    bool operator==(const SFltTexture&) const = default;
};

// Lengths are percentages of the layer's longer side, so a preview of any size shows the same view.
struct SFltFloor {
    int cameraX = 200;
    float cameraY = 100; // From the upper plane down.
    int cameraZ = 10;
    float heading = 0, pitch = 0; // Radians.
    float roll = 0;               // Recorded, but without effect.
    int screenDistance = 100;
    int topHeight = 200; // The distance between the two planes.
    int density = 100;
    uint32_t farColor = kOpaqueBlack;
    bool keepLayer = true;
    bool transparentFar = false;
    // A bit for each texture: whether it is in use, and whether it comes from a file. Both are set on recording.
    uint8_t slotMask = 3, fileMask = 0;
    bool toHorizon = true;
    uint8_t farDistance = 30;
    std::array<SFltTexture, 2> textures; // Of the plane above, and of the one below.

    bool operator==(const SFltFloor&) const = default;
    void fields(auto& io) {
        io(cameraX, cameraY, cameraZ, heading, pitch, roll, screenDistance, topHeight, density, farColor);
        io(keepLayer, transparentFar, slotMask, fileMask, toHorizon, SPadding{1}, farDistance, SPadding{16});
    }
};

} // namespace pictarelle
