// The list of filters, and the value that says which of them to run and with what parameters.
#pragma once

#include "engine/filters/params/newer.h"
#include "engine/filters/params/older.h"
#include "engine/filters/params/rendering.h"

#include <variant>

namespace pictarelle {

// The numbers are not stored; events have the catalogue's codes.
enum class eFilter {
    Blur,
    BlurStrong,
    Sharpen,
    SharpenStrong,
    DensityToAlpha,
    FindEdge,
    Solarize,
    MotionBlur,
    SharpenCustom,
    Mosaic,
    Posterize,
    Threshold,
    Polar,
    Rotate,
    Gamma,
    Noise,
    Halftone,
    Emboss,
    Scale,
    Diffuse,
    HueSat,
    BrightContrast,
    Levels,
    CustomKernel,
    GradientMap,

    SharpenOld,
    SharpenStrongOld,
    GreyOld,
    MotionBlurOld,
    ZoomBlurOld,
    LevelsOld,
    ContrastOld,
    HlsOld,
    PosterizeOld,
    NoiseOld,
    MosaicOld,
    GammaOld,

    SharpCustom,
    Gauss,
    RenderEmboss,
    Twist,
    Tile,
    Wave,
    Cloud,
    Rock,
    Lighting,
    Floor,
};

struct SFltNone {
    bool operator==(const SFltNone&) const = default;
    void fields(auto& /*io*/) {}
};

// One alternative for each filter, in the order of eFilter. Any parameter record converts to it; a filter that has none
// is named with defaultFilterParams.
using TFilterParams =
    std::variant<SFltNone, SFltNone, SFltNone, SFltNone, SFltNone, SFltNone, SFltNone, SFltMotionBlur,
                 SFltSharpenCustom, SFltMosaic, SFltPosterize, SFltThreshold, SFltPolar, SFltRotate, SFltGamma,
                 SFltNoise, SFltHalftone, SFltEmboss, SFltScale, SFltDiffuse, SFltHueSat, SFltBrightContrast,
                 SFltLevels, SFltCustomKernel, SFltGradientMap,

                 SFltNone, SFltNone, SFltNone, SFltMotionBlurOld, SFltZoomBlurOld, SFltLevelsOld, SFltContrastOld,
                 SFltHlsOld, SFltPosterizeOld, SFltNoiseOld, SFltMosaicOld, SFltGammaOld,

                 SFltSharpCustom, SFltGauss, SFltRenderEmboss, SFltTwist, SFltTile, SFltWave, SFltCloud, SFltRock,
                 SFltLighting, SFltFloor>;

inline constexpr size_t kFilterCount = std::variant_size_v<TFilterParams>;

inline eFilter filterOf(const TFilterParams& params) {
    return static_cast<eFilter>(params.index());
}

// Hands the record to a reader, a writer or another walker of fields. The gradient map has no such list.
template <class Params, class Io> void visitFields(Params& params, Io& io) {
    const auto walk = [&io]<class Record>(Record& record) {
        if constexpr (!std::is_same_v<std::remove_const_t<Record>, SFltGradientMap>) io(record);
    };
    std::visit(walk, params);
}

// Sets the member `keepAlpha` of the records that have one.
TFilterParams withKeepAlpha(TFilterParams params, bool keepAlpha);

// False when a stored float is infinite or not a number.
bool allFinite(const TFilterParams& params);

} // namespace pictarelle
