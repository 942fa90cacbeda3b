/*
 * Traces the border of a mask's selected pixels into four lists of canvas points and draws each
 * point as a short run of window pixels. build() scans the area row by row, finding side edges
 * within a row and level edges between two neighbouring rows. draw() maps the points to the window
 * at the current zoom and angle and takes each pixel's colour from the dash pattern, which
 * stepPattern() moves without touching the outline.
 */
#include "engine/document/masks/ant_points.h"

#include "engine/document/masks/mask_data.h"

#include <algorithm>
#include <bit>
#include <new>

namespace pictarelle {
namespace {

using TRow = std::vector<uint8_t>;

// `origin` is the canvas point of the row's first byte.
void scanSideEdges(const TRow& row, SPoint origin, CAntPoints::SOutline& outline) {
    // Any value but zero counts as selected, however faint. The row 0 5 9 0 7 gives left points at
    // 1 and 4 and right points at 3 and 5, the last one just past the row.
    const auto isSelected = [](uint8_t value) { return value != 0; };
    const auto pointAt = [&](TRow::const_iterator at) {
        return origin + SPoint{static_cast<int>(at - row.begin()), 0};
    };
    for (auto start = std::find_if(row.begin(), row.end(), isSelected); start != row.end();) {
        const auto end = std::find(start, row.end(), 0);
        outline.left.push_back(pointAt(start));
        outline.right.push_back(pointAt(end));
        start = std::find_if(end, row.end(), isSelected);
    }
}

// Both rows must be equally long. Rows whose bytes differ can still give no edge: 5 above 9 is
// selected on both sides.
void scanLevelEdges(const TRow& above, const TRow& row, SPoint origin, CAntPoints::SOutline& outline) {
    if (above == row) return;
    for (size_t x = 0; x < row.size(); ++x) {
        const bool selected = row[x] != 0;
        if (selected != (above[x] != 0))
            (selected ? outline.top : outline.bottom).push_back(origin + SPoint{static_cast<int>(x), 0});
    }
}

CAntPoints::SOutline traceOutline(const CMaskData& mask, const SEdges& area) {
    CAntPoints::SOutline outline;
    // `above` starts as zeros, so a selection cut off by the area's top still gets an edge there.
    // The call after the loop closes the bottom in the same way with an empty row.
    TRow above(area.width()), row(area.width());
    for (int y = area.top; y < area.bottom; ++y) {
        mask.image.readRow(area.left + mask.offset.x, y + mask.offset.y, row);
        scanSideEdges(row, {area.left, y}, outline);
        scanLevelEdges(above, row, {area.left, y}, outline);
        std::swap(above, row);
    }
    scanLevelEdges(above, TRow(area.width()), {area.left, area.bottom}, outline);
    return outline;
}

// The window pixel for a position in 16.16, a little less eager to step than rounding would be.
int pixelOfRun(int start, int step, int count) {
    // The bias is 0.375, so a rising position steps at a fraction of 0.625: with a step of one
    // half from 10, count 1 stays at 10 and count 2 gives 11. The sum needs 64 bits, as a start
    // above 32767 would overflow an int in 16.16.
    constexpr int kBias = 0x6000;
    return count == 0 ? start : static_cast<int>((int64_t{start} * kFixOne + int64_t{step} * count + kBias) / kFixOne);
}

} // namespace

bool CAntPoints::build(const CMaskData& mask, SEdges area) {
    m_outline = {};
    // Counts up before anything can fail, because a failed build drops the old outline too.
    ++m_revision;
    const auto used = mask.getBlockBounds();
    if (!used || !intersectEdges(area, *used)) return false;
    try {
        m_outline = traceOutline(mask, area);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Testing the left points is enough, since every selected run adds one.
    return hasPoints();
}

void CAntPoints::clear() {
    m_outline = {};
    ++m_revision;
    offset = {};
}

bool CAntPoints::draw(const SAntsView& view, const TAntsPlot& plot) const {
    if (!hasPoints()) return false;
    constexpr int kRunRounding = 0xA000;
    const int zoom = floatToFix(view.zoom), sin = floatToFix(view.sin), cos = floatToFix(view.cos);
    const int runLength = zoom < kFixOne ? 1 : fixToInt(zoom + kRunRounding);

    const auto drawEdges = [&](const std::vector<SPoint>& points, SPoint shift, SPoint step) {
        for (const SPoint point : points) {
            const SPoint corner = view.canvasToWindow(point) + offset;
            if (!rectContains(view.clip, corner)) continue;
            const SPoint start = corner + shift;
            for (int count = 0; count < runLength; ++count) {
                const SPoint pixel{pixelOfRun(start.x, step.x, count), pixelOfRun(start.y, step.y, count)};
                plot(pixel, phaseColor(phaseOf(pixel)));
            }
        }
    };
    // Zoomed in, the far edges are drawn on the last selected pixel; zoomed out, clear of the near edges.
    const int farShift = zoom < kFixOne ? 1 : -1;
    // Both are steps of one window pixel in length, turned with the canvas. The zoom only decides
    // how many of them make up an edge.
    const SPoint down{sin, cos}, across{cos, -sin};
    drawEdges(m_outline.left, {}, down);
    drawEdges(m_outline.top, {}, across);
    drawEdges(m_outline.right, {farShift, 0}, down);
    drawEdges(m_outline.bottom, {0, farShift}, across);
    return true;
}

uint32_t CAntPoints::phaseColor(int phase) const {
    // The shift binds before the mask, so phase 0 reads the top bit. In 0xCC phases 0, 1, 4 and 5
    // are black.
    const bool black = (m_pattern & 0x80 >> phase) != 0;
    return black ? kOpaqueBlack : kOpaqueWhite;
}

void CAntPoints::stepPattern() {
    // Each phase takes the colour that the phase before it had: 0xCC becomes 0x66, with phases 1,
    // 2, 5 and 6 black. The bits that fall out come back at the top.
    m_pattern = std::rotr(m_pattern, 1);
}

} // namespace pictarelle
