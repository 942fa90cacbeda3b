// Recordings depend on every bit of what a filter makes. The checksums here come from a separate, point-by-point model
// of each filter's formulas, not from this code: when one changes, old recordings have changed with it.
#include "filter_rig.h"

#include <zlib.h>

namespace pictarelle {
namespace {

// Pins filter output bit for bit: each table row pairs parameters with one CRC-32, and
// checksumInEachSetting applies them once for each entry of kAllSettings and chains the three
// resulting rasters into that number. Each setting gets a new CSubjectRig, so one run's output
// can't become the next run's input. Because the CRC runs on from setting to setting, the order
// and number of kAllSettings are part of each expected value, and a mismatch doesn't say which
// setting differs.
uint32_t checksumInEachSetting(const TFilterParams& params) {
    uLong checksum = 0;
    for (const eSetting setting : kAllSettings) {
        CSubjectRig rig(setting);
        rig.apply(params);
        // The raster is kept in a local because pixels() returns it by value and crc32_z still
        // reads its bytes through a bare pointer.
        const TMTC result = rig.pixels();
        // Passing the last checksum back in continues the CRC as if the rasters lay end to end; 0
        // is zlib's starting value.
        checksum = crc32_z(checksum, bytesOf(result.pixels()).data(), result.byteSize());
    }
    return static_cast<uint32_t>(checksum);
}

// SFltHueSat, SFltHlsOld and SFltGradientMap have no row here; kernels_test.cpp checks them, with
// a small tolerance for most colours.
TEST(ExactPixels, SamplesMatchTheModel) {
    const std::pair<eFilter, uint32_t> cases[] = {
        {eFilter::Blur, 0x0A39A4F5},
        {eFilter::BlurStrong, 0x1FDF9875},
        {eFilter::Sharpen, 0xB4A7D812},
        {eFilter::SharpenStrong, 0x5A7F09E9},
        {eFilter::DensityToAlpha, 0x3059CE8D},
        {eFilter::FindEdge, 0xCBC39764},
        {eFilter::Solarize, 0x743E63E5},
        {eFilter::MotionBlur, 0x8216E2A4},
        {eFilter::SharpenCustom, 0xE4D04046},
        {eFilter::Mosaic, 0xD4ECC585},
        {eFilter::Posterize, 0x3842819F},
        {eFilter::Threshold, 0x20B149E7},
        {eFilter::Polar, 0x660C6A3B},
        {eFilter::Rotate, 0x791B5ADD},
        {eFilter::Gamma, 0xDD5BC536},
        {eFilter::Noise, 0xC2EB206F},
        {eFilter::Halftone, 0xC8D72AAD},
        {eFilter::Emboss, 0x844545AE},
        {eFilter::Scale, 0x1FA5403D},
        {eFilter::Diffuse, 0x409B8A8C},
        {eFilter::BrightContrast, 0xEF907E03},
        {eFilter::Levels, 0xFCD5F9BA},
        {eFilter::CustomKernel, 0x67CB53D6},
        {eFilter::SharpenOld, 0xDE3C7A25},
        {eFilter::SharpenStrongOld, 0x98E17AC9},
        {eFilter::GreyOld, 0xFCCBEB52},
        {eFilter::MotionBlurOld, 0x4294C357},
        {eFilter::ZoomBlurOld, 0x4EE86195},
        {eFilter::LevelsOld, 0xAB373209},
        {eFilter::ContrastOld, 0x29086BA9},
        {eFilter::PosterizeOld, 0x5190D6BD},
        {eFilter::NoiseOld, 0x985521AD},
        {eFilter::MosaicOld, 0xC86FD4A2},
        {eFilter::GammaOld, 0xD34DC28C},
        {eFilter::SharpCustom, 0x093E13C7},
        {eFilter::Gauss, 0x27DBF23B},
        {eFilter::RenderEmboss, 0x20B14807},
        {eFilter::Twist, 0x3D436577},
        {eFilter::Wave, 0x53F6BECF},
        {eFilter::Cloud, 0x7D2B1574},
        {eFilter::Rock, 0xC103A74D},
        {eFilter::Lighting, 0x244AEFBF},
        {eFilter::Floor, 0x70C9C84E},
    };
    for (const auto& [filter, checksum] : cases)
        EXPECT_EQ(checksumInEachSetting(sampleFilterParams(filter)), checksum) << filterInfo(filter).action;
}

TEST(ExactPixels, OtherModesMatchTheModel) {
    // These rows reach branches by explicit values: negative sizes and angles, a rotation beyond a
    // full turn (540), an output range that runs backwards (black 200, white 20), and tile colours
    // of three different alphas.
    const std::pair<TFilterParams, uint32_t> cases[] = {
        {SFltRotate{.angle = -75, .throughSelection = false}, 0x8624F856},
        {SFltScale{.width = 30, .height = -17, .throughSelection = false}, 0xC98E6DDD},
        {SFltPolar{ePolarMode::PolarToRect}, 0x985508F3},
        {SFltDiffuse{.radius = 3, .mode = eDiffuseMode::Darker, .seed = 9}, 0x1AF97445},
        {SFltGauss{0.4f}, 0x140CBB10},
        {SFltTwist{.turns = -1.5f, .centerOnly = true, .center = {0.7f, 0.4f}}, 0x709B0173},
        {SFltLighting{.ambientPercent = -10}, 0x64B7D6E4},
        {SFltLighting{.lights = {defaultLight(eLightType::Warm)}, .ambientPercent = 70}, 0x4D728A90},
        {SFltFloor{.density = 30, .keepLayer = false, .transparentFar = true, .toHorizon = false, .farDistance = 10},
         0x89923C66},
        {SFltFloor{.density = 10, .transparentFar = true}, 0x18700EF2},
        {SFltLevels{.inputBlack = {0, 10, 0, 0},
                    .midtone = {130, 50, 100, 100},
                    .outputBlack = {0, 0, 200, 0},
                    .outputWhite = {255, 255, 20, 255}},
         0x00854B14},
        {SFltBrightContrast{-15, 40, true}, 0xB6849155},
        {SFltTile{.colorCount = 3, .width = 8, .colors = {0xFFE02020, 0x00FFFFFF, 0x802040E0}}, 0xF8A6DD0F},
        {SFltRotate{.angle = 540}, 0x2EDF2C4F},
    };
    // The message names just the filter, so rows that share one, such as the two SFltRotate, are
    // told apart by the expected checksum that is printed with it.
    for (const auto& [params, checksum] : cases) EXPECT_EQ(checksumInEachSetting(params), checksum) << actionOf(params);
}

} // namespace
} // namespace pictarelle
