/*
 * Turns a pen tip's falloff settings into a table of levels and draws that table as a graph.
 * setControl rebuilds the table only when the settings differ, so the levels match the stored
 * control. The graph mirrors the table, which runs from centre to edge, about the middle of its
 * rectangle.
 */
#include "engine/paint/pen/grade_map.h"

#include "engine/core/raster.h"

namespace pictarelle {
namespace {

// From 1 at x = 0, where the falloff starts, to 0 at the edge.
double curveAt(eProfileCurve curve, double x) {
    // x must lie in 0 to 1, which rebuild ensures; past 1 the square roots would get negative
    // numbers. Halfway, Dome gives about 0.87, Parabola 0.75 and Spike 0.13.
    switch (curve) {
    case eProfileCurve::Dome: return std::sqrt(1 - x * x);
    case eProfileCurve::Parabola: return 1 - x * x;
    case eProfileCurve::SmoothStep: return 2 * x * x * x - 3 * x * x + 1;
    case eProfileCurve::Hollow: return std::pow(1 - x, std::log(0.3) / std::log(0.5)); // 0.3 halfway.
    case eProfileCurve::Spike: return 1 - std::sqrt(1 - (1 - x) * (1 - x));
    default: return 1 - x;
    }
}

double fractionOf(int perMille) {
    return clampInt(perMille, 0, 1000) / 1000.0;
}

} // namespace

// With a single entry, rebuild would divide by a last index of 0.
CGradeMapObj::CGradeMapObj(int count) : m_levels(std::max(count, 2)) {
    rebuild();
}

bool CGradeMapObj::setControl(const SProfileCtrl& control) {
    if (control == m_control) return false;
    m_control = control;
    rebuild();
    return true;
}

void CGradeMapObj::rebuild() {
    const double hardness = fractionOf(m_control.hardness);
    const double floor = fractionOf(m_control.floor);
    const auto last = static_cast<double>(m_levels.size() - 1);
    for (size_t index = 0; index < m_levels.size(); ++index) {
        const double beyond = static_cast<double>(index) / last - hardness;
        // At full hardness `beyond` is at most 0, so the division by 1 - hardness = 0 is not
        // reached.
        const double strength = beyond > 0 ? curveAt(m_control.curve, beyond / (1 - hardness)) : 1;
        // The floor lifts the curve without raising its top: a floor of 0.2 and a strength of 0.5
        // give 0.6, a level of 153 in 8.16.
        m_levels[index] = truncToInt((floor + strength * (1 - floor)) * kFixOne * 255);
    }
}

bool drawProfileGraph(const CGradeMapObj& map, TMTC& image, const SRect& rect, uint32_t color) {
    // A width of 2 or less would make `half` zero, and the table index below divides by it.
    if (rect.width <= 2 || !rectInsideSize(rect, image.size())) return false;
    const std::span<const int32_t> levels = map.levels();
    const size_t last = levels.size() - 1;
    const int half = (rect.width - 1) / 2;
    for (int column = 0; column < rect.width; ++column) {
        // Mirrors the columns: a width of 5 gives 2, 1, 0, 1, 2, and a width of 6 has two centre
        // columns.
        const int fromCenter = half - std::min(column, rect.width - 1 - column);
        const int64_t level = levels[fromCenter * last / half];
        // The product is taken in 64 bits, since a full level is already 255 * 65536. At that
        // level the bar is as high as the rectangle.
        const int height = static_cast<int>((level * rect.height / 255) >> kFixShift);
        image.forEachPixel({rect.left + column, rect.bottom() - height, 1, height}, color, 255, plotNormal);
    }
    return true;
}

} // namespace pictarelle
