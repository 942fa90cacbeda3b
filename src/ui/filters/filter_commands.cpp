/*
 * Runs one filter command from start to end on the window's current layer. The layer is taken into
 * a CFlt4Core first, then the table is searched for a dialog that asks for the parameters, and
 * what was accepted goes back to the same core to be applied. A filter without a table row skips
 * the question and uses its default parameters. The values of earlier dialogs lie in a map by
 * filter, and each run hands the dialog its own entry.
 */
#include "ui/filters/filter_commands.h"

#include "engine/document/paper.h"
#include "engine/document/user_prompts.h"
#include "engine/filters/catalogue.h"
#include "engine/filters/filter_core.h"
#include "ui/canvas/draw_window.h"
#include "ui/filters/filter_dialogs.h"

namespace pictarelle {
namespace {

// Joins a filter with the function that shows its dialog. A plain function pointer allows the
// table to be constexpr.
struct SDialogEntry {
    eFilter filter;
    TAcceptedParams (*run)(const SFilterRun& run);
};

// The dialog functions share one signature, so a row with the wrong function still compiles. Names
// that differ just by a 4 need care: Gamma goes with runGamma4, GammaOld with runGamma.
constexpr SDialogEntry kDialogs[] = {
    {eFilter::BrightContrast, runBrightnessContrast4},
    {eFilter::Gamma, runGamma4},
    {eFilter::HueSat, runHueSaturation4},
    {eFilter::Posterize, runPosterize4},
    {eFilter::Threshold, runThreshold4},
    {eFilter::Levels, runLevels4},
    {eFilter::GradientMap, runGradientMap4},
    {eFilter::Halftone, runColorHalftone4},
    {eFilter::CustomKernel, runCustom4},
    {eFilter::Diffuse, runDifuse4},
    {eFilter::Emboss, runEmboss4},
    {eFilter::Mosaic, runMosaic4},
    {eFilter::MotionBlur, runMotionBlur4},
    {eFilter::Noise, runNoise4},
    {eFilter::SharpenCustom, runSharpenCustom4},
    {eFilter::Polar, runPolarCoordinates4},
    {eFilter::Rotate, runRotate4},
    {eFilter::Scale, runScale4},

    {eFilter::PosterizeOld, runPoster},
    {eFilter::MosaicOld, runMosaic},
    {eFilter::ContrastOld, runContrast},
    {eFilter::GammaOld, runGamma},
    {eFilter::HlsOld, runHLS},
    {eFilter::LevelsOld, runLevel},
    {eFilter::NoiseOld, runNoize},
    {eFilter::MotionBlurOld, runMotionBlur},
    {eFilter::ZoomBlurOld, runZoomBlur},

    {eFilter::SharpCustom, runSharpCustom},
    {eFilter::Gauss, runGauss},
    {eFilter::RenderEmboss, runEmboss},
    {eFilter::Wave, runWave},
    {eFilter::Twist, runTwist},
    {eFilter::Tile, runTile},
    {eFilter::Cloud, runCloud},
    {eFilter::Rock, runRock},
    {eFilter::Lighting, runLighting},
    {eFilter::Floor, runFloor},
};

TAcceptedParams askForParams(eFilter filter, const SFilterRun& run) {
    // The search is linear and stops at the first match, so a second row for the same filter would
    // have no effect.
    const auto entry = std::ranges::find(kDialogs, filter, &SDialogEntry::filter);
    return entry == std::end(kDialogs) ? defaultFilterParams(filter) : entry->run(run);
}

} // namespace

bool CFilterCommands::run(TDrawWindow& window, eFilter filter) {
    TPaper& paper = window.paper();
    // Taking the layer and building the dialog, with its first preview, take a while on a large layer. The dialog
    // shows the arrow while it runs.
    const CBusyCursor busy(paper.prompts());
    // The core is built before the dialog and kept after it, as the dialog previews through it and
    // apply() then works on the same layer.
    CFlt4Core core(paper, paper.getCurLayerIndex());
    if (!core.isValid()) return false;

    TAcceptedParams params;
    paper.runGuarded([&] {
        // The index operator creates an empty entry the first time a filter is used. Entries of a
        // std::map stay in place when others are added.
        params = askForParams(filter, {m_frame, window, core, m_remembered[filter]});
        // True is returned for a cancelled dialog too. Whether anything was accepted shows in
        // params, which stays empty unless askForParams fills it.
        return true;
    });
    // Without parameters the test stops here and apply() is not called, so the answer is false.
    return params && core.apply(*params);
}

} // namespace pictarelle
