/*
 * Holds one constant row for each filter and runs kernels through it. A row ties the filter to its
 * menu texts, to the event group and code it is recorded under, and to functions that unpack the
 * parameter variant for a typed kernel. The enum value serves both as the row's position and as
 * the variant's index, so filterInfo, callKernel and makeDefaults all depend on the same order.
 * runKernel checks the input, picks the row from the parameters, calls the kernel and, on a final
 * run only, settles the layer's blocks.
 */
#include "engine/filters/catalogue.h"

#include "engine/filters/kernels/context.h"
#include "engine/filters/newer/neighbourhood.h"
#include "engine/filters/newer/scatter.h"
#include "engine/filters/newer/tone.h"
#include "engine/filters/newer/transforms.h"
#include "engine/filters/older/neighbourhood.h"
#include "engine/filters/older/tone.h"
#include "engine/filters/rendering/clouds.h"
#include "engine/filters/rendering/distortions.h"
#include "engine/filters/rendering/floor.h"
#include "engine/filters/rendering/lighting.h"
#include "engine/filters/rendering/neighbourhood.h"
#include "engine/filters/rendering/tiles.h"

#include <algorithm>

namespace pictarelle {
namespace {

// Never recorded any more.
constexpr SPacketHeader kFormerGammaEvent{eEventGroup::FilterFourWords, 17};

// The older dialog has one gamma, which goes to all three channels here, so 1.5 becomes {1.5, 1.5,
// 1.5}. GammaOld shares its event code with Gamma, and a lookup by event finds Gamma; the final
// run therefore has to use gammaKernel as well, or a replay could differ from what was drawn. Only
// the preview uses gammaOld.
bool gammaOfOlderDialog(const SFltContext& context, const SFltGammaOld& params) {
    return gammaKernel(context, {params.gamma, params.gamma, params.gamma});
}

// Gives kernels of different signatures the one type TKernel. The record is fetched by index and
// not by type, which works even where two filters share a record type. If the variant holds
// another filter's record, std::get throws.
template <eFilter Filter, auto Kernel> bool callKernel(const SFltContext& context, const TFilterParams& params) {
    const auto& record = std::get<static_cast<size_t>(Filter)>(params);
    if constexpr (std::is_same_v<decltype(record), const SFltNone&>)
        return Kernel(context);
    else
        return Kernel(context, record);
}

// Builds the variant with this filter's alternative active and its record default-constructed, so
// the defaults are those that the record type itself sets.
template <eFilter Filter> TFilterParams makeDefaults() {
    return TFilterParams(std::in_place_index<static_cast<size_t>(Filter)>);
}

// It does not compile unless the kernels take the filter's own parameters.
template <eFilter Filter, auto Kernel, auto PreviewKernel = Kernel>
constexpr SFilterInfo row(std::string_view action, std::string_view caption, eEventGroup group, uint8_t code,
                          eBlocksAfter blocksAfter = eBlocksAfter::Kept) {
    return {Filter,
            action,
            caption,
            group,
            code,
            blocksAfter,
            callKernel<Filter, Kernel>,
            callKernel<Filter, PreviewKernel>,
            makeDefaults<Filter>};
}

using enum eFilter;
// The group is more than a part of the event's address: hasDialog is false for kNone rows and true
// for the others, so moving a row between groups also changes how its menu entry behaves.
constexpr eEventGroup kNone = eEventGroup::FilterNoWords;
constexpr eEventGroup kTwo = eEventGroup::FilterTwoWords;
constexpr eEventGroup kFour = eEventGroup::FilterFourWords;
constexpr eEventGroup kSix = eEventGroup::FilterSixWords;
constexpr eEventGroup kBlock = eEventGroup::FilterBlock;
constexpr eBlocksAfter kCompacted = eBlocksAfter::Compacted;

// Rows follow eFilter, because filterInfo uses the enum value as the position. Group and code
// together must name one filter, since findFilterByEvent takes the first match. The one shared
// pair is kFour with 24, where Gamma has to stay above GammaOld. Changing a group or code changes
// which filter an existing log replays.
constexpr std::array<SFilterInfo, kFilterCount> kCatalogue{
    row<Blur, blurKernel>("actFilterBlur", "模糊(&B)", kNone, 0),
    row<BlurStrong, blurStrongKernel>("actFilterBlurStrong", "模糊(强)(&S)", kNone, 1),
    row<Sharpen, sharpenKernel>("actFilterSharp4", "锐利化(&H)", kNone, 12),
    row<SharpenStrong, sharpenStrongKernel>("actFilterSharpStrong4", "锐利化(强)(&A)", kNone, 13),
    row<DensityToAlpha, densityToAlphaKernel>("actFilterDensity2Alpha", "亮度->透明度(&L)", kNone, 52),
    row<FindEdge, findEdgeKernel>("actFilterFindEdge", "边缘强调(&F)", kNone, 53),
    row<Solarize, solarizeKernel>("actFilterSolarization", "曝光过度(&S)", kNone, 56),
    row<MotionBlur, motionBlurKernel>("actFilterBlurMove4", "模糊(动态)(&V)...", kTwo, 4, eBlocksAfter::Allocated),
    row<SharpenCustom, sharpenCustomKernel>("actFilterSharpCustom4", "锐利化(&S)...", kTwo, 14),
    row<Mosaic, mosaicKernel>("actFilterMosaic4", "马赛克(&I)...", kTwo, 26),
    row<Posterize, posterizeKernel>("actFilterPoster4", "海报化(&P)...", kTwo, 27),
    row<Threshold, thresholdKernel>("actFilterMonotone", "二阶化&2)...", kTwo, 49),
    row<Polar, polarKernel>("actFilterPolar", "极座标(&P)...", kTwo, 55),
    row<Rotate, rotateKernel>("actFilterRotate4", "旋转(&R)...", kTwo, 58),
    row<Gamma, gammaKernel>("actFilterGamma4", "Gamma调整(&G)...", kFour, 24),
    row<Noise, noiseKernel>("actFilterNoise4", "杂讯(&O)...", kFour, 25),
    row<Halftone, colorHalftoneKernel>("actFilterHalftone", "中间色(&T)...", kFour, 48),
    row<Emboss, embossKernel>("actFilterEmboss4", "浮雕(&E)...", kFour, 50),
    row<Scale, scaleKernel>("actFilterZoom4", "放大/缩小(&Z)...", kFour, 57),
    row<Diffuse, diffuseKernel>("actFilterDifuse", "扩散(&D)...", kFour, 59),
    row<HueSat, hueSatKernel>("actFilterHLS4", "色彩平衡(&H)...", kFour, 61),
    row<BrightContrast, brightContrastKernel>("actFilterContrast4", "调整亮度对比(&C)...", kFour, 62),
    row<Levels, levelsKernel>("actFilterLevels4", "色阶调整(&L)...", kSix, 60),
    row<CustomKernel, custom5x5Kernel>("actFilterCustom55", "使用者自定(&C)...", kBlock, 51),
    row<GradientMap, gradientMapKernel>("actFilterGradateMap", "渐层对应(&R)...", kBlock, 54),

    row<SharpenOld, sharpenOld>("actFilterSharp", "锐利化(&H)", kNone, 8),
    row<SharpenStrongOld, sharpenStrongOld>("actFilterSharpStrong", "锐利化(强)(&A)", kNone, 9),
    row<GreyOld, greyOld>("actFilterMono", "浓度(&M)", kNone, 20),
    row<MotionBlurOld, motionBlurOld>("actFilterBlurMove", "模糊(动态)(&V)...", kTwo, 2, kCompacted),
    row<ZoomBlurOld, zoomBlurOld>("actFilterBlurZoom", "模糊(变焦)(&Z)...", kFour, 3, kCompacted),
    row<LevelsOld, levelsOld>("actFilterLevel", "色阶调整(&L)...", kSix, 16),
    row<ContrastOld, contrastOld>("actFilterContrast", "调整亮度对比(&C)...", kTwo, 18),
    row<HlsOld, hlsOld>("actFilterHLS", "色彩平衡(&H)...", kFour, 19),
    row<PosterizeOld, posterizeOld>("actFilterPoster", "海报化(&P)...", kTwo, 21, kCompacted),
    row<NoiseOld, noiseOld>("actFilterNoize", "杂讯(&O)...", kTwo, 22),
    row<MosaicOld, mosaicOld>("actFilterMosaic", "马赛克(&I)...", kTwo, 23, kCompacted),
    row<GammaOld, gammaOfOlderDialog, gammaOld>("actFilterGamma", "Gamma调整(&G)...", kFour, 24),

    row<SharpCustom, sharpCustomLayer>("actFilterSharpCustom", "锐利化(&S)...", kTwo, 10),
    row<Gauss, gaussBlurLayer>("actFilterGauss", "高斯模糊(&G)...", kTwo, 32, kCompacted),
    row<RenderEmboss, embossLayer>("actFilterEmboss", "浮雕(&E)...", kTwo, 34, kCompacted),
    row<Twist, twistLayer>("actFilterTwist", "扭曲(&W)...", kFour, 33),
    row<Tile, tileLayer>("actFilterTile", "瓷砖(&T)...", kFour, 36, kCompacted),
    row<Wave, waveLayer>("actFilterWave", "波状(&V)...", kSix, 35),
    row<Cloud, cloudLayer>("actFilterCloud", "云状(&C)...", kSix, 37, kCompacted),
    row<Rock, rockLayer>("actFilterRock", "岩石(&R)...", kSix, 38, kCompacted),
    row<Lighting, lightingLayer>("actFilterLighting", "照明(&L)...", kBlock, 39),
    row<Floor, floorLayer>("actFilterFloor", "地板(&F)...", kBlock, 40),
};

// Catches a row put in the wrong place. A row left out is caught too: the array would end in a
// zeroed entry, whose filter value 0 sorts before its neighbour.
static_assert(std::ranges::is_sorted(kCatalogue, {}, &SFilterInfo::filter));

} // namespace

std::span<const SFilterInfo> filterCatalogue() {
    return kCatalogue;
}

// The range is checked: a value beyond the table throws std::out_of_range.
const SFilterInfo& filterInfo(eFilter filter) {
    return kCatalogue.at(static_cast<size_t>(filter));
}

// Of the two gammas, which share a code, this finds the newer.
const SFilterInfo* findFilterByEvent(SPacketHeader header) {
    // No row has code 17, so without this test the search would return null and old logs with that
    // event would lose their gamma step.
    if (header == kFormerGammaEvent) return &filterInfo(Gamma);
    const auto found = std::ranges::find_if(kCatalogue, [&](const SFilterInfo& info) {
        return header == SPacketHeader{info.group, info.code};
    });
    // The pointer leads into the constant table, so it stays valid for the whole run and nobody
    // has to free it.
    return found != kCatalogue.end() ? &*found : nullptr;
}

TFilterParams defaultFilterParams(eFilter filter) {
    return filterInfo(filter).makeDefaults();
}

// False means that the input was refused or that the kernel itself returned false. Running out of
// memory for blocks is reported by an exception instead, so callers have to handle both.
bool runKernel(const SFltContext& context, const TFilterParams& params, eFilterRun run) {
    // Kernels address pixels in 16.16, up to one beyond the edge.
    constexpr SSize kLargestLayer{kFixMaxWhole - 1, kFixMaxWhole - 1};
    // All of this is tested before the kernel starts, so a refused call leaves the destination
    // untouched. An infinite or NaN parameter counts as refused input.
    if (context.workRect.isEmpty() || !sizeCovers(kLargestLayer, context.source.size()) || !allFinite(params))
        return false;
    const SFilterInfo& info = filterInfo(filterOf(params));
    // A preview returns before the block steps below. It may leave a different set of blocks
    // allocated than a final run does, so its result must not be kept as the final one.
    if (run == eFilterRun::Preview) return info.previewKernel(context, params);
    if (!info.kernel(context, params)) return false;

    CBlockVMTC& image = *context.destination;
    if (info.blocksAfter == eBlocksAfter::Compacted) image.compact();
    // Allocates blocks over the full bounds of the image, not just the work rectangle.
    if (info.blocksAfter == eBlocksAfter::Allocated && !image.allocRect(image.getBounds())) throw std::bad_alloc();
    // Comes last because compacting or allocating above can still change the set of blocks.
    image.rebuildContent();
    return true;
}

} // namespace pictarelle
