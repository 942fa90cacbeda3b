/*
 * Filters a scaled copy of the layer and shows the part of it that lies on the canvas, with four
 * arrows around the middle. The constructor makes the copy once and works out where the canvas
 * falls in it; showFiltered then filters that same copy with whatever parameters it is given. A
 * press on an arrow sets m_turning, drags report the distance from the last point, and the release
 * reports the final distance and clears m_turning. The camera itself is not changed here: the
 * steps leave through the turned signal.
 */
#include "ui/filters/rendering/floor_preview.h"

#include "engine/core/drawing/scaling.h"
#include "engine/document/paper.h"
#include "engine/filters/filter_core.h"
#include "engine/filters/kernels/context.h"
#include "engine/filters/preview/preview_copies.h"
#include "ui/controls/look/theme.h"

#include <QPainter>

namespace pictarelle {
namespace {

constexpr int kBoxSide = 256;
// An arrow's distances from the middle of the box.
constexpr int kArrowBase = 8, kArrowTip = 18, kArrowHalfWidth = 5;

struct SArrow {
    QPoint direction;
    Qt::Orientation pair;

    QPolygon triangle() const {
        // For the up arrow, direction (0, -1) gives the base (0, -8) and across (-5, 0), so the
        // corners are (0, -18), (5, -8) and (-5, -8).
        const QPoint base = direction * kArrowBase, across = direction.transposed() * kArrowHalfWidth;
        return {direction * kArrowTip, base - across, base + across};
    }
};

constexpr SArrow kArrows[] = {
    {{0, -1}, Qt::Vertical}, {{0, 1}, Qt::Vertical}, {{-1, 0}, Qt::Horizontal}, {{1, 0}, Qt::Horizontal}};

SRect canvasWindow(const CFlt4Core& core) {
    SRect window = core.paper().canvasToLayerRect(core.layer().index, core.paper().canvasRect());
    // If the clipping returns false, the whole layer becomes the window. The constructor divides
    // by the window's sides, so neither may be 0.
    return clipRectToSize(window, core.backup().size()) ? window : rectFromSize(core.backup().size());
}

} // namespace

TFloorPreview::TFloorPreview(const CFlt4Core& core) : TPreviewBox({kBoxSide, kBoxSide}), m_core(core) {
    const SRect window = canvasWindow(core);
    m_shownSize = fittedPreviewSize(window.size(), kBoxSide);
    // A small picture is enlarged after filtering. Before it, the textures would have to be enlarged with it.
    const SSize filtered = sizeCovers(m_shownSize, window.size()) ? window.size() : m_shownSize;
    // Multiplied before dividing, to keep the fraction until the end: with a window 1000 wide
    // filtered at 250, a left edge of 102 becomes 25. The window lies within the layer and all is
    // rounded down alike, so m_window cannot reach beyond the copy.
    const auto scaledX = [&](int x) { return x * filtered.width / window.width; };
    const auto scaledY = [&](int y) { return y * filtered.height / window.height; };
    m_copy = requireMemory(makeScaledCopy(core, {scaledX(core.backup().width()), scaledY(core.backup().height())}));
    m_window = rectFromPointSize({scaledX(window.left), scaledY(window.top)}, filtered);

    setOverlay([this](QPainter& painter) { drawArrows(painter); });
    connect(this, &TPreviewBox::pressed, this, &TFloorPreview::takeHold);
    connect(this, &TPreviewBox::dragged, this, [this](QPoint point) { turnTo(point, false); });
    connect(this, &TPreviewBox::released, this, [this](QPoint point) { turnTo(point, true); });
}

void TFloorPreview::showFiltered(const TFilterParams& params) {
    TMTC shown(m_shownSize);
    // If the stretch fails, the previous picture stays up.
    if (stretchFrom(shown, filterScaledCopy(m_core, m_copy, params),
                    {.destination = shown.getBounds(), .source = m_window}))
        setImage(showOnCheckerboard(shown, m_shownSize));
}

QPoint TFloorPreview::middle() const {
    return {m_shownSize.width / 2, m_shownSize.height / 2};
}

void TFloorPreview::takeHold(QPoint point) {
    // The hit area is the arrow's bounding box, so a press beside the slanted edges counts too. A
    // press elsewhere leaves m_turning empty, and turnTo ignores the drag.
    for (const SArrow& arrow : kArrows)
        if (arrow.triangle().boundingRect().adjusted(0, 0, -1, -1).contains(point - middle())) m_turning = arrow.pair;
    m_lastPoint = point;
    update();
}

void TFloorPreview::turnTo(QPoint point, bool last) {
    if (!m_turning) return;
    const Qt::Orientation arrows = *m_turning;
    // The old point minus the new one: a drag from y 50 up to y 47 gives 3.
    const QPoint steps = std::exchange(m_lastPoint, point) - point;
    // Cleared before the signal goes out, so isTurning() is already false for its receivers. The
    // pair was copied above because of this.
    if (last) m_turning.reset();
    update();
    emit turned(arrows, arrows == Qt::Vertical ? steps.y() : steps.x(), last);
}

void TFloorPreview::drawArrows(QPainter& painter) const {
    drawMarker(painter, middle());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(QPointF(middle()) + QPointF(0.5, 0.5));
    painter.setPen(theme::kInk);
    for (const SArrow& arrow : kArrows) {
        painter.setBrush(m_turning == arrow.pair ? Qt::blue : Qt::white);
        painter.drawPolygon(arrow.triangle());
    }
}

} // namespace pictarelle
