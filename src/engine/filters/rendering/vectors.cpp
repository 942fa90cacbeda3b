/*
 * Does the arithmetic of the vectors, widening to long double for turns, lengths and products and
 * rounding the result at the end. Both vector types turn through one shared function. TVector2
 * hands it the long double cosine and sine of an STurn2, while TVector3 works them out on each
 * call and rounds them to double first.
 */
#include "engine/filters/rendering/vectors.h"

#include <cmath>

namespace pictarelle {
namespace {

using TExtended = long double;

double hypot3(TExtended x, TExtended y, TExtended z) {
    return static_cast<double>(std::sqrt(x * x + y * y + z * z));
}

void turn(float& from, float& toward, TExtended cosine, TExtended sine) {
    // Both are copied first because the second assignment still needs the old `from`. A quarter
    // turn takes (1, 0) to (0, 1).
    const TExtended a = from, b = toward;
    from = static_cast<float>(cosine * a - sine * b);
    toward = static_cast<float>(sine * a + cosine * b);
}

// `Real` is the precision in which the sine and the cosine are kept.
template <class Real> void turn(float& from, float& toward, double angle) {
    turn(from, toward, static_cast<Real>(std::cos(TExtended{angle})), static_cast<Real>(std::sin(TExtended{angle})));
}

} // namespace

STurn2::STurn2(double angle) : cosine(std::cos(TExtended{angle})), sine(std::sin(TExtended{angle})) {}

void TVector2::rotate(const STurn2& turn) {
    pictarelle::turn(x, y, turn.cosine, turn.sine);
}

void TVector2::scale(float factor) {
    x *= factor;
    y *= factor;
}

float TVector2::length() const {
    return static_cast<float>(std::sqrt(TExtended{x} * x + TExtended{y} * y));
}

double TVector3::dot(const TVector3& other) const {
    return static_cast<double>(TExtended{x} * other.x + TExtended{y} * other.y + TExtended{z} * other.z);
}

double TVector3::distanceTo(const TVector3& other) const {
    return hypot3(TExtended{x} - other.x, TExtended{y} - other.y, TExtended{z} - other.z);
}

void TVector3::subtract(const TVector3& other) {
    *this = {x - other.x, y - other.y, z - other.z};
}

void TVector3::setLength(double length) {
    const double current = hypot3(x, y, z);
    // Dividing by this length would fail. Otherwise (3, 0, 4) set to length 10 gets the factor 10
    // / 5 = 2 and becomes (6, 0, 8).
    if (current == 0) return;
    const TExtended factor = TExtended{length} / current;
    *this = {static_cast<float>(x * factor), static_cast<float>(y * factor), static_cast<float>(z * factor)};
}

void TVector3::rotateY(double angle) {
    turn<double>(x, z, angle);
}

void TVector3::rotateZ(double angle) {
    turn<double>(x, y, angle);
}

} // namespace pictarelle
