#include "engine/paint/pen/tip_geometry.h"

#include <numbers>
#include <utility>

namespace pictarelle {
namespace {

// Near an axis the disk's edge counts as parallel to the pixel's side. What is near grows with the distance.
bool isNearAxis(float larger, float smaller) {
    float near = 1.0f / 16;
    // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter): doubling a power of two is exact.
    for (float reach = 8; larger > reach; reach *= 2) near *= 2;
    return smaller < near || smaller * 200 < larger;
}

// The area of a unit square on the inner side of a line that lies `depth` beyond its centre. The line's unit normal has
// the components `larger` and `smaller`, both positive.
float areaInsideLine(float depth, float larger, float smaller) {
    const float span = larger + smaller;
    const float covered = depth + span / 2;
    if (covered <= 0) return 0;
    if (covered >= span) return 1;
    if (covered < smaller) return covered * covered / (2 * larger * smaller);
    if (covered <= larger) return (covered - smaller / 2) / larger;
    return 1 - (span - covered) * (span - covered) / (2 * larger * smaller);
}

} // namespace

float diskRimCoverage(SPointF offset, float distance, float radius) {
    const float larger = std::max(std::abs(offset.x), std::abs(offset.y));
    const float smaller = std::min(std::abs(offset.x), std::abs(offset.y));
    if (isNearAxis(larger, smaller)) return clampFloat(radius + 0.5f - larger, 0, 1);
    return areaInsideLine(radius - distance, larger / distance, smaller / distance);
}

CTipFrame::CTipFrame(int aspectPct, int degrees)
    : m_aspectPct(static_cast<float>(aspectPct)), m_stretch(100 / m_aspectPct) {
    const double radians = static_cast<float>(degrees) * std::numbers::pi_v<float> / 180;
    m_sine = static_cast<float>(std::sin(radians));
    m_cosine = static_cast<float>(std::cos(radians));
    m_fixSine = floatToFix(m_sine);
    m_fixCosine = floatToFix(m_cosine);
}

CTipEllipse::CTipEllipse(float radius, const CTipFrame& frame) {
    const float second = radius * frame.aspectPct() / 100;
    const float firstSquared = radius * radius;
    const float secondSquared = second * second;
    const float sine = frame.sine();
    const float cosine = frame.cosine();
    m_a = sine * sine * firstSquared + cosine * cosine * secondSquared;
    m_b = 2 * cosine * sine * (firstSquared - secondSquared);
    m_c = cosine * cosine * firstSquared + sine * sine * secondSquared;
    m_d = firstSquared * secondSquared;
}

CTipEllipse CTipEllipse::transposed() const {
    CTipEllipse other = *this;
    std::swap(other.m_a, other.m_c);
    return other;
}

// Both of these use that 4ac - b^2 equals 4d, which spares a thin ellipse the cancellation.

float CTipEllipse::halfHeight() const {
    return std::sqrt(m_a);
}

std::optional<SChord> CTipEllipse::chordAt(float y) const {
    if (y * y >= m_a) return std::nullopt;
    const float middle = -m_b * y / (2 * m_a);
    const float half = std::sqrt(m_d * (m_a - y * y)) / m_a;
    return SChord{middle - half, middle + half};
}

} // namespace pictarelle
