/*
 * Keeps one pixmap for an item index, painted through the callback on first use and copied to the
 * screen after that, and paints the chequers that show through transparent pixels.
 */
#include "ui/sets/thumbnail_cache.h"

#include <QPainter>

namespace pictarelle {

void CThumbnailCache::draw(QPainter& painter, const QRect& rect, int index) {
    // More than any view shows at once, so that scrolling through a very large set cannot fill the memory.
    constexpr int kMostPictures = 16384;
    if (m_pictures.size() > kMostPictures) m_pictures.clear();

    const qreal scaling = painter.device()->devicePixelRatio();
    QPixmap& picture = m_pictures[index];
    // A new entry is a null pixmap, so this one test covers a first draw as well as a change of
    // cell size or screen scaling. At a ratio of 2, a 40 by 30 cell gets 80 by 60 pixels.
    if (picture.size() != rect.size() * scaling) {
        picture = QPixmap(rect.size() * scaling);
        picture.setDevicePixelRatio(scaling);
        picture.fill(Qt::transparent);
        QPainter itemPainter(&picture);
        m_drawItem(itemPainter, QRect(QPoint(), rect.size()), index);
    }
    painter.drawPixmap(rect.topLeft(), picture);
}

void CThumbnailCache::forget(int index) {
    if (index < 0)
        m_pictures.clear();
    else
        m_pictures.remove(index);
}

void drawChequers(QPainter& painter, const QRect& rect, QPoint origin) {
    constexpr int kSquare = 6;
    constexpr QRgb kDark = 0xFFC8C8C8, kLight = 0xFFE0E0E0;
    QImage tile(2 * kSquare, 2 * kSquare, QImage::Format_RGB32);
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x) tile.setPixel(x, y, x / kSquare == y / kSquare ? kDark : kLight);

    QBrush chequers(tile);
    // Ties the pattern to the origin and not to the rectangle.
    chequers.setTransform(QTransform::fromTranslate(origin.x(), origin.y()));
    painter.fillRect(rect, chequers);
}

} // namespace pictarelle
