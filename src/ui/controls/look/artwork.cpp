/*
 * Renders SVG resources into pixmaps and keeps them in Qt's pixmap cache. A CArt holds just a
 * name; its size, icon and drawing all come from pixmap(), which renders on a cache miss. The
 * tables turn an index into a CArt, and the tiled background and button faces are built from the
 * same pixmaps.
 */
#include "ui/controls/look/artwork.h"

#include "ui/controls/look/theme.h"

#include <QIcon>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <array>
#include <span>

namespace pictarelle {
namespace {

// The position is the index that builtinImage takes, so a new picture goes at the end.
constexpr std::array kInterfaceImages{
    art::kSizeByPressure, art::kOpacityByPressure, art::kEdge,         art::kCheckMark, art::kOversize,
    art::kProtected,      art::kLongBar,           art::kShortBar,     art::kBarMarker, art::kVisible,
    art::kHidden,         art::kPartlyVisible,     art::kUseGradation, art::kUseTone,   art::kKnife,
};

constexpr std::array kPenIcons{
    CArt("pens/pen"),      CArt("pens/watercolor"), CArt("pens/blur"),   CArt("pens/eraser"),  CArt("pens/blur"),
    CArt("pens/airbrush"), CArt("pens/rub"),        CArt("pens/darken"), CArt("pens/lighten"),
};

// Any index outside the table, negative ones included, gives nullopt.
std::optional<CArt> entry(std::span<const CArt> table, int index) {
    if (index < 0 || index >= std::ssize(table)) return std::nullopt;
    return table[index];
}

QPixmap transparentPixmap(QSize size, qreal scaling) {
    // Allocated in device pixels but painted in unscaled ones: 26 x 22 at a scaling of 2 holds 52
    // x 44. The fill is needed because a new pixmap's content is undefined.
    QPixmap pixmap(size * scaling);
    pixmap.setDevicePixelRatio(scaling);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QSize CArt::size() const {
    return pixmap(1).size();
}

QPixmap CArt::pixmap(qreal scaling) const {
    const QString path = QString(":/artwork/%1.svg").arg(m_name);
    // Without the scaling in the key, a pixmap made for one screen would be reused, blurred, on
    // another.
    const QString key = path + QString::number(scaling);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) return picture;

    QSvgRenderer renderer(path);
    picture = transparentPixmap(renderer.defaultSize(), scaling);
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(QPointF(), renderer.defaultSize()));
    // The painter must let go of the pixmap before the cache takes its copy.
    painter.end();
    QPixmapCache::insert(key, picture);
    return picture;
}

QIcon CArt::icon() const {
    QIcon icon;
    for (const qreal scaling : {1, 2, 3}) icon.addPixmap(pixmap(scaling));
    return icon;
}

void CArt::draw(QPainter& painter, QPoint at, int coverage) const {
    const qreal opacity = painter.opacity();
    // Multiplies into the painter's own opacity: 0.5 with a coverage of 96 gives about 0.19.
    painter.setOpacity(opacity * coverage / 255);
    painter.drawPixmap(at, pixmap(painter.device()->devicePixelRatio()));
    painter.setOpacity(opacity);
}

std::optional<CArt> builtinImage(int index) {
    return entry(kInterfaceImages, index);
}

std::optional<CArt> builtinBarImage(int index) {
    return entry(kPenIcons, index);
}

void tileBackground(QPainter& painter) {
    painter.drawTiledPixmap(painter.window(), art::kTile.pixmap(painter.device()->devicePixelRatio()));
}

QPixmap toolButtonPixmap(CArt picture, bool pressed, qreal scaling) {
    QPixmap button = transparentPixmap(picture.size(), scaling);
    QPainter painter(&button);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pressed ? theme::kAccent : theme::kFace);
    painter.setBrush(pressed ? theme::kPressed : theme::kFace);
    // Moved in by half a pixel, the one-pixel outline covers whole pixels instead of straddling
    // two.
    painter.drawRoundedRect(QRectF(QPointF(), picture.size()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    picture.draw(painter, {});
    return button;
}

} // namespace pictarelle
