/*
 * Paints a reduced copy of the active picture, kept in m_image between paints, and the view's
 * outline over it. Change notices mark the pixels as stale, ask for a repaint or drop the copy,
 * and the next paint renders a new one if its size does not fit. Mouse drags run the other way,
 * from a point in the reduced image to a canvas point on which the drawing window is centred.
 */
#include "ui/tools/navigator_window.h"

#include "engine/document/paper.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "ui/canvas/draw_window.h"
#include "ui/controls/frame.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/platform/qt_bridge.h"

#include <QMouseEvent>
#include <QPainter>

namespace pictarelle {

TPreviewWindow::TPreviewWindow(IFrame& frame)
    : TToolWindow(eToolWindow::Navigator, frame.mainWidget(),
                  frame.workspace().profile().place(eToolWindow::Navigator)),
      m_frame(frame) {
    constexpr QSize kSmallest{60, 40};
    setCaption("预览");
    setSizeable(true);
    setMinimumSize(kSmallest);

    using enum eChange;
    m_subscription = frame.workspace().changes().subscribe({ActiveDocument, Canvas, Pixels, View},
                                                           [this](const SChange& change) { follow(change); });
    // Pixel changes wait in m_pixelsChanged for this signal; when none are pending it costs no
    // rendering.
    connect(&frame.notifier(), &CFrameSignals::refreshDue, this, [this] {
        if (m_pixelsChanged) requestRefit();
    });
}

void TPreviewWindow::placeDefault() {
    constexpr QSize kClientSize{200, 120};
    constexpr int kMargin = 3;
    setClientSize(kClientSize);
    // topRight() is the last pixel inside, hence the 1. With that pixel at x 999 and a frame 210
    // wide, the left edge is 787 and three pixels stay free.
    moveFrame(mainClientRect().topRight() + QPoint(1 - frameSize().width() - kMargin, kMargin));
}

void TPreviewWindow::follow(const SChange& change) {
    if (change.what != eChange::ActiveDocument && change.document != m_frame.activeDocument()) return;
    // A view change moves just the outline, so the image is kept; a new document or canvas drops
    // it.
    if (change.what == eChange::Pixels)
        m_pixelsChanged = true;
    else if (change.what == eChange::View)
        update();
    else
        requestRefit();
}

void TPreviewWindow::requestRefit() {
    // A null image has no size that could match the fitted one, which forces fitToClient() to
    // render.
    m_image = {};
    update();
}

QRect TPreviewWindow::imageRect() const {
    const TPaper* paper = m_frame.activePaper();
    if (!paper) return {};
    // A 4000 by 10 picture in a 200 by 120 window would scale to height 0; the minimum of 1 also
    // keeps the divisions by this size valid.
    const QSize fitted = toQt(paper->canvasSize()).scaled(size(), Qt::KeepAspectRatio).expandedTo({1, 1});
    return {QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted};
}

void TPreviewWindow::fitToClient(TPaper& paper) {
    // Counted in device pixels: at a ratio of 2, a 200 by 100 area needs 400 by 200. Comparing
    // sizes also catches a resized window.
    const QSize pixels = imageRect().size() * devicePixelRatio();
    if (m_image.size() == pixels) return;
    m_image = opaqueImage(paper.renderNavigatorImage(fromQt(pixels)));
    m_pixelsChanged = false;
}

// The view's corners, clockwise from its top-left one.
QPolygonF TPreviewWindow::viewOutline(const TPaper& paper) const {
    const QRectF shown = imageRect();
    const QRectF view({}, toQt(paper.view().viewSize()));
    const SSize canvas = paper.canvasSize();
    QPolygonF outline;
    // The order matters to drawViewQuad(), whose dot lies between the first two points.
    for (const QPointF corner : {view.topLeft(), view.topRight(), view.bottomRight(), view.bottomLeft()}) {
        const SPointF point = paper.view().windowToCanvasF(pointToFloat(fromQt(corner.toPoint())));
        outline << shown.topLeft() +
                       QPointF(point.x * shown.width() / canvas.width, point.y * shown.height() / canvas.height);
    }
    return outline;
}

void TPreviewWindow::drawViewRect(QPainter& painter, const QPolygonF& outline) const {
    // Cut to the image, so that a view reaching past the picture still shows its frame along the
    // edge.
    frameRect(painter, outline.boundingRect().toAlignedRect() & imageRect(), Qt::red);
}

// A dot marks the view's upper edge.
void TPreviewWindow::drawViewQuad(QPainter& painter, const QPolygonF& outline) {
    constexpr qreal kDotRadius = 2;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::red);
    painter.drawPolygon(outline);
    drawDisc(painter, (outline[0] + outline[1]) / 2, kDotRadius, Qt::red);
}

void TPreviewWindow::paintEvent(QPaintEvent*) {
    TPaper* paper = m_frame.activePaper();
    if (!paper) return;
    fitToClient(*paper);

    QPainter painter(this);
    frameRect(painter, imageRect().adjusted(-1, -1, 1, 1), theme::kShadow);
    // Set after the shadow frame, which lies one pixel outside the image and would be clipped
    // away.
    painter.setClipRect(imageRect());
    painter.drawImage(imageRect(), m_image);
    if (paper->view().isRotated())
        drawViewQuad(painter, viewOutline(*paper));
    else
        drawViewRect(painter, viewOutline(*paper));
}

void TPreviewWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_frame.activeChild()) m_dragPoint = event->pos();
}

void TPreviewWindow::mouseMoveEvent(QMouseEvent* event) {
    TDrawWindow* window = m_frame.activeChild();
    // A press alone does not move the view; the first real movement centres it on the pointer.
    if (!window || !m_dragPoint || m_dragPoint == event->pos()) return;
    m_dragPoint = event->pos();

    const QRect shown = imageRect();
    const SPointF inImage = pointToFloat(fromQt(event->pos() - shown.topLeft()));
    const SSize canvas = window->paper().canvasSize();
    window->suspendSmoothView();
    window->centreOn({inImage.x * canvas.width / shown.width(), inImage.y * canvas.height / shown.height()});
}

void TPreviewWindow::mouseReleaseEvent(QMouseEvent*) {
    TDrawWindow* window = m_frame.activeChild();
    // The drag ends even if the window has gone meanwhile, and a release without a drag restores
    // nothing.
    if (std::exchange(m_dragPoint, std::nullopt) && window) window->restoreSmoothView();
}

} // namespace pictarelle
