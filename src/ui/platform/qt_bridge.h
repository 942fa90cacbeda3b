// Between the engine's texts, geometry, colours and rasters and Qt's.
#pragma once

#include "engine/core/raster.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <string_view>

class QPainter;

namespace pictarelle {

inline QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), std::ssize(utf8));
}

constexpr QPoint toQt(SPoint point) {
    return {point.x, point.y};
}
constexpr QSize toQt(SSize size) {
    return {size.width, size.height};
}
constexpr QRect toQt(const SRect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}
constexpr QRect toQt(const SEdges& edges) {
    return toQt(edgesToRect(edges));
}

constexpr SPoint fromQt(QPoint point) {
    return {point.x(), point.y()};
}
constexpr SSize fromQt(QSize size) {
    return {size.width(), size.height()};
}
constexpr SRect fromQt(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// The pixel's alpha is left out, and the result's is 0.
constexpr QColor toQColor(uint32_t pixel) {
    return {redOf(pixel), greenOf(pixel), blueOf(pixel)};
}
inline uint32_t toPixel(const QColor& color) {
    return color.rgb() & kRgbMask;
}

// The raster's own pixels, with their alpha, for as long as the raster keeps them.
QImage wrapWithAlpha(const TMTC& raster);
// A copy of part of the raster, opaque whatever its alpha.
QImage opaqueImage(const TMTC& raster, const QRect& area);
inline QImage opaqueImage(const TMTC& raster) {
    return opaqueImage(raster, toQt(raster.getBounds()));
}
// Not valid when the image is null or there is no memory.
TMTC toRaster(const QImage& image);

// Draws the raster, or that area of it, with its alpha ignored.
void drawRaster(QPainter& painter, QPoint at, const TMTC& raster);
void drawRaster(QPainter& painter, QPoint at, const TMTC& raster, const QRect& area);

} // namespace pictarelle
