/*
 * Each filter gets a set of sample parameters here, and there is a synthetic picture and a soft
 * selection to try them on. The random command draws a filter, takes its sample from the same
 * table that tests can ask directly, and runs it on the current layer of the random picture.
 */
#include "support/filter_samples.h"

#include "engine/filters/catalogue.h"
#include "engine/filters/filter_core.h"
#include "support/random_commands.h"

namespace pictarelle {
namespace {

SFltGradientMap sampleGradientMap() {
    SFltGradientMap map;
    map.stops = CGradObj(0x600020, 0x60E0FF, "sunset").stops();
    return map;
}

SFltFloor sampleFloor() {
    TMTC checks(16, 16);
    checks.fillAll(0xFFF0E0C0);
    // The two dark squares lie on one diagonal, so a texture that is turned or mirrored the wrong
    // way shows.
    checks.fillRect({0, 0, 8, 8}, 0xFF803010);
    checks.fillRect({8, 8, 8, 8}, 0xFF803010);
    SFltFloor floor{.heading = 0.3f, .pitch = 0.1f, .screenDistance = 60, .density = 80, .farColor = 0xFF90B0E0};
    // Only the second texture gets an image; the first keeps its defaults.
    floor.textures[1] = {.resolution = 96, .image = std::make_shared<const TMTC>(checks)};
    return floor;
}

bool applyAnyFilter(CRandomCommands& r) {
    const auto anySample = [&r] { return sampleFilterParams(static_cast<eFilter>(r.between(0, kFilterCount - 1))); };
    // One core serves both calls, so the apply may have to follow a preview of another filter in
    // another area.
    CFlt4Core core(r.paper, r.layer());
    if (r.chance(30)) {
        // The corner is drawn in a statement of its own. As an argument beside anySample() it
        // could be evaluated before or after it, and the same seed could give different commands.
        const SPoint corner = r.point();
        core.preview(anySample(), edgesFromPointSize(corner, {40, 40}));
    }
    return core.apply(anySample());
}

} // namespace

TFilterParams sampleFilterParams(eFilter filter) {
    // Clouds and rock share this noise colour and seed, but the rock has the tile's two sides
    // swapped.
    const SFltCloud cloud{.noiseColor = 0xFFFFFFFF, .baseColor = 0xFF2050C0, .seed = 7, .tile = {140, 25}};
    const TFilterParams samples[] = {
        SFltMotionBlur{.distance = 12, .angle = 30},
        SFltSharpenCustom{.amount = 0.8f},
        SFltMosaic{.cellSize = 7},
        SFltRotate{.angle = 30},
        SFltGamma{.red = 0.6f, .green = 1.2f, .blue = 1.9f},
        SFltNoise{.amount = 60, .seed = 5},
        SFltHalftone{.dotSize = 4, .blueAngle = -30},
        SFltEmboss{.height = 2.5f, .amount = 150},
        SFltScale{.width = -25, .height = 90},
        SFltDiffuse{.radius = 4, .seed = 3, .radial = true},
        SFltHueSat{.hue = 120, .saturation = 30, .lightness = 10},
        SFltBrightContrast{.brightness = 20, .contrast = 60},
        SFltLevels{.inputBlack = {30, 0, 10, 0},
                   .midtone = {70, 100, 100, 140},
                   .inputWhite = {220, 255, 255, 240},
                   .linear = false},
        sampleGradientMap(),
        SFltMotionBlurOld{.distance = 6, .angle = 2},
        SFltZoomBlurOld{.strength = 15, .center = {20, 15}},
        SFltLevelsOld{.inputLow = 40, .inputMiddle = 100, .inputHigh = 220, .outputLow = 10},
        SFltContrastOld{.contrast = 60, .brightness = -20},
        SFltHlsOld{.hue = -100, .saturation = -30, .lightness = 15},
        SFltNoiseOld{.monochrome = true, .amount = 101},
        SFltMosaicOld{.cellSize = 9},
        SFltGammaOld{.gamma = 1.8f},
        SFltSharpCustom{.amount = 0.6f},
        SFltGauss{.sigma = 2.5f},
        SFltRenderEmboss{.amount = 1.5f},
        SFltTwist{.turns = 0.6f},
        SFltTile{.colorCount = 3,
                 .shape = eTileShape::Triangle,
                 .width = 21,
                 .colors = {0xFFE02020, 0xFFFFFFFF, 0x802040E0}},
        SFltWave{.columnAmplitude = 3, .rowAmplitude = 5, .columnWaves = 2, .rowWaves = 3, .phase = 1},
        cloud,
        SFltRock{.noise = {cloud.noiseColor, 0xFF303030, cloud.seed, {25, 140}, 50}},
        SFltLighting{.lights = {defaultLight(eLightType::Spot)}, .ambientPercent = 40},
        sampleFloor(),
    };
    // The sample is found by the filter that its type belongs to, so the order of the table does
    // not matter. A filter without an entry falls through to its defaults.
    for (const TFilterParams& sample : samples)
        if (filterOf(sample) == filter) return sample;
    return defaultFilterParams(filter);
}

TMTC filterSubject(SSize size) {
    TMTC subject(size);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            // At 60 x 60, rows from 50 on are transparent and columns 0 to 39 opaque above them.
            // The rest varies between 40 and 239: pixel (40, 0) gets 40 + 280 % 200 = 120.
            const int alpha = y >= size.height * 5 / 6 ? 0 : x < size.width * 2 / 3 ? 255 : 40 + (x * 7 + y * 13) % 200;
            // Two channels are ramps, one across and one down, which stay below 255. The third
            // wraps at 256 and gives the grain.
            subject.setPixel(x, y,
                             makeArgb(alpha, x * 255 / size.width, y * 255 / size.height, (x * x + 37 * y) % 256));
        }
    }
    return subject;
}

void selectFeathered(CTestPicture& picture, const SRect& canvasRect) {
    picture.select({});
    CMaskData& mask = *picture.paper.getCurMask();
    mask.createMask(canvasRect.size());
    // A mask's offset is the negated canvas position of its corner: a rectangle at (10, 5) gives
    // (-10, -5).
    mask.offset = -canvasRect.topLeft();
    for (int y = 0; y < canvasRect.height; ++y) {
        for (int x = 0; x < canvasRect.width; ++x) {
            // Pixel centres are mapped to about -100 to 100 in both directions, whatever the size.
            // With a width of 40, column 0 gives 100 / 40 - 100 = -98 and column 39 gives 97.
            const int across = (2 * x + 1) * 100 / canvasRect.width - 100,
                      down = (2 * y + 1) * 100 / canvasRect.height - 100;
            // The middle gives 10000 / 20 = 500, which is clamped. The value is full up to a
            // distance of 70, where 5100 / 20 = 255, and falls to 0 at 100; at 85 it is 138. The
            // corners come out negative and are clamped too.
            mask.image.setPixel(x, y, clampByte((100 * 100 - across * across - down * down) / 20));
        }
    }
    // The pixels were written straight into the mask, so the outline is rebuilt once they are all
    // there.
    picture.paper.masks().rebuildAnts();
}

void addFilterCommands(CRandomCommands& commands, int weight) {
    commands.add("filter", applyAnyFilter, weight);
}

} // namespace pictarelle
