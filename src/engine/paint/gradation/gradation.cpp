/*
 * Computes the colour of a picture point in a gradation. positionAt() turns the point into a shape
 * value, applies the repeat and then the map, and clamps the result to a position among the stops.
 * valueAt() looks that position up in the stops directly, while readRow() and fillRect() use a
 * table of ready pixels that is rebuilt when the stops differ from those it was made from.
 * setPoints() reads the mode and the radii left by the previous call, so the order of the setters
 * affects the result.
 */
#include "engine/paint/gradation/gradation.h"

#include "engine/core/color.h"
#include "engine/core/fixed.h"
#include "engine/core/raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pictarelle {
namespace {

constexpr int kFullSpan = CColorSlotGroup::kFullSpan;

// Keeps the sign, as trunc() rounds towards zero: 2.75 gives 0.75 and -0.25 stays -0.25.
float fraction(double value) {
    return static_cast<float>(value - std::trunc(value));
}

float gradRepeatOnward(float s, int count) {
    return s > 0 && double{s} < count ? fraction(s) : s;
}

// Goes on without limit on both sides and takes no count. A value of -0.25 gives 0.75, so the ramp
// runs in the same direction before the start as after it.
float gradRepeatBoth(float s) {
    return s >= 0 ? fraction(s) : 1 - fraction(-s);
}

// Here the count divides the turn: with 4 repeats the length is 0.25, and 0.3 of a turn gives 1.2,
// hence 0.2.
float gradRepeatAngular(float s, float repeatLength) {
    return fraction(double{s} / repeatLength);
}

// Rises to 1 at the middle and falls back: 0.25 and 0.75 both give 0.5. Values outside 0 to 1 give
// 0, so past the end the first colour shows, not the last.
float gradMapRoundTrip(float s) {
    if (s <= 0 || s >= 1) return 0;
    return s <= 0.5F ? 2 * s : 2 * (1 - s);
}

// The direction as a fraction of a whole turn, from 0 to 1. Radii set for an upward radial gradation swap straight
// down and straight up.
float gradAngleFraction(SPointF offset, float radiusY) {
    if (offset.x == 0) return (offset.y >= 0) == (radiusY >= 0) ? 0.25F : 0.75F;
    const double turn = std::atan2(double{offset.y}, double{offset.x}) / (2 * std::numbers::pi);
    return static_cast<float>(turn < 0 ? turn + 1 : turn);
}

float pixelsOf(int64_t fixed) {
    return static_cast<float>(static_cast<double>(fixed) / kFixOne);
}

float dot(SPointF a, SPointF b, double divisor = 1) {
    return static_cast<float>((double{a.x} * b.x + double{a.y} * b.y) / divisor);
}

} // namespace

CGradation::CGradation() {
    setPoints({0, 0}, {intToFix(100), 0});
}

CGradation::CGradation(const CColorSlotGroup& stops, SPoint start, SPoint end) : m_stops(&stops) {
    setPoints(start, end);
}

bool CGradation::setMode(const SGradRepeat& mode) {
    if (mode.shape > eGradShape::Radial || mode.map > eGradMap::RoundTrip ||
        mode.repeatType > eGradRepeatType::BothWays || mode.count < 1)
        return false;
    m_mode = mode;
    m_mode.ownSettings = false;
    // The radii are not worked out again here; they stay as the last setPoints() left them.
    m_repeatLength = static_cast<float>(1.0 / mode.count);
    return true;
}

void CGradation::setPoints(SPoint start, SPoint end) {
    m_points = {start, end};
    m_start = fixPointToFloat(start);
    // Widened before subtracting: points at -30000 and 30000 pixels lie 3932160000 units apart,
    // too many for 32 bits.
    m_delta = {pixelsOf(int64_t{end.x} - start.x), pixelsOf(int64_t{end.y} - start.y)};
    m_lengthSquared = dot(m_delta, m_delta);
    // With the radii of the points set before, which recordings rely on: after an upward radial gradation, a vertical
    // angular one starts half a turn round.
    m_baseAngle = gradAngleFraction(m_delta, m_radii.y);
    m_pointsSetAsRadial = m_mode.shape == eGradShape::Radial;
    if (m_pointsSetAsRadial) {
        // A missing extent borrows the other one, so (50, 0) makes a circle of radius 50 while
        // (50, 20) makes an ellipse. Signs are kept; they cancel out in gradShapeRadial(), but
        // gradAngleFraction() looks at them.
        m_radii = {m_delta.x != 0 ? m_delta.x : m_delta.y, m_delta.y != 0 ? m_delta.y : m_delta.x};
    } else {
        const float radius = std::max(std::abs(m_delta.x), std::abs(m_delta.y));
        m_radii = {radius, radius};
    }
}

uint32_t CGradation::valueAt(int x, int y) const {
    return m_stops ? m_stops->colorAt(positionAt(x, y)) : 0;
}

void CGradation::readRow(int x, int y, std::span<uint32_t> pixels) const {
    if (!m_stops) return std::fill(pixels.begin(), pixels.end(), 0);
    const std::vector<uint32_t>& table = pixelTable();
    for (uint32_t& pixel : pixels) pixel = table[positionAt(x++, y)];
}

bool CGradation::fillRect(TMTC& target, SRect rect) const {
    if (!target.clipRect(rect)) return false;
    // Uses the clipped rectangle with picture coordinates, so clipping does not shift the
    // gradation.
    for (int y = rect.top; y < rect.bottom(); ++y) readRow(rect.left, y, target.row(y, rect.left, rect.width));
    return true;
}

// From 0 to kFullSpan.
int CGradation::positionAt(int x, int y) const {
    const SPointF offset{static_cast<float>(x - double{m_start.x}), static_cast<float>(y - double{m_start.y})};
    float s = 0;
    if (m_mode.shape == eGradShape::Angular) {
        s = gradRepeatAngular(gradShapeAngular(offset), m_repeatLength);
    } else {
        // Equal end points give no direction and no size.
        if (m_lengthSquared == 0) return 0;
        s = m_mode.shape == eGradShape::Linear ? gradShapeLinear(offset) : gradShapeRadial(offset);
        // For these shapes the repeats lie beyond the end point. On a line from 0 to 100 with a
        // count of 2, x = 150 gives 1.5 and then 0.5.
        s = m_mode.repeatType == eGradRepeatType::Onward ? gradRepeatOnward(s, m_mode.count) : gradRepeatBoth(s);
    }
    if (m_mode.map == eGradMap::RoundTrip) s = gradMapRoundTrip(s);
    return std::clamp(floatToFix(s), 0, kFullSpan);
}

float CGradation::gradShapeLinear(SPointF offset) const {
    // Projects the offset onto the line, 0 at the start and 1 at the end. With a delta of (100,
    // 0), an offset of (25, 40) gives 2500 / 10000 = 0.25.
    return dot(m_delta, offset, m_lengthSquared);
}

float CGradation::gradShapeAngular(SPointF offset) const {
    const float turn = gradAngleFraction(offset, m_radii.y) - m_baseAngle;
    return turn < 0 ? turn + 1 : turn;
}

float CGradation::gradShapeRadial(SPointF offset) const {
    // The radii are not 0 here, because positionAt() has already returned for equal end points.
    const double u = double{offset.x} / m_radii.x;
    const double v = double{offset.y} / m_radii.y;
    return static_cast<float>(std::sqrt(u * u + v * v));
}

// Compares the stops by content, because they are read live and may change behind the same
// pointer. Though const, it writes the cached members, so calls on one object must not overlap
// between threads.
const std::vector<uint32_t>& CGradation::pixelTable() const {
    const bool current = !m_table.empty() && m_tableStops.activeCount() == m_stops->activeCount() &&
                         std::ranges::equal(m_tableStops.getRawSlots(), m_stops->getRawSlots());
    if (!current) {
        m_tableStops = *m_stops;
        m_table.resize(kFullSpan + 1);
        for (int position = 0; position <= kFullSpan; ++position)
            m_table[position] = colorToPixel(m_stops->colorAt(position));
    }
    return m_table;
}

} // namespace pictarelle
