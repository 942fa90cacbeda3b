/*
 * Places the picture in the window: by scroll position while the view is upright, by the canvas
 * point in its middle while it is rotated. Scroll bars, resizing and the public calls change
 * m_scroll or the CPaperView and then run relayoutView(), which sizes the surface, applies the
 * scroll, repaints and posts the change. m_scroll counts zoomed pixels with the margin included,
 * so a value of m_scrollMargin puts the picture's edge on the view's edge.
 */
#include "ui/canvas/view/canvas_view.h"

#include "engine/core/fixed.h"
#include "engine/document/paper.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "ui/canvas/view/canvas_surface.h"
#include "ui/canvas/view/view_points.h"
#include "ui/platform/qt_bridge.h"

#include <QScrollBar>
#include <QSizeGrip>

#include <cmath>

namespace pictarelle {
namespace {

constexpr int kBarThickness = 16;
constexpr int kPictureInset = 32;
constexpr int kPixelsPerScrollStep = 10;

// The window shows and hides every size grip in it as it pleases, so the grip has a holder that is left alone.
QWidget* makeCorner(QWidget* parent) {
    auto* corner = new QWidget(parent);
    corner->resize(kBarThickness, kBarThickness);
    (new QSizeGrip(corner))->setGeometry(corner->rect());
    return corner;
}

} // namespace

// The margin is half the screen's width on both axes: 960 pixels for a screen 1920 wide.
CCanvasView::CCanvasView(CDocument& document)
    : m_document(document), m_scrollMargin(document.workspace().profile().system.screenSize.width / 2),
      m_smoothViewPref(document.workspace().profile().useZoomAntialias),
      m_surface(new CCanvasSurface(document.paper(), this)), m_horizontalBar(makeScrollBar(Qt::Horizontal, &SPoint::x)),
      m_verticalBar(makeScrollBar(Qt::Vertical, &SPoint::y)), m_corner(makeCorner(this)) {
    // A click on a scroll bar leaves the keyboard with the picture.
    setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(m_surface);
    setMinimumSize(4 * kBarThickness, 4 * kBarThickness);
    // This may repaint the surface, so it has to come after the surface is made.
    restoreSmoothView();
}

// `axis` picks the coordinate of m_scroll that the bar drives, so one handler serves both bars.
QScrollBar* CCanvasView::makeScrollBar(Qt::Orientation orientation, int SPoint::*axis) {
    auto* bar = new QScrollBar(orientation, this);
    connect(bar, &QScrollBar::sliderPressed, this, &CCanvasView::suspendSmoothView);
    connect(bar, &QScrollBar::sliderReleased, this, &CCanvasView::restoreSmoothView);
    connect(bar, &QScrollBar::actionTriggered, this, [this, bar](int action) { scalePageStep(*bar, action); });
    connect(bar, &QScrollBar::valueChanged, this, [this, axis](int position) {
        m_scroll.*axis = position;
        relayoutView();
    });
    return bar;
}

// The bar's page is the length of its thumb. A click beside the thumb goes less far the larger the picture is shown.
void CCanvasView::scalePageStep(QScrollBar& bar, int action) const {
    // With a page of 816 at zoom 2 the step is (816 - 16) / 2 = 400. The signal comes before the
    // bar's value changes, so value() is still the old position and the slider position set here
    // replaces Qt's own page step.
    const int step = truncToInt((bar.pageStep() - kBarThickness) / double{placing().getZoomScale()});
    if (action == QScrollBar::SliderPageStepAdd) bar.setSliderPosition(bar.value() + step);
    if (action == QScrollBar::SliderPageStepSub) bar.setSliderPosition(bar.value() - step);
}

CPaperView& CCanvasView::placing() const {
    return m_document.paper().view();
}

void CCanvasView::resizeEvent(QResizeEvent* /*event*/) {
    relayoutView();
}

void CCanvasView::relayoutView() {
    layoutScrollBars();
    // A rotated view leaves m_scroll as it was; leaveRotation() works out a new one through
    // centreOn().
    if (!placing().isRotated()) applyScroll();
    m_surface->update();
    m_document.post(eChange::View);
}

void CCanvasView::layoutScrollBars() {
    const bool shown = m_document.workspace().profile().showScrollBar && !placing().isRotated();
    // With bars, an inside of 800 by 600 leaves the surface 784 by 584.
    const QSize view = shown ? size().shrunkBy({0, 0, kBarThickness, kBarThickness}) : size();
    m_surface->resize(view);
    placing().setViewSize(fromQt(view));

    m_horizontalBar->setGeometry(0, view.height(), view.width(), kBarThickness);
    m_verticalBar->setGeometry(view.width(), 0, kBarThickness, view.height());
    m_corner->move(view.width(), view.height());
    m_horizontalBar->setVisible(shown);
    m_verticalBar->setVisible(shown);
    m_corner->setVisible(shown);
}

void CCanvasView::applyScroll() {
    const double scale = placing().getZoomScale();
    // The bars do the limiting, even while they are hidden: setValue() clamps the position to the
    // range, and reading it back keeps m_scroll within it.
    const auto applyTo = [&](QScrollBar& bar, int position, int pictureLength, int viewLength) {
        // Without the blocker, setRange() and setValue() would emit valueChanged, whose handler
        // calls relayoutView() and so comes back here.
        const QSignalBlocker quiet(bar);
        // A picture 2000 long with margins of 960 in a view of 800 gives 0 to 3120. A picture too
        // short for the view gets a range of 0 rather than a negative one.
        bar.setRange(0, std::max(pictureLength + 2 * m_scrollMargin - viewLength, 0));
        bar.setPageStep(viewLength);
        // At a scale of 0.05 the product truncates to 0, and the arrows would stop working without
        // the lower limit of 1.
        bar.setSingleStep(std::max(truncToInt(scale * kPixelsPerScrollStep), 1));
        bar.setValue(position);
        return bar.value();
    };
    m_scroll = {applyTo(*m_horizontalBar, m_scroll.x, scaledCanvasSize().width, width()),
                applyTo(*m_verticalBar, m_scroll.y, scaledCanvasSize().height, height())};

    // At most one of the two is above 0 on an axis. With a margin of 960 and scale 2, position 900
    // leaves a gap of 60 and starts at canvas pixel 0, while position 1160 leaves no gap and
    // starts at pixel 100.
    const auto gapBefore = [&](int position) { return std::max(m_scrollMargin - position, 0); };
    const auto firstVisible = [&](int position) { return truncToInt(std::max(position - m_scrollMargin, 0) / scale); };
    placing().setViewOffset({gapBefore(m_scroll.x), gapBefore(m_scroll.y)});
    placing().setScrollPos({firstVisible(m_scroll.x), firstVisible(m_scroll.y)});
}

SSize CCanvasView::scaledCanvasSize() const {
    const double scale = placing().getZoomScale();
    const SSize canvas = m_document.paper().canvasSize();
    return {truncToInt(canvas.width * scale), truncToInt(canvas.height * scale)};
}

SEdges CCanvasView::visibleRect() const {
    const SSize view = placing().viewSize();
    const SPoint first = pixelAt(placing(), {});
    SEdges edges{first.x, first.y, first.x, first.y};
    // In a rotated view any corner can lie furthest out, so the rectangle has to take in all four.
    for (const SPoint corner : {SPoint{view.width, 0}, {view.width, view.height}, {0, view.height}})
        edgesAddPoint(edges, pixelAt(placing(), corner));
    ++edges.right;
    ++edges.bottom;
    return clipEdgesToSize(edges, m_document.paper().canvasSize()) ? edges : SEdges{};
}

// The picture's corner comes kPictureInset in from the view's at every zoom, which centres the picture in a window
// that has just been fitted to it. Reckoned from the unscaled canvas, the place would be right only at actual size: at
// any other zoom the fitted window would show background on one side of the picture and cut off its other side.
void CCanvasView::centreView() {
    // With a margin of 960 the position is 928, which applyScroll() turns into a gap of 32.
    m_scroll = {m_scrollMargin - kPictureInset, m_scrollMargin - kPictureInset};
    // The origin places a rotated view as m_scroll places an upright one, so both are set.
    placing().setViewOrigin(canvasMiddle());
    relayoutView();
}

SPointF CCanvasView::canvasMiddle() const {
    const SSize canvas = m_document.paper().canvasSize();
    return pointToFloat({canvas.width / 2, canvas.height / 2});
}

void CCanvasView::showWholePicture() {
    if (placing().isRotated()) return centreOn(canvasMiddle());
    const auto place = [this](int position, int pictureLength, int viewLength) {
        // A picture of 400 in a view of 800 goes to 960 - 200 = 760, which leaves a gap of 200 on
        // either side.
        if (pictureLength <= viewLength) return m_scrollMargin - (viewLength - pictureLength) / 2;
        // A picture of 2000 in a view of 800 may lie from 960 to 2160, where its far edge meets
        // the view's.
        return std::clamp(position, m_scrollMargin, m_scrollMargin + pictureLength - viewLength);
    };
    const SSize picture = scaledCanvasSize(), view = fromQt(m_surface->size());
    m_scroll = {place(m_scroll.x, picture.width, view.width), place(m_scroll.y, picture.height, view.height)};
    relayoutView();
}

SPoint CCanvasView::scrollFor(SPointF canvasPoint) const {
    const double scale = placing().getZoomScale();
    const SPoint scaled{truncToInt(canvasPoint.x * scale), truncToInt(canvasPoint.y * scale)};
    // At zoom 2, with a margin of 960 and a middle of 400, canvas coordinate 500 gives 1000 + 960
    // - 400 = 1560. The view then starts at canvas pixel 300, and 500 appears at (500 - 300) * 2 =
    // 400.
    return scaled + SPoint{m_scrollMargin, m_scrollMargin} - middle();
}

void CCanvasView::centreOn(SPointF canvasPoint) {
    placing().setViewOrigin(canvasPoint);
    m_scroll = scrollFor(canvasPoint);
    relayoutView();
}

// The scroll position runs against the picture: moving it 30 to the right lowers m_scroll.x by 30.
void CCanvasView::scrollViewBy(SPoint vector) {
    if (placing().isRotated())
        placing().moveViewBy(vector);
    else
        m_scroll = m_scroll - vector;
    relayoutView();
}

void CCanvasView::setRotation(float degrees, bool recentre) {
    // Whole turns in either direction count as upright, which brings back the bars and the scroll
    // position.
    if (std::fmod(degrees, kFullTurn) == 0) return leaveRotation();
    // applyScroll() does not set the origin, so it is taken from the middle here, before the new
    // angle changes what lies there.
    if (recentre && !placing().isRotated()) placing().setViewOrigin(pointToFloat(viewToPaper(placing(), middle())));
    placing().setViewAngleDeg(degrees);
    relayoutView();
}

void CCanvasView::leaveRotation() {
    if (!placing().isRotated()) return;
    // The angle goes first, because relayoutView(), reached through centreOn(), applies the scroll
    // only to an upright view.
    placing().setViewAngleDeg(0);
    centreOn(placing().viewOrigin());
}

void CCanvasView::setSmoothViewPref(bool on) {
    m_smoothViewPref = on;
    restoreSmoothView();
}

void CCanvasView::setSmoothView(bool on) {
    if (on == placing().smoothView()) return;
    placing().setSmoothView(on);
    m_surface->update();
}

} // namespace pictarelle
