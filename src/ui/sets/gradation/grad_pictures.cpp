/*
 * Paints gradations into rasters and hands them back as images. The strip draws the bare stops,
 * while the thumbnail and the preview share drawInForm, which turns the form into a start and an
 * end point and then fills the whole raster between and around them. Those two differ in their
 * centre and in their limit on repeats.
 */
#include "ui/sets/gradation/grad_pictures.h"

#include "engine/core/fixed.h"
#include "engine/paint/gradation/gradation.h"
#include "ui/platform/qt_bridge.h"

namespace pictarelle {
namespace {

// An angular gradation fits its repeats into the full turn by itself.
SGradPoints pointsWithin(const SGradRepeat& form, int width, SPoint center, int mostRepeats) {
    const int repeats = form.repeatType == eGradRepeatType::Onward ? std::min(form.count, mostRepeats) : mostRepeats;
    // One repeat gets an equal share of the reach: a radial form centred at x = 30 with five
    // onward repeats has a radius of 6 pixels.
    const auto oneRepeatOf = [repeats](int pixels) { return fixRatio(intToFix(pixels), intToFix(repeats)); };
    const SPoint middle{intToFix(center.x), intToFix(center.y)};
    switch (form.shape) {
    case eGradShape::Angular: return {middle, {intToFix(width - 1), middle.y}};
    case eGradShape::Radial: return {middle, {middle.x + oneRepeatOf(center.x), middle.y}};
    default: return {{0, 0}, {oneRepeatOf(width - 1), 0}};
    }
}

QImage drawInForm(const CGradObj& gradation, QSize size, SPoint center, int mostRepeats) {
    const SGradPoints points = pointsWithin(gradation.repeat(), size.width(), center, mostRepeats);
    CGradation spread(gradation.stops(), points.start, points.end);
    TMTC raster(fromQt(size));
    if (!spread.setMode(gradation.repeat()) || !spread.fillRect(raster, raster.getBounds())) return {};
    // QImage::copy() is deep, so the picture outlives the local raster.
    return wrapWithAlpha(raster).copy();
}

} // namespace

QImage gradationStrip(const CColorSlotGroup& stops, QSize size) {
    TMTC raster(fromQt(size));
    stops.drawPreview(raster, raster.getBounds());
    return wrapWithAlpha(raster).copy();
}

QImage gradationThumbnail(const CGradObj& gradation, QSize size) {
    constexpr int kMostRepeats = 10;
    // Both coordinates come from the width, so this is the middle of a square picture.
    const int middle = (size.width() - 1) / 2;
    return drawInForm(gradation, size, {middle, middle}, kMostRepeats);
}

QImage gradationPreview(const CGradObj& gradation, QSize size) {
    constexpr int kMostRepeats = 30;
    return drawInForm(gradation, size, {(size.width() - 1) / 2, (size.height() - 1) / 2}, kMostRepeats);
}

} // namespace pictarelle
