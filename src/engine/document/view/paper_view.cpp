#include "engine/document/view/paper_view.h"

#include "engine/core/fixed.h"
#include "engine/document/view/view_render.h"

#include <cmath>
#include <numbers>

namespace pictarelle {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr float kRightAngle = 90;

SPointF toPointF(double x, double y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

} // namespace

void CPaperView::moveViewCenter(SPointF vector) {
    const SPointF turned = rotateVector(vector);
    m_placing.center = {m_placing.center.x - turned.x, m_placing.center.y - turned.y};
}

SPoint CPaperView::getViewCenter() const {
    if (isRotated()) return {roundToInt(viewOrigin().x), roundToInt(viewOrigin().y)};
    const double scale = getZoomScale();
    const auto along = [scale](double middle, int offset, int scroll) {
        return roundToInt(middle / scale + (offset <= 0 ? scroll : -offset / scale));
    };
    const SPointF middle = windowMiddle();
    return {along(middle.x, viewOffset().x, scrollPos().x), along(middle.y, viewOffset().y, scrollPos().y)};
}

void CPaperView::setViewAngle(float radians) {
    m_placing.angle = radians;
    m_placing.sin = static_cast<float>(std::sin(double{radians}));
    m_placing.cos = static_cast<float>(std::cos(double{radians}));
    m_angleDeg = static_cast<float>(radians / kRadiansPerDegree);
}

void CPaperView::setViewAngleDeg(float degrees) {
    float turn = std::isfinite(degrees) ? std::fmod(degrees, kFullTurn) : 0;
    if (turn > 0) turn -= kFullTurn;
    if (turn == 0 || turn == -kFullTurn) turn = 0;
    setViewAngle(static_cast<float>(turn * kRadiansPerDegree));
    m_angleDeg = turn;
    if (std::fmod(turn, kRightAngle) == 0) {
        m_placing.sin = std::round(m_placing.sin);
        m_placing.cos = std::round(m_placing.cos);
    }
}

SPointF CPaperView::rotateVector(SPointF vector) const {
    const double sin = viewSin();
    const double cos = viewCos();
    return toPointF(cos * vector.x - sin * vector.y, sin * vector.x + cos * vector.y);
}

bool CPaperView::zoomIn() {
    if (!canZoomIn()) return false;
    setZoomLevel(zoomLevel() + 1);
    return true;
}

bool CPaperView::zoomOut() {
    if (!canZoomOut()) return false;
    setZoomLevel(zoomLevel() - 1);
    return true;
}

bool CPaperView::isDirectView() const {
    const float scale = getZoomScale();
    return zoomLevel() >= 0 && (!smoothView() || scale == std::floor(scale));
}

SPointF CPaperView::windowMiddle() const {
    return pointToFloat({viewSize().width / 2, viewSize().height / 2});
}

SPointF CPaperView::windowToCanvasF(SPointF point) const {
    const double scale = getZoomScale();
    const double x = point.x;
    const double y = point.y;
    if (!isRotated())
        return toPointF((x - viewOffset().x) / scale + scrollPos().x, (y - viewOffset().y) / scale + scrollPos().y);
    const double dx = (x - windowMiddle().x) / scale;
    const double dy = (y - windowMiddle().y) / scale;
    return toPointF(viewOrigin().x + viewCos() * dx - viewSin() * dy, viewOrigin().y + viewSin() * dx + viewCos() * dy);
}

SPointF CPaperView::canvasToWindowF(SPointF point) const {
    const double scale = getZoomScale();
    const double x = point.x;
    const double y = point.y;
    if (!isRotated())
        return toPointF(scale * (x - scrollPos().x) + viewOffset().x, scale * (y - scrollPos().y) + viewOffset().y);
    const double dx = x - viewOrigin().x;
    const double dy = y - viewOrigin().y;
    return toPointF(scale * (viewCos() * dx + viewSin() * dy) + windowMiddle().x,
                    scale * (viewCos() * dy - viewSin() * dx) + windowMiddle().y);
}

SPoint CPaperView::canvasToWindow(SPoint point) const {
    constexpr double kNudge = 0.01;
    const SPointF exact = canvasToWindowF(pointToFloat(point));
    return {roundToInt(exact.x + kNudge), roundToInt(exact.y + kNudge)};
}

SRect CPaperView::windowAreaOf(const SRect& canvasRect) const {
    if (canvasRect.isEmpty()) return {};
    const SEdges canvas = rectToEdges(canvasRect);
    const SPoint first = canvasToWindow(canvas.topLeft());
    SEdges window{first.x, first.y, first.x, first.y};
    for (SPoint corner :
         {SPoint{canvas.right, canvas.top}, {canvas.left, canvas.bottom}, {canvas.right, canvas.bottom}})
        edgesAddPoint(window, canvasToWindow(corner));
    // Half a pixel for the rounding of the corners, and up to one for the square that a smoothed pixel averages.
    constexpr int kMargin = 2;
    inflateEdges(window, kMargin);
    return clipEdgesToSize(window, viewSize()) ? edgesToRect(window) : SRect{};
}

void CPaperView::markStale(const SRect& windowArea) {
    dirtyRectsAdd(m_stale, rectToEdges(windowArea));
}

const TMTC& CPaperView::render(const TMTC& composite, eBackdrop backdrop) {
    if (m_imagePlacing != m_placing || m_imageBackdrop != backdrop || !m_image.isValid()) {
        m_image.resize(viewSize());
        m_imagePlacing = m_placing;
        m_imageBackdrop = backdrop;
        m_stale = dirtyRectsInit(m_image.size());
        markStale(m_image.getBounds());
    }
    for (const SEdges& area : m_stale.list()) renderView(m_image, edgesToRect(area), composite, *this, backdrop);
    m_stale = dirtyRectsInit(m_image.size());
    return m_image;
}

} // namespace pictarelle
