/*
 * Filters a copy of the layer apart from the layer itself, so that a dialog can show a result that
 * is not yet applied. The copy, scaled or cropped, goes through guardedPreview to filterCopy and
 * comes back as a flat raster, which showOnCheckerboard can lay out for display. Inside, a lack of
 * memory is thrown; guardedPreview turns it into a raster that is not valid. The centre picker
 * filters a made-up picture instead, and pickerScale ties its pixels to the layer's, for the
 * blur's strength as well as for the picked point.
 */
#include "engine/filters/preview/preview_copies.h"

#include "engine/core/blend/plots.h"
#include "engine/core/drawing/lines.h"
#include "engine/core/drawing/scaling.h"
#include "engine/document/paper.h"
#include "engine/filters/catalogue.h"
#include "engine/filters/filter_core.h"
#include "engine/filters/kernels/context.h"
#include "engine/filters/kernels/filter_random.h"

#include <algorithm>

namespace pictarelle {
namespace {

constexpr int kPickerMiddle = kZoomBlurPickerSide / 2;
// A row of 128 pixels has 127 steps from its first to its last, and pickerScale counts in these
// steps.
constexpr int kPickerSpan = kZoomBlurPickerSide - 1;

SSize atLeastOnePixel(double width, double height) {
    return {std::max(truncToInt(width), 1), std::max(truncToInt(height), 1)};
}

// With `origin`, the copy's place in the layer, the selection applies. Throws for lack of memory.
TMTC filterCopy(const CFlt4Core& core, const TMTC& copy, const TFilterParams& params, std::optional<SPoint> origin) {
    // The result starts as the picture itself, so pixels that the kernel does not write still show
    // it. Source and destination stay separate, so the kernel never reads its own output.
    CBlockVMTC result = requireMemory(CBlockVMTC(copy.size()));
    if (!result.loadAllFrom(copy)) throw std::bad_alloc();
    SFltContext context = core.makeContext(edgesFromSize(copy.size()));
    context.source = CSourcePixels(copy);
    context.destination = &result;
    // Kernels may lay out their pattern from the filter rectangle, as the clouds do from its top
    // left corner, so it has to be the copy's and not the layer's.
    context.filterRect = context.workRect;
    if (origin)
        context.maskOffset = context.maskOffset + *origin;
    else
        context.mask = nullptr;
    runKernel(context, withKeepAlpha(params, context.lockAlpha), eFilterRun::Preview);

    TMTC filtered(copy.size());
    result.drawAllTo(filtered);
    return filtered;
}

// What make() gives; not valid when the core or the copy that it works from is not, or when it throws.
template <class Make> TMTC guardedPreview(const CFlt4Core& core, const TMTC& copy, Make make) {
    TMTC image;
    if (core.isValid() && copy.isValid())
        core.paper().runGuarded([&] {
            image = make();
            return true;
        });
    return image;
}

// The filters that have a fitted preview measure all else in shares of the layer.
TFilterParams scaleLengths(TFilterParams params, SSize from, SSize to) {
    const double scaleX = static_cast<double>(to.width) / from.width;
    const double scaleY = static_cast<double>(to.height) / from.height;
    // The parameters came by value, so the caller's stay as they were. With a layer 2000 wide and
    // a copy 200 wide, a column amplitude of 10 becomes 1.
    if (auto* wave = std::get_if<SFltWave>(&params)) {
        wave->columnAmplitude = static_cast<float>(wave->columnAmplitude * scaleX);
        wave->rowAmplitude = static_cast<float>(wave->rowAmplitude * scaleY);
    }
    if (auto* floor = std::get_if<SFltFloor>(&params)) {
        for (SFltTexture& texture : floor->textures) {
            // Such a texture is the layer's own picture, which the copy already holds at its
            // scale.
            if (!texture.image) continue;
            TMTC scaled =
                requireMemory(TMTC(atLeastOnePixel(texture.image->width() * scaleX, texture.image->height() * scaleY)));
            supersampleTo(*texture.image, scaled);
            // Other holders may share the old raster, so the scaled one replaces the pointer and
            // not the pixels.
            texture.image = std::make_shared<const TMTC>(std::move(scaled));
        }
    }
    return params;
}

// Layer pixels to one pixel of the picker.
double pickerScale(SSize layerSize) {
    return static_cast<double>(std::max(layerSize.width, layerSize.height)) / kPickerSpan;
}

// A framed band of random greys on white, the same every time.
TMTC makeLayerStandIn(SSize layerSize) {
    // For a layer of 1270 x 635 the scale is 10 and halfBand is 31, so the band is 63 pixels
    // thick, from 33 to 95, with the picker's middle at its centre.
    const int halfBand = truncToInt(std::min(layerSize.width, layerSize.height) / pickerScale(layerSize) / 2);
    SRect band{kPickerMiddle - halfBand, 0, 2 * halfBand + 1, kZoomBlurPickerSide};
    if (layerSize.height < layerSize.width) band = {band.top, band.left, band.height, band.width};

    TMTC image(kZoomBlurPickerSide, kZoomBlurPickerSide);
    image.fillAll(kOpaqueWhite);
    CFilterRandom random(0);
    image.forEachRow(band, [&](std::span<uint32_t> row) {
        for (uint32_t& pixel : row) pixel = withAlpha(makeGray(128 + random.next(127)), 255);
    });
    frameRect(image, band, kOpaqueBlack);
    return image;
}

} // namespace

SSize fittedPreviewSize(SSize image, int boxSide, double factor) {
    // The 1 keeps an empty image from dividing by zero. An image of 400 x 100 in a box of 200
    // gives 200 x 50; the factor applies after this rounding down.
    const int longer = std::max({image.width, image.height, 1});
    const auto fitted = [&](int side) { return static_cast<int>(int64_t{side} * boxSide / longer); };
    return atLeastOnePixel(fitted(image.width) * factor, fitted(image.height) * factor);
}

TMTC makeScaledCopy(const CFlt4Core& core, SSize size) {
    CBlockVMTC scaled(atLeastOnePixel(size.width, size.height));
    if (!core.backup().resampleTo(scaled)) return {};
    TMTC copy(scaled.size());
    scaled.drawAllTo(copy);
    return copy;
}

TMTC filterScaledCopy(const CFlt4Core& core, const TMTC& copy, const TFilterParams& params) {
    return guardedPreview(core, copy, [&] {
        return filterCopy(core, copy, scaleLengths(params, core.layer().imageSize(), copy.size()), std::nullopt);
    });
}

TMTC filterCroppedCopy(const CFlt4Core& core, const SRect& area, const TFilterParams& params,
                       eCropSelection selection) {
    const TMTC copy = core.copyArea(area);
    const auto origin = selection == eCropSelection::Applied ? std::optional(area.topLeft()) : std::nullopt;
    // A crop has the layer's own scale, so the parameters go in unscaled.
    return guardedPreview(core, copy, [&] { return filterCopy(core, copy, params, origin); });
}

TMTC showOnCheckerboard(const TMTC& image, SSize size, SPoint at, SPoint scroll) {
    constexpr int kCellSide = 32;
    constexpr uint32_t kEvenCell = 0xFFD0D0D0;
    TMTC shown(size);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // Rounding down keeps the cells even across zero: position -1 falls in cell -1, where
            // plain division would give 0 and a cell of double width.
            const int64_t cell =
                floorDiv(int64_t{x} + scroll.x, kCellSide) + floorDiv(int64_t{y} + scroll.y, kCellSide);
            shown.setPixel(x, y, cell % 2 == 0 ? kEvenCell : kOpaqueWhite);
        }
    }
    image.combineRectTo(shown, at, image.getBounds(), 255, plotColorKeepAlpha);
    return shown;
}

TMTC renderCentrePicker(const CFlt4Core& core, float strength, SPoint pickedCenter) {
    constexpr uint32_t kRed = 0xFFFF0000;
    constexpr float kArm = 10;
    if (!core.isValid()) return {};
    const SSize layerSize = core.layer().imageSize();
    const TMTC standIn = makeLayerStandIn(layerSize);
    // Only the strength is scaled, since the centre is already a point of the picture being
    // blurred. For a layer whose longer side is 1270, strength 20 becomes 2.
    const SFltZoomBlurOld blur{static_cast<float>(strength / pickerScale(layerSize)), pickedCenter};
    TMTC picker = guardedPreview(core, standIn, [&] { return filterCopy(core, standIn, blur, std::nullopt); });

    const SPointF center = pointToFloat(pickedCenter);
    // The cross is drawn after the blur, so it stays sharp.
    drawLineAA(picker, kRed, true, {center.x - kArm, center.y}, {center.x + kArm, center.y});
    drawLineAA(picker, kRed, true, {center.x, center.y - kArm}, {center.x, center.y + kArm});
    return picker;
}

SPoint pickerToLayer(SSize layerSize, SPoint picked) {
    // Offsets are measured from the middle and cut toward it: at scale 10, a pick at 74 lies 100
    // layer pixels past the layer's middle.
    const auto fromMiddle = [&](double position) {
        return truncToInt((position - kPickerMiddle) * pickerScale(layerSize));
    };
    return SPoint{layerSize.width / 2, layerSize.height / 2} + SPoint{fromMiddle(picked.x), fromMiddle(picked.y)};
}

} // namespace pictarelle
