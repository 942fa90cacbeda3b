// The filter dialogs. Each of these shows one, and gives the parameters that were accepted.
#pragma once

#include "ui/filters/base/filter_run.h"

namespace pictarelle {

// In newer/.
TAcceptedParams runBrightnessContrast4(const SFilterRun& run);
// Gives separate exponents for red, green and blue. Bound to eFilter::Gamma, while runGamma
// further down belongs to eFilter::GammaOld.
TAcceptedParams runGamma4(const SFilterRun& run);
TAcceptedParams runHueSaturation4(const SFilterRun& run);
TAcceptedParams runPosterize4(const SFilterRun& run);
TAcceptedParams runThreshold4(const SFilterRun& run);
// Gives values for four channels at once, not just for the one on show when the dialog was
// accepted.
TAcceptedParams runLevels4(const SFilterRun& run);
// The accepted parameters carry the stops of the picked gradation themselves, not its index in a
// list.
TAcceptedParams runGradientMap4(const SFilterRun& run);
TAcceptedParams runColorHalftone4(const SFilterRun& run);
TAcceptedParams runCustom4(const SFilterRun& run);
TAcceptedParams runDifuse4(const SFilterRun& run);
TAcceptedParams runEmboss4(const SFilterRun& run);
TAcceptedParams runMosaic4(const SFilterRun& run);
// Its preview box is cleared when the dialog is built.
TAcceptedParams runMotionBlur4(const SFilterRun& run);
TAcceptedParams runNoise4(const SFilterRun& run);
TAcceptedParams runSharpenCustom4(const SFilterRun& run);
TAcceptedParams runPolarCoordinates4(const SFilterRun& run);
TAcceptedParams runRotate4(const SFilterRun& run);
TAcceptedParams runScale4(const SFilterRun& run);

// In older/.
TAcceptedParams runPoster(const SFilterRun& run);
// Bound to eFilter::MosaicOld; eFilter::Mosaic opens runMosaic4. As the signatures are equal, the
// compiler does not notice a mix-up.
TAcceptedParams runMosaic(const SFilterRun& run);
TAcceptedParams runContrast(const SFilterRun& run);
TAcceptedParams runGamma(const SFilterRun& run);
TAcceptedParams runHLS(const SFilterRun& run);
TAcceptedParams runLevel(const SFilterRun& run);
TAcceptedParams runNoize(const SFilterRun& run);
// Bound to eFilter::MotionBlurOld, not to eFilter::MotionBlur.
TAcceptedParams runMotionBlur(const SFilterRun& run);
TAcceptedParams runZoomBlur(const SFilterRun& run);

// In rendering/.
TAcceptedParams runSharpCustom(const SFilterRun& run);
TAcceptedParams runGauss(const SFilterRun& run);
// Bound to eFilter::RenderEmboss, whereas eFilter::Emboss opens runEmboss4.
TAcceptedParams runEmboss(const SFilterRun& run);
TAcceptedParams runWave(const SFilterRun& run);
TAcceptedParams runTwist(const SFilterRun& run);
TAcceptedParams runTile(const SFilterRun& run);
TAcceptedParams runCloud(const SFilterRun& run);
TAcceptedParams runRock(const SFilterRun& run);
TAcceptedParams runLighting(const SFilterRun& run);
TAcceptedParams runFloor(const SFilterRun& run);

} // namespace pictarelle
