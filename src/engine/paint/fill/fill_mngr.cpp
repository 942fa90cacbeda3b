#include "engine/paint/fill/fill_mngr.h"

#include "engine/core/raster.h"
#include "engine/paint/paint_target.h"
#include "engine/paint/plot/plot_chain.h"
#include "engine/paint/stroke/stroke.h"
#include "engine/paint/stroke/stroke_point.h"

namespace pictarelle {
namespace {

// Calls visit(step, weight) for the pixels over which an edge fades in, counting inwards from the edge. The weight is
// the mean over the pixel of a ramp that rises to 1 in as many pixels as the edge moves from row to row.
template <class Visit> void walkRamp(float slope, int length, Visit visit) {
    if (std::abs(slope) <= 1) return;
    const float rise = 1 / std::abs(slope);
    float before = 0;
    for (int step = 0; step < length; ++step) {
        const float after = before + rise;
        const double overshoot = after > 1 ? (after - 1.0) * (after - 1.0) / rise : 0;
        visit(step, clampFloat(static_cast<float>((double{before} + after - overshoot) / 2), 0, 1));
        if (before >= 1) break;
        before = after;
    }
}

// Calls visit(x, weight) for the pixels whose weight is not plainly 1; a later call for a pixel overrides an earlier.
template <class Visit> void spanCoverage(const SFillSpan& span, Visit visit) {
    const int first = floorToInt(span.left);
    // The right ramp begins one pixel past the span; recordings rely on it.
    const int last = ceilToInt(span.right);
    const int length = last - first + 1;
    walkRamp(span.leftSlope, length, [&](int step, float weight) { visit(first + step, weight); });
    walkRamp(span.rightSlope, length, [&](int step, float weight) { visit(last - step, weight); });
}

uint8_t levelOf(double value) {
    return clampByte(truncToInt(value));
}

// Fills `levels` with the coverage of the span's pixels within the layer, and answers the first one's x.
// innerLevel(weight, opacity) gives that of any pixel but the first and the last.
template <class Level>
int rowLevels(const SFillSpan& span, int layerWidth, float opacity, Level innerLevel, std::vector<uint8_t>& levels) {
    const int spanBegin = floorToInt(span.left);
    const int spanEnd = ceilToInt(span.right);
    const int begin = std::max(spanBegin, 0);
    const int end = std::min(spanEnd, layerWidth);
    levels.assign(std::max(end - begin, 0), innerLevel(1, opacity));
    if (levels.empty()) return begin;

    float firstWeight = 1;
    float lastWeight = 1;
    spanCoverage(span, [&](int x, float weight) {
        if (x == begin) firstWeight = weight;
        if (x == end - 1) lastWeight = weight;
        if (x >= begin && x < end) levels[x - begin] = innerLevel(weight, opacity);
    });

    // A span of one pixel is cut on the left only.
    const double firstShare = begin == spanBegin ? spanBegin + 1.0 - span.left : 1;
    const double lastShare = end == spanEnd ? 1 - (spanEnd - double{span.right}) : 1;
    levels.back() = levelOf(double{lastWeight} * opacity * lastShare * 255);
    levels.front() = levelOf(opacity * firstShare * firstWeight * 255);
    return begin;
}

} // namespace

bool CFillMngr::setBox(SEdgesF& box) {
    const bool meetsLayer = intersectEdgesF(box, rectToEdgesF(rectFromSize(m_layerSize)));
    m_bounds = meetsLayer ? edgesFToRect(box) : SRect{};
    return meetsLayer;
}

// Calls write(at, levels) for every span. The bottom of an ellipse and the last bit of an edge can fall just outside
// the bounds, where paint would be neither stored nor undone, so the rows are cut to them.
template <class Level, class Write> int CFillMngr::writeRows(float opacity, Level innerLevel, Write write) const {
    if (m_bounds.isEmpty()) return 0;
    std::vector<uint8_t> levels;
    return walkSpans([&](const SFillSpan& span) {
        if (span.rowCoverage <= 0 || span.row < m_bounds.top || span.row >= m_bounds.bottom()) return;
        const int left = rowLevels(span, m_layerSize.width, opacity * span.rowCoverage, innerLevel, levels);
        SRect run{left, span.row, static_cast<int>(levels.size()), 1};
        if (intersectRects(run, m_bounds)) write(run.topLeft(), std::span(levels).subspan(run.left - left, run.width));
    });
}

int CFillMngr::fill(TStroke& stroke, const SPaintTarget& target) const {
    const CPlotChain chain = setupStrokePlot(stroke, target);
    return fill(*target.image, chain, stroke.color(), stroke.getOpacity(target.level));
}

int CFillMngr::fill(TMTC& image, const CPlotChain& chain, uint32_t color, float opacity) const {
    return writeRows(
        opacity, [](double weight, double rowOpacity) { return levelOf(weight * rowOpacity * 255); },
        [&](SPoint at, std::span<const uint8_t> levels) { chain.plotRow(image, at, levels, color); });
}

int CFillMngr::fill(TChannel& channel, uint8_t value, float opacity) const {
    return writeRows(
        opacity, [](double weight, double rowOpacity) { return levelOf(weight * levelOf(rowOpacity * 255)); },
        [&](SPoint at, std::span<const uint8_t> levels) { CPlotChain().plotRow(channel, at, levels, value); });
}

bool CRectFiller::setRect(SPointF first, SPointF second) {
    clearShape();
    if (!isDrawable(first) || !isDrawable(second)) return false;
    m_box = edgesFFromTwoPoints(first, second);
    return setBox(m_box);
}

int CRectFiller::walkSpans(const SpanVisitor& visit) const {
    const SRect& bounds = getBounds();
    for (int row = bounds.top; row < bounds.bottom(); ++row) {
        double coverage = 1;
        if (row == bounds.top)
            coverage = row + 1.0 - m_box.top;
        else if (row == bounds.bottom() - 1)
            coverage = double{m_box.bottom} - row;
        visit({.row = row, .left = m_box.left, .right = m_box.right, .rowCoverage = static_cast<float>(coverage)});
    }
    return bounds.height;
}

} // namespace pictarelle
