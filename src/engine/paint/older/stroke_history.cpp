// The part of TStroke that keeps the points and boxes of a stroke for the two older engines.
#include "engine/paint/paint_target.h"
#include "engine/paint/stroke/segment_walk.h"
#include "engine/paint/stroke/stroke.h"

namespace pictarelle {
namespace {

// Added to m_width on each side of a point, so a width of 10 gives a box that reaches 12 from it.
constexpr float kBoxMargin = 2;

SEdgesF united(const SEdgesF& a, const SEdgesF& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

SRect evenRectOf(const std::optional<SEdgesF>& box) {
    return box ? evenRect(edgesFToEdges(*box)) : SRect{};
}

} // namespace

void TStroke::beginAt(const SPaintTarget& target, const SStrokePoint& point) {
    beginState(point);
    beginType(*target.image, getLastPoint().position());
}

void TStroke::beginAtLayer(const SPaintTarget& target, const SStrokePoint& point) {
    beginState(point);
    // The image is in the layer's coordinates, so the canvas point has to be moved by the offset
    // before the pen samples there.
    beginType(*target.image, getLastPoint().movedBy(target.offset).position());
}

// hasPoint must be false before pushPoint runs, or the first point would be joined to the history
// instead of filling it.
void TStroke::beginState(const SStrokePoint& point) {
    m_state.stepCount = m_state.dabCount = 0;
    m_state.travel = 0;
    m_state.segBox = m_state.strokeBox = std::nullopt;
    m_state.patches.reset();
    m_state.points = {};
    m_state.hasPoint = false;
    pushPoint(point);
}

// Runs after beginState, because the callers take `at` from the history. Watercolor and Rubpen
// sample the image there at the start of the stroke, while Darken and Lighten need only their
// table.
void TStroke::beginType(const TMTC& image, SPointF at) {
    switch (m_penType) {
    case ePenType::Watercolor: m_state.watercolor.pickUp(image, at, m_color, m_effect, blendRgbByTable); break;
    case ePenType::Rubpen: m_state.patches.grabPatchStart(image, at, m_width); break;
    case ePenType::Darken:
    case ePenType::Lighten:
        m_state.lightness.buildLightnessTable(lightnessExponent(m_effect, m_penType == ePenType::Lighten));
        break;
    default: break;
    }
}

// An undrawable point raises pointIgnored and leaves the history alone. If it was the first,
// hasPoint stays false and the next drawable point starts the history.
void TStroke::pushPoint(const SStrokePoint& point) {
    m_state.pointIgnored = !point.isDrawable();
    if (m_state.pointIgnored) return;
    auto& points = m_state.points;
    if (!std::exchange(m_state.hasPoint, true)) {
        points.fill({point.x, point.y, 0});
        return;
    }
    std::shift_right(points.begin(), points.end(), 1);
    points[0] = point;
    // The newest point stays raw and the one before it is smoothed against its own smoothed
    // predecessor. From x = 0, pushing 10 and then 20 gives points[1] = 5 and then 12.5.
    if (!m_noSmoothing) points[1] = meanPoint(points[0], points[2]);
}

// Places a ready-made segment in slots 1 and 2, the two that updateBoxes measures, without
// shifting or smoothing. If either end is undrawable, both slots keep their old points.
void TStroke::setSegment(const SStrokePoint& end, const SStrokePoint& start) {
    m_state.pointIgnored = !end.isDrawable() || !start.isDrawable();
    if (m_state.pointIgnored) return;
    m_state.points[1] = end;
    m_state.points[2] = start;
}

void TStroke::updateBoxes() {
    const auto boxAround = [reach = m_width + kBoxMargin](const SStrokePoint& point) {
        return SEdgesF{point.x - reach, point.y - reach, point.x + reach, point.y + reach};
    };
    const SEdgesF box = united(boxAround(getPoint(1)), boxAround(getPoint(2)));
    m_state.segBox = box;
    // The first segment has no stroke box to join, so its own box stands in for it.
    m_state.strokeBox = united(m_state.strokeBox.value_or(box), box);
}

SRect TStroke::getSegmentRect() const {
    return evenRectOf(m_state.segBox);
}

SRect TStroke::getStrokeRect() const {
    return evenRectOf(m_state.strokeBox);
}

} // namespace pictarelle
