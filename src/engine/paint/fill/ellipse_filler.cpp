/*
 * Turns a rectangle into the row spans of its inscribed ellipse. setRect() solves and traces the
 * ellipse once and keeps the crossings; walkSpans() replays them from top to bottom, with
 * edgeSlope() telling how softly each row ends. A refused shape leaves the bounds empty, so a fill
 * stops before it reads the crossings.
 */
#include "engine/paint/fill/ellipse_filler.h"

#include "engine/paint/stroke/stroke_point.h"

namespace pictarelle {

bool CEllipseFiller::setRect(SPointF first, SPointF second) {
    clearShape();
    if (!isDrawable(first) || !isDrawable(second)) return false;
    const SEdgesF rect = edgesFFromTwoPoints(first, second);
    const float middle = (rect.top + rect.bottom) / 2;
    const std::optional<SEllipse> ellipse =
        solveEllipse3({rect.left, middle}, {rect.right, middle}, {(rect.left + rect.right) / 2, rect.top});
    if (!ellipse) return false;
    m_ellipse = *ellipse;
    m_crossings = traceEllipse3(m_ellipse);
    if (m_crossings.empty()) return false;

    const auto [leftmost, rightmost] = std::ranges::minmax(m_crossings, {}, &SPointF::x);
    SEdgesF box{leftmost.x, m_ellipse.top, rightmost.x, m_ellipse.bottom};
    // Taken before setBox() clips the box in place; the crossings still describe the whole ellipse
    // under either rule.
    m_slopeRect = edgesFToRect(box);
    if (!setBox(box)) return false;
    if (m_rule == eEllipseRule::ClippedRect) m_slopeRect = getBounds();
    return true;
}

int CEllipseFiller::walkSpans(const SpanVisitor& visit) const {
    const int firstRow = floorToInt(m_crossings.front().y);
    int row = firstRow;
    for (size_t next = 0; next < m_crossings.size(); ++row) {
        const size_t remaining = m_crossings.size() - next;
        const SPointF left = m_crossings[next];
        const bool paired = remaining >= 2 && m_crossings[next + 1].y == left.y;
        const bool isFirst = row == firstRow;
        const bool isLast = !isFirst && remaining <= 2;

        const float slope = edgeSlope(row);
        SFillSpan span{.row = row, .left = left.x, .right = left.x, .leftSlope = -slope, .rightSlope = slope};
        // A middle row has more than two crossings left, so the next one exists.
        if (paired || (!isFirst && !isLast)) span.right = m_crossings[next + 1].x;
        // A top at 2.25 covers 3 - 2.25 = 0.75 of its row; a bottom at 9.25 covers 1 - (10 - 9.25)
        // = 0.25.
        if (isFirst) span.rowCoverage = std::floor(m_ellipse.top) + 1 - m_ellipse.top;
        if (isLast) span.rowCoverage = 1 - (std::ceil(m_ellipse.bottom) - m_ellipse.bottom);
        visit(span);
        next += isLast ? remaining : paired ? 2 : 1;
    }
    return row - firstRow;
}

// The slope of the right edge of the ellipse that fills the slope rectangle.
float CEllipseFiller::edgeSlope(int row) const {
    const double halfHeight = m_slopeRect.height / 2.0;
    const double fromCenter = row - m_slopeRect.top - halfHeight;
    const auto squared = static_cast<float>(halfHeight * halfHeight - fromCenter * fromCenter);
    // Where the chord vanishes, 0.1 keeps the division finite. For a slope rectangle 20 wide and
    // 10 high with its top at 0, row 2 has a half chord of 4.
    const float halfChord = squared > 0 ? std::sqrt(squared) : 0.1F;
    return static_cast<float>(fromCenter * (m_slopeRect.width / 2.0) / (halfHeight * halfChord));
}

} // namespace pictarelle
