/*
 * Converts between the engine's rasters and Qt's images, and paints rasters through a painter.
 * Drawing goes by way of an opaque copy of just the part wanted. Only wrapWithAlpha lends out the
 * raster's memory instead of copying it.
 */
#include "ui/platform/qt_bridge.h"

#include <QPainter>

namespace pictarelle {

QImage wrapWithAlpha(const TMTC& raster) {
    const auto* bytes = reinterpret_cast<const uchar*>(raster.pixels().data());
    // Built from const bytes, the image copies the pixels before any write to it and so leaves the
    // raster unchanged.
    return {bytes, raster.width(), raster.height(), QImage::Format_ARGB32};
}

// Qt copies the top byte of an opaque image to the screen as it stands, so it has to be 255.
QImage opaqueImage(const TMTC& raster, const QRect& area) {
    const QRect inside = area & toQt(raster.getBounds());
    QImage image(inside.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        std::ranges::transform(raster.row(inside.top() + y).subspan(inside.left(), inside.width()),
                               reinterpret_cast<uint32_t*>(image.scanLine(y)),
                               [](uint32_t pixel) { return pixel | kAlphaMask; });
    return image;
}

TMTC toRaster(const QImage& image) {
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    TMTC raster(fromQt(source.size()));
    if (!raster.isValid()) return raster;
    for (int y = 0; y < source.height(); ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(source.scanLine(y)), source.width(), raster.row(y).begin());
    return raster;
}

void drawRaster(QPainter& painter, QPoint at, const TMTC& raster) {
    drawRaster(painter, at, raster, toQt(raster.getBounds()));
}

void drawRaster(QPainter& painter, QPoint at, const TMTC& raster, const QRect& area) {
    const QRect inside = area & toQt(raster.getBounds());
    // What clipping cuts off at the left or top shifts the target: an area from x = -5 drawn at 10
    // puts column 0 at 15.
    painter.drawImage(at + inside.topLeft() - area.topLeft(), opaqueImage(raster, inside));
}

} // namespace pictarelle
