/*
 * Shows a page fitted into a square, with the picture's copies on it, and lets the mouse shift
 * them. The layout is kept in printer pixels throughout. pageToPreview() converts it for painting,
 * and its inverse converts the pointer, so printLayout() can be printed as it stands.
 */
#include "ui/dialogs/devices/page_preview.h"

#include "engine/core/drawing/scaling.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/platform/qt_bridge.h"

#include <QMouseEvent>
#include <QPainter>

namespace pictarelle {
namespace {

constexpr int kSide = 160;

QImage scalePicture(const TMTC& picture) {
    constexpr QSize kLargest{2 * kSide, 2 * kSide};
    const QSize size = toQt(picture.size());
    // Never enlarges, and keeps at least one pixel each way: 4000 x 10 would scale to 320 x 0 and
    // becomes 320 x 1.
    TMTC scaled(fromQt(size.scaled(kLargest, Qt::KeepAspectRatio).boundedTo(size).expandedTo({1, 1})));
    supersampleTo(picture, scaled);
    return opaqueImage(scaled);
}

} // namespace

// Only a reduced image is kept, so the caller may pass a temporary picture.
CPagePreview::CPagePreview(const TMTC& picture) : m_picture(scalePicture(picture)) {
    setObjectName("pboxPreview");
    setFixedSize(kSide, kSide);
    setCursor(Qt::OpenHandCursor);
}

void CPagePreview::setPage(QSize pageSize, QSize copySize, int loopX, int loopY) {
    m_pageSize = pageSize;
    m_layout = {{m_layout.firstCopy.topLeft(), copySize}, loopX, loopY};
    update();
}

// Needs the sizes from setPage(). Two copies of 700 on a page 2000 wide start at 300; a block 2400
// wide starts at -200 and overhangs both sides equally.
void CPagePreview::centrePicture() {
    QRect& first = m_layout.firstCopy;
    first.moveTo((m_pageSize.width() - first.width() * m_layout.loopX) / 2,
                 (m_pageSize.height() - first.height() * m_layout.loopY) / 2);
    update();
}

// The longer side fills the square: a page of 2000 x 3000 is drawn about 107 x 160, with margins
// of about 27 left and right.
QTransform CPagePreview::pageToPreview() const {
    const qreal scale = static_cast<qreal>(kSide) / std::max(m_pageSize.width(), m_pageSize.height());
    const QSizeF margin = (QSizeF(size()) - QSizeF(m_pageSize) * scale) / 2;
    return QTransform::fromTranslate(margin.width(), margin.height()).scale(scale, scale);
}

void CPagePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QTransform toPreview = pageToPreview();
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const QRect& copy : m_layout.copiesIn(toPreview.inverted().mapRect(rect())))
        painter.drawImage(toPreview.mapRect(QRectF(copy)), m_picture);

    const QRect page = toPreview.mapRect(QRect({}, m_pageSize));
    // Copies may reach past the page, so the shade is painted over them, and the page's outline
    // after it.
    for (const QRect& outside : QRegion(rect()).subtracted(page))
        painter.fillRect(outside, withCoverage(Qt::black, 127));
    frameRect(painter, page, theme::kInk);
}

void CPagePreview::mousePressEvent(QMouseEvent* event) {
    // Keeps the picture from jumping to the pointer. With the corner at (300, 400), a press at
    // (500, 600) on the page gives (-200, -200), and moving to (520, 600) puts the corner at (320,
    // 400).
    m_grip = m_layout.firstCopy.topLeft() - pageToPreview().inverted().map(event->pos());
}

void CPagePreview::mouseMoveEvent(QMouseEvent* event) {
    m_layout.firstCopy.moveTopLeft(pageToPreview().inverted().map(event->pos()) + m_grip);
    update();
}

} // namespace pictarelle
