/*
 * Builds one constant table with a row for each blend mode and answers lookups by using the mode's
 * number as the index. A row joins the mode's colours and flags to functions instantiated from its
 * rule type, so callers pick a function pointer once and need no switch over modes. Merging goes
 * either through a dedicated two-layer rule or through a descriptor, which reads its starting
 * colour back from the same table when it is called.
 */
#include "engine/core/blend/blend_mode.h"

#include "engine/core/blend/kernels.h"
#include "engine/core/blend/merge.h"
#include "engine/core/blend/merge_rules.h"

#include <array>

namespace pictarelle {
namespace {

using enum eBlendMode;

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kGray = 0x7F7F7F;
constexpr uint32_t kWhite = 0xFFFFFF;

// Both pointers must carry out the same merge, one for a single pixel and one for an area.
struct SMerge {
    TPlotFn plot;
    TBlendKernel kernel;
};

template <TPlotFn Rule> constexpr SMerge kByRule{Rule, &plotKernel<Rule>};

// For a mode without a merge rule: the lower pixel is laid on the mode's second colour as a normal one.
SMergeDesc ownDescriptor(eBlendMode mode) {
    // The table is read when a merge runs, not while its rows are being built, so the rows may
    // refer to this function. Overlay, for example, gives neutral 0x7F7F7F, base mode Normal and
    // mode Overlay.
    return {.neutral = getLayerParam(mode).secondColor, .baseMode = Normal, .mode = mode};
}

// The mode is a template argument because only lambdas without captures convert to plain function
// pointers.
template <eBlendMode Id>
constexpr SMerge kByDescriptor{[](uint32_t& pixel, uint32_t color, int coverage) {
                                   mergeWithDescriptor(pixel, color, coverage, ownDescriptor(Id));
                               },
                               [](SPixelArea<uint32_t> below, SPixelSource<uint32_t> above, uint8_t opacity) {
                                   mergeWithDescriptor(below, above, opacity, ownDescriptor(Id));
                               }};

template <class Mode> constexpr TBlendKernel blendKernelOf() {
    // A rule that needs the whole colour runs pixel by pixel; the others go to the channel kernel.
    if constexpr (WholeColorRule<Mode>)
        return &plotKernel<plotModeWithAlpha<Mode>>;
    else
        return &channelKernel<Mode>;
}

// Id and Mode must name the same mode, as nothing here checks that they match. Leaving out `merge`
// selects the descriptor.
template <eBlendMode Id, class Mode>
constexpr SLayerParam row(std::string_view name, uint32_t baseColor, uint32_t secondColor, uint32_t flags,
                          SMerge merge = kByDescriptor<Id>) {
    return {.id = Id,
            .name = name,
            .baseColor = baseColor,
            .secondColor = secondColor,
            .flags = flags,
            .plot = &plotMode<Mode>,
            .plotWithAlpha = &plotModeWithAlpha<Mode>,
            .merge = merge.plot,
            .blendKernel = blendKernelOf<Mode>(),
            .mergeKernel = merge.kernel};
}

// Rows must stand in the order of eBlendMode: Screen is 4, so it is the fifth. A row too few would
// still compile and leave null function pointers at the end.
constexpr std::array<SLayerParam, kBlendModeCount> kLayerParams{
    row<Multiply, SMultiply>("乘法", kWhite, kWhite, kModeOffersBaseColor, kByRule<mergeMultiply>),
    row<Add, SAdd>("加法", kBlack, kBlack, kModeOffersBaseColor, kByRule<mergeAdd>),
    // Subtracting two layers in turn is subtracting their sum.
    row<Subtract, SSubtract>("减法", kBlack, kWhite, kModeOffersBaseColor | kModeInvertsMerge, kByRule<mergeAdd>),
    row<Normal, SNormal>("一般", kWhite, kBlack, 0, kByRule<mergeNormal>),
    row<Screen, SScreen>("画面", kBlack, kBlack, kModeOffersBaseColor, kByRule<mergeScreen>),
    row<Overlay, SOverlay>("覆盖", kGray, kGray, kModeOffersBaseColor),
    row<HardLight, SHardLight>("硬光", kGray, kGray, kModeOffersBaseColor),
    row<SoftLight, SSoftLight>("柔光", kGray, kGray, kModeOffersBaseColor),
    row<Difference, SDifference>("差的绝对值", kBlack, kBlack, kModeOffersBaseColor, kByRule<mergeDifference>),
    row<Exclusion, SExclusion>("除外", kBlack, kBlack, kModeOffersBaseColor),
    row<Darken, SDarken>("比较(暗)", kWhite, kWhite, kModeOffersBaseColor, kByRule<mergeDarken>),
    row<Lighten, SLighten>("比较(明)", kBlack, kBlack, kModeOffersBaseColor, kByRule<mergeLighten>),
    row<Dodge, SDodge>("加亮", kWhite, kWhite, kModeOffersBaseColor),
    row<Burn, SBurn>("加深", kBlack, kBlack, kModeOffersBaseColor),
    row<Hue, SHue>("色相", kBlack, kWhite, kModeMergesFromSource),
    row<Saturation, SSaturation>("饱合度", kBlack, kWhite, kModeMergesFromSource),
    row<Color, SColorMode>("颜色", kBlack, kWhite, kModeMergesFromSource),
    row<Luminosity, SLuminosity>("亮度", kBlack, kWhite, kModeMergesFromSource),
    row<NegSubtract, SNegSubtract>("减法(负片)", kWhite, kWhite, kModeOffersBaseColor),
    row<LinearLight, SLinearLight>("线性光", kGray, kGray, kModeOffersBaseColor),
    row<VividLight, SVividLight>("活泼光", kWhite, kWhite, 0),
    row<PinLight, SPinLight>("定光", kGray, kGray, kModeOffersBaseColor),
};

} // namespace

std::span<const SLayerParam, kBlendModeCount> layerParams() {
    return kLayerParams;
}

const SLayerParam& getLayerParam(eBlendMode mode) {
    // PinLight, 21, is the last index that passes; 22 throws instead of reading beyond the table.
    return kLayerParams.at(static_cast<size_t>(mode));
}

std::string_view getLayerModeName(eBlendMode mode) {
    // The view refers to a string literal, so it stays valid for the whole run.
    return getLayerParam(mode).name;
}

uint32_t getLayerModeBaseColor(eBlendMode mode) {
    return getLayerParam(mode).baseColor;
}

} // namespace pictarelle
