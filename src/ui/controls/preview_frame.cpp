/*
 * Shows a scaled part of one layer, which the mouse moves and the buttons zoom. Two members carry
 * the state: m_source, the area of the layer that is shown, and m_view, the raster it is scaled
 * into. applyZoom sizes both, moveSource places the area within the layer, and renderView then
 * fills the raster, which painting merely copies. A change of the area shows nothing new until
 * renderView runs.
 */
#include "ui/controls/preview_frame.h"

#include "engine/core/drawing/checker.h"
#include "engine/core/drawing/scaling.h"
#include "engine/core/scale/scale_image.h"
#include "engine/document/paper.h"
#include "engine/filters/filter_core.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/platform/qt_bridge.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <array>

namespace pictarelle {
namespace {

// kActualSize is the index of 100 in this list, so adding or removing a step below 100 must change
// it too.
constexpr std::array kZoomPercents{6, 10, 15, 25, 33, 50, 66, 75, 100, 150, 200, 300, 400, 500, 600, 700, 800};
constexpr QSize kUsualSize{200, 222};
constexpr int kButtonSide = 18, kButtonRow = 22;
constexpr int kDragRenderMs = 100;
constexpr SChecker kBackdrop{{8, 8}, 0xE0E0E0, 0xC8C8C8};

} // namespace

TPreviewFrame::TPreviewFrame(QWidget* parent) : QWidget(parent) {
    const auto addButton = [this](const QString& caption, auto zoomIndex) {
        auto* button = new QToolButton(this);
        button->setText(caption);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, zoomIndex] { setZoom(zoomIndex()); });
        return button;
    };
    m_zoomOut = addButton("-", [this] { return m_zoomIndex - 1; });
    m_zoomReset = addButton({}, [] { return kActualSize; });
    m_zoomIn = addButton("+", [this] { return m_zoomIndex + 1; });
    m_zoomReset->setAutoRaise(true);

    m_dragTimer.setInterval(kDragRenderMs);
    connect(&m_dragTimer, &QTimer::timeout, this, [this] {
        // Moving the mouse only shifts m_source. This timer does the drawing, so a slow
        // sourceImage runs about ten times a second at most during a drag.
        if (m_dragging) renderView();
    });
    setMinimumSize(kUsualSize);
    resize(kUsualSize);
    applyZoom(kActualSize);
}

QRect TPreviewFrame::paintBox() const {
    return rect().adjusted(1, 1, -1, -1 - kButtonRow);
}

SSize TPreviewFrame::sourceSize() const {
    return m_paper->getLayer(m_layerIndex)->imageSize();
}

SSize TPreviewFrame::layerSize() const {
    // NOLINTNEXTLINE(clang-analyzer-optin.cplusplus.VirtualCall): the constructor runs before there is a picture.
    return m_paper ? sourceSize() : fromQt(paintBox().size());
}

QRect TPreviewFrame::viewRect() const {
    const QSize spare = paintBox().size() - toQt(m_view.size());
    return {paintBox().topLeft() + QPoint(spare.width() / 2, spare.height() / 2), toQt(m_view.size())};
}

std::optional<SPoint> TPreviewFrame::viewToLayer(QPoint point) const {
    if (!viewRect().contains(point)) return std::nullopt;
    const QPoint inView = point - viewRect().topLeft();
    // At 200 percent a view 198 wide shows 99 layer pixels, so a point 100 pixels into the view is
    // 100 * 99 / 198 = 50 pixels into the area.
    return m_source.topLeft() +
           SPoint{inView.x() * m_source.width / m_view.width(), inView.y() * m_source.height / m_view.height()};
}

bool TPreviewFrame::setSource(TPaper& paper, int layerIndex) {
    const CLayerData* layer = paper.getLayer(layerIndex);
    if (!layer) return false;
    m_paper = &paper;
    m_layerIndex = layerIndex;
    // The zoom comes first because the centring below needs the new size of m_source. With an area
    // 198 wide, a selection from 100 to 300 makes it start at (400 - 198) / 2 = 101.
    applyZoom(kActualSize);

    const std::optional<SEdges> selected = calcFilterRect(*layer, paper.getCurMask());
    const SEdges focus = selected.value_or(edgesFromSize(layerSize()));
    moveSource({(focus.left + focus.right - m_source.width) / 2, (focus.top + focus.bottom - m_source.height) / 2});
    renderView();
    return selected.has_value();
}

void TPreviewFrame::moveSource(SPoint corner) {
    // The area must already be no larger than the layer, or the upper bound would fall below 0;
    // applyZoom sees to that.
    m_source.left = std::clamp(corner.x, 0, layerSize().width - m_source.width);
    m_source.top = std::clamp(corner.y, 0, layerSize().height - m_source.height);
}

void TPreviewFrame::applyZoom(int index) {
    const SSize layer = layerSize(), box = fromQt(paintBox().size());
    // The percentage at which the whole layer fits, kept between 1 and 100: a layer of 1000 x 500
    // in a box of 198 x 198 gives the lesser of 19 and 39.
    const int fit = std::max(std::min({box.width * 100 / layer.width, box.height * 100 / layer.height, 100}), 1);
    m_zoomIndex = index;
    m_percent = index >= 0 && index < std::ssize(kZoomPercents) ? std::max(kZoomPercents[index], fit) : fit;

    const auto viewSide = [&](int layerSide, int boxSide) {
        return std::clamp(m_percent * layerSide / 100, 1, boxSide);
    };
    // Works back from the clamped view to the area that fills it. For a layer of 1000 x 500, 19
    // percent gives a view of 190 x 95 and the whole layer; 200 percent gives 198 x 198 and an
    // area of 99 x 99.
    const auto sourceSide = [&](int shown, int layerSide) { return std::clamp(shown * 100 / m_percent, 1, layerSide); };
    const SSize view{viewSide(layer.width, box.width), viewSide(layer.height, box.height)};
    const SRect before = m_source;
    m_view.resize(view);
    m_source.width = sourceSide(view.width, layer.width);
    m_source.height = sourceSide(view.height, layer.height);
    // The corner moves by half the change in size, so the middle of the area stays put unless the
    // layer's edge stops it: going from 198 to 99 wide, left grows by 49.
    moveSource({before.left - (m_source.width - before.width) / 2, before.top - (m_source.height - before.height) / 2});

    m_zoomIn->setEnabled(m_percent < kZoomPercents.back());
    m_zoomOut->setEnabled(m_percent > fit);
    m_zoomReset->setText(QString::asprintf("%3d %%", m_percent));
}

void TPreviewFrame::setZoom(int index) {
    applyZoom(index);
    renderView();
}

TMTC TPreviewFrame::sourceImage(const SRect& area) {
    TMTC image(area.size());
    m_paper->readFromLayer(m_layerIndex, image, {}, area);
    return image;
}

void TPreviewFrame::renderView() {
    if (!m_paper) return;
    const TMTC source = sourceImage(m_source);
    if (!source.isValid()) return;
    if (m_dragging || !m_paper->view().smoothView())
        stretchFrom(m_view, source, {.destination = m_view.getBounds(), .source = source.getBounds()});
    else
        scaleImageInto(m_view, source, eScaling::Stretch);
    flattenOnChecker(m_view, edgesFromSize(m_view.size()), {}, kBackdrop);
    update();
}

void TPreviewFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    frameRect(painter, viewRect().adjusted(-1, -1, 1, 1), theme::kInk);
    drawRaster(painter, viewRect().topLeft(), m_view);
}

void TPreviewFrame::arrangeButtons() {
    constexpr int kLabelWidth = 60;
    const int top = height() - kButtonSide;
    m_zoomOut->setGeometry(0, top, kButtonSide, kButtonSide);
    m_zoomReset->setGeometry((width() - kLabelWidth) / 2, top, kLabelWidth, kButtonSide);
    m_zoomIn->setGeometry(width() - kButtonSide, top, kButtonSide, kButtonSide);
}

void TPreviewFrame::resizeEvent(QResizeEvent*) {
    arrangeButtons();
    const SSize before = m_view.size();
    applyZoom(m_zoomIndex);
    if (m_view.size() != before) renderView();
}

void TPreviewFrame::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !paintBox().contains(event->pos())) return;
    m_anchor = event->pos();
    m_dragTimer.start();
}

void TPreviewFrame::mouseMoveEvent(QMouseEvent* event) {
    if (!m_anchor || !m_view.isValid()) return;
    m_dragging = true;
    const QPoint pull = *m_anchor - event->pos();
    const SPoint before = m_source.topLeft();
    // At 400 percent a view 198 wide shows 49 layer pixels, so a pull of 4 gives 196 / 198 = 0 and
    // moves nothing, while a pull of 5 moves the area by 1.
    moveSource(before +
               SPoint{pull.x() * m_source.width / m_view.width(), pull.y() * m_source.height / m_view.height()});
    // What is too short to move the view counts toward the next move.
    if (m_source.left != before.x) m_anchor->setX(event->pos().x());
    if (m_source.top != before.y) m_anchor->setY(event->pos().y());
}

void TPreviewFrame::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_dragTimer.stop();
    m_anchor.reset();
    // The flag is cleared before rendering, so the last draw can use the smooth scaling again. A
    // click without a move renders nothing.
    if (std::exchange(m_dragging, false)) renderView();
}

} // namespace pictarelle
