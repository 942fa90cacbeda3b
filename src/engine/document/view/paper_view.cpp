#include "engine/document/view/paper_view.h"

#include "engine/core/fixed.h"
#include "engine/core/parallel.h"
#include "engine/document/view/view_render.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace pictarelle {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr float kRightAngle = 90;
// A rotated view moved this far from where it was placed is placed afresh. Its 16.16 steps put the picture a little
// off where the conversions, which overlays and the pointer use, put it; this keeps that below a tenth of a pixel.
constexpr int kFarthestShift = 2048;

SPointF toPointF(double x, double y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

} // namespace

void CPaperView::setViewSize(SSize size) {
    if (size == m_placing.size) return;
    m_placing.size = size;
    placeAfresh();
}

void CPaperView::setViewOrigin(SPointF center) {
    m_placing.center = center;
    placeAfresh();
}

void CPaperView::moveViewCenter(SPointF vector) {
    const SPointF turned = rotateVector(vector);
    m_placing.center = {m_placing.center.x - turned.x, m_placing.center.y - turned.y};
    placeAfresh();
}

void CPaperView::moveViewBy(SPoint windowVector) {
    m_placing.shift = m_placing.shift - windowVector;
    // The middle is worked out from the anchor each time, so that the roundings of many small moves do not add up.
    const float scale = getZoomScale();
    const SPointF turned = rotateVector({m_placing.shift.x / scale, m_placing.shift.y / scale});
    m_placing.center = {m_placing.anchor.x + turned.x, m_placing.anchor.y + turned.y};
    if (!isRotated() || std::max(std::abs(m_placing.shift.x), std::abs(m_placing.shift.y)) > kFarthestShift)
        placeAfresh();
}

void CPaperView::placeAfresh() {
    m_placing.anchor = m_placing.center;
    m_placing.shift = {};
}

void CPaperView::setZoomLevel(int level) {
    level = clampInt(level, kMinZoomLevel, kMaxZoomLevel);
    if (level == m_placing.zoomLevel) return;
    m_placing.zoomLevel = level;
    placeAfresh();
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
    if (radians != m_placing.angle) placeAfresh();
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
    // Marks come with every move of a stroke; there is seldom anything aside to let go of.
    if (m_aside.image.isValid() || m_aside.samples.isValid()) m_aside = SAside();
}

void CPaperView::swapSmoothing() {
    const bool takeUp = m_aside.image.isValid() && m_aside.placing.smooth == m_placing.smooth;
    std::swap(m_samples, m_aside.samples);
    std::swap(m_image, m_aside.image);
    std::swap(m_imagePlacing, m_aside.placing);
    std::swap(m_imageBackdrop, m_aside.backdrop);
    std::swap(m_imageChecker, m_aside.checker);
    if (!takeUp) {
        m_samples = TMTC();
        m_image = TMTC();
    }
    // Areas still waiting would have to wait in the drawing set aside too.
    if (!m_stale.isEmpty()) m_aside = SAside();
}

std::optional<SPoint> CPaperView::imageMove() const {
    const SPlacing& was = m_imagePlacing;
    const SPlacing& now = m_placing;
    if (was.size != now.size || was.smooth != now.smooth || was.zoomLevel != now.zoomLevel || was.angle != now.angle ||
        was.sin != now.sin || was.cos != now.cos)
        return std::nullopt;
    if (isRotated()) {
        if (was.anchor != now.anchor) return std::nullopt;
        return now.shift - was.shift;
    }
    // An upright view moves by whole pixels only where its columns and rows begin where some of the image's did, all
    // by the same step; a scroll position in whole canvas pixels often makes them fall a little apart.
    const double scale = getZoomScale();
    const auto along = [scale](int length, int wasOffset, int wasScroll, int offset, int scroll) -> std::optional<int> {
        const std::vector<int> before = canvasEdges(0, length, wasOffset, wasScroll, scale);
        const std::vector<int> after = canvasEdges(0, length, offset, scroll, scale);
        // The edges rise at every step, by at least the side of a pixel at the highest zoom.
        const bool forward = after.front() >= before.front();
        const std::vector<int>& searched = forward ? before : after;
        const auto found = std::ranges::lower_bound(searched, forward ? after.front() : before.front());
        if (found == searched.end() || *found != (forward ? after.front() : before.front())) return std::nullopt;
        const int step = static_cast<int>(found - searched.begin());
        const int move = forward ? step : -step;
        for (int i = std::max(0, -move); i <= length && i + move <= length; ++i)
            if (after[i] != before[i + move]) return std::nullopt;
        return move;
    };
    const std::optional<int> x = along(now.size.width, was.offset.x, was.scroll.x, now.offset.x, now.scroll.x);
    const std::optional<int> y = along(now.size.height, was.offset.y, was.scroll.y, now.offset.y, now.scroll.y);
    if (!x || !y) return std::nullopt;
    return SPoint{*x, *y};
}

std::array<SRect, 2> CPaperView::moveImage(SPoint vector) {
    const SSize size = m_image.size();
    const SRect kept{std::max(0, -vector.x), std::max(0, -vector.y), size.width - std::abs(vector.x),
                     size.height - std::abs(vector.y)};
    // What was waiting to be drawn waits where it was and where it has gone: it may have been marked either side of
    // the move.
    const SDirtyRects waiting = m_stale;
    m_stale = dirtyRectsInit(size);
    for (SEdges area : waiting.list()) {
        dirtyRectsAdd(m_stale, area);
        offsetEdges(area, -vector.x, -vector.y);
        dirtyRectsAdd(m_stale, area);
    }
    const SRect all = m_image.getBounds();
    if (kept.isEmpty()) return {all, SRect{}};

    // Rows are taken from below while they move up, and from above while they move down, each before it is written.
    for (TMTC* image : {&m_samples, &m_image}) {
        const auto moveRow = [&](int y) {
            std::memmove(image->pixelAddress(kept.left, y), image->pixelAddress(kept.left + vector.x, y + vector.y),
                         sizeof(uint32_t) * kept.width);
        };
        if (vector.y > 0)
            for (int y = kept.top; y < kept.bottom(); ++y) moveRow(y);
        else
            for (int y = kept.bottom() - 1; y >= kept.top; --y) moveRow(y);
    }
    return {SRect{0, kept.top > 0 ? 0 : kept.bottom(), all.width, all.height - kept.height},
            SRect{kept.left > 0 ? 0 : kept.right(), kept.top, all.width - kept.width, kept.height}};
}

void CPaperView::showSamples(const SRect& area, eBackdrop backdrop) {
    SRect rect = area;
    if (!m_image.clipRect(rect)) return;
    const SPoint origin = checkerOrigin(*this);
    forEachBand(rectToEdges(rect), {.rowCost = rect.width}, [&](const SEdges& band) {
        const SRect rows = edgesToRect(band);
        m_image.copyRectFrom(m_samples, rows.topLeft(), rows);
        flattenForDisplay(m_image, rows, backdrop, origin);
    });
}

const TMTC& CPaperView::render(const TMTC& composite, eBackdrop backdrop) {
    const bool swapped = m_image.isValid() && m_imagePlacing.smooth != m_placing.smooth;
    if (swapped) swapSmoothing();
    const bool kept = m_imageBackdrop == backdrop && m_image.isValid() && m_samples.isValid();
    const bool same = kept && m_imagePlacing == m_placing;
    const std::optional<SPoint> move = kept && !same ? imageMove() : std::nullopt;
    bool showAll = false;
    // Apart from the waiting areas, which would merge with them into one that covers the window.
    std::array<SRect, 2> exposed{};
    if (move) {
        exposed = moveImage(*move);
        // The checkerboard stays with the window while the picture moves over it, unless it follows the picture.
        showAll = backdrop == eBackdrop::Checkerboard && m_imageChecker - checkerOrigin(*this) != *move;
    } else if (!same) {
        if (!m_samples.resize(viewSize()) || !m_image.resize(viewSize())) {
            m_image = TMTC();
            return m_image;
        }
        m_stale = dirtyRectsInit(m_image.size());
        dirtyRectsAdd(m_stale, rectToEdges(m_image.getBounds()));
    }
    m_imagePlacing = m_placing;
    m_imageBackdrop = backdrop;
    m_imageChecker = checkerOrigin(*this);

    std::vector<SRect> areas(exposed.begin(), exposed.end());
    for (const SEdges& area : m_stale.list()) areas.push_back(edgesToRect(area));
    std::erase_if(areas, [](const SRect& area) { return area.isEmpty(); });
    for (const SRect& area : areas) renderView(m_samples, area, composite, *this);
    if (showAll) areas = {m_image.getBounds()};
    for (const SRect& area : areas) showSamples(area, backdrop);

    if (m_changed.canvas != m_image.size()) m_changed = dirtyRectsInit(m_image.size());
    for (const SRect& area : swapped || !same ? std::vector{m_image.getBounds()} : areas)
        dirtyRectsAdd(m_changed, rectToEdges(area));
    m_stale = dirtyRectsInit(m_image.size());
    return m_image;
}

SDirtyRects CPaperView::takeChanged() {
    return std::exchange(m_changed, dirtyRectsInit(m_image.size()));
}

} // namespace pictarelle
