/*
 * Renders patterns into images, either as the plain tile or as placed, row by row.
 */
#include "ui/sets/tone/tone_pictures.h"

#include "engine/paint/tone/pattern.h"
#include "ui/platform/qt_bridge.h"

namespace pictarelle {

QImage toneThumbnail(const CPatObj& pattern, QSize size) {
    TMTC raster(fromQt(size));
    pattern.fill(raster, raster.getBounds());
    return opaqueImage(raster);
}

QImage tonePreview(const CPatObj& pattern, QSize size) {
    // A bitmap pattern is painted shifted left and up, which the preview turns round.
    const SPoint offset = pattern.placement().offset;
    // Taken off twice, once to cancel the pattern's own shift and once to shift the other way: an
    // offset of 3, 2 starts reading at -6, -4.
    const SPoint origin = pattern.kind() == ePatternKind::Bitmap ? SPoint{0, 0} - offset - offset : SPoint{0, 0};

    QImage preview(size, QImage::Format_Grayscale8);
    for (int y = 0; y < preview.height(); ++y) {
        const SPoint start = origin + SPoint{0, y};
        pattern.readRow(start.x, start.y, {preview.scanLine(y), static_cast<size_t>(preview.width())});
    }
    // The rows hold 255 for full ink, which has to come out black.
    preview.invertPixels();
    return preview;
}

} // namespace pictarelle
