#include "engine/paint/pen/pen_shape.h"

#include "engine/core/scale/scale_image.h"
#include "engine/paint/pen/pen_shape_obj.h"
#include "engine/paint/pen/tip_geometry.h"

#include <utility>

namespace pictarelle {
namespace {

constexpr int kLargestRoundRadius = intToFix(kLargestTipRadius / 2);
// Elliptic and placed grids reach this much further than their tip.
constexpr int kGridMargin = intToFix(2);

int32_t quantizedRadius(int32_t radius) {
    const int step = radius >= intToFix(10) ? kFixOne / 2 : radius >= intToFix(3) ? kFixOne / 4 : kFixOne / 8;
    return std::max(radius / step * step, kFixOne / 16);
}

int oversampleFor(SSize pixels) {
    const int side = std::max(pixels.width, pixels.height);
    if (side <= 3) return std::max(side, 2);
    if (side <= 7) return std::min(30 / side, 5);
    return clampInt(50 / side, 1, 2);
}

// A shape's angle runs against the direction in which offsets are turned into the tip's frame.
CTipFrame frameOf(const CPenShapeObj& shape) {
    return {tipAspectPct(shape.params().size), -shape.params().size.getPenAngle()};
}

SPointF scaledHalfSize(const TChannel& image, int percent) {
    const float half = static_cast<float>(percent) / 200;
    return {static_cast<float>(image.width()) * half, static_cast<float>(image.height()) * half};
}

float lengthOf(SPointF offset) {
    return std::sqrt(offset.x * offset.x + offset.y * offset.y);
}

// How much of the pixel that starts at `edge` lies within the chord.
float overlap(float edge, SChord chord) {
    return std::max(std::min(edge + 1, chord.to) - std::max(edge, chord.from), 0.0f);
}

// What a placed tip covers of one scan line.
struct SScanLine {
    SChord chord{};
    float weight = 0;
};

// `edge` is where the line of pixels starts, across the scan direction, from the tip's centre.
SScanLine scanLineAt(const CTipEllipse& outline, float radius, float edge) {
    if (radius < 0.5f) return {{-radius, radius}, edge <= 0 && edge > -1 ? 0.5f : 0};
    const auto chord = outline.chordAt(edge + 0.5f);
    if (!chord) return {};
    return {*chord, overlap(edge, {-outline.halfHeight(), outline.halfHeight()})};
}

} // namespace

int tipAspectPct(const SPenSize& size) {
    return clampInt(size.getPenAspectPct(), 1, 100);
}

SSize imageTipHalfSize(const CPenShapeObj& shape, int percent) {
    const SPointF half = scaledHalfSize(*shape.image(), percent);
    const CTipFrame frame = frameOf(shape);
    const float sine = std::abs(frame.sine());
    const float cosine = std::abs(frame.cosine());
    const auto roundedUp = [](float length) { return (floatToFix(length) + 7) & ~7; };
    return {roundedUp(half.x * cosine + half.y * sine), roundedUp(half.x * sine + half.y * cosine)};
}

bool CPenShape::setProfile(const SProfileCtrl& control) {
    if (!m_profile.setControl(control)) return false;
    m_key.reset();
    return true;
}

bool CPenShape::setOption(bool& option, bool on) {
    if (std::exchange(option, on) == on) return false;
    m_key.reset();
    return true;
}

bool CPenShape::fail() {
    m_key.reset();
    m_samples = {};
    return false;
}

bool CPenShape::allocateGrid(SSize pixels, int oversample) {
    m_key.reset();
    m_oversample = oversample;
    m_samples = {pixels.width * oversample, pixels.height * oversample};
    if (std::ssize(m_final) < m_samples.area()) m_final = CBuffer<int32_t>(m_samples.area());
    return m_final.isValid() || fail();
}

CPenShape::SSample CPenShape::diskSample(SPointF offset, float radius) const {
    const float distance = lengthOf(offset);
    return {toUnitFix(distance / radius), m_antiAlias ? toUnitFix(diskCoverage(offset, distance, radius)) : kFixOne};
}

int32_t CPenShape::finalValue(SSample sample) const {
    if (!m_falloff || !m_useProfile) return sample.coverage * 255;
    return fixMul(m_profile.levels()[fixToInt((kCurveEntries - 1) * sample.distance)], sample.coverage);
}

// The tip's centre is the centre of a pixel, so the grid has an odd number of pixels each way.
template <class Sampler> bool CPenShape::buildCentred(const SKey& key, SSize halfSize, Sampler sampleAt) {
    if (m_key == key) return true;
    const SPoint reach{fixCeil(halfSize.width - kFixHalf), fixCeil(halfSize.height - kFixHalf)};
    const SSize pixels{2 * reach.x + 1, 2 * reach.y + 1};
    if (!allocateGrid(pixels, oversampleFor(pixels))) return false;
    m_halfSize = halfSize;
    m_origin = {intToFix(reach.x) + kFixHalf, intToFix(reach.y) + kFixHalf};

    const int step = kFixOne / m_oversample;
    const SPoint first{step / 2 - m_origin.x, step / 2 - m_origin.y};
    int32_t* value = m_final.data();
    for (int row = 0; row < m_samples.height; ++row)
        for (int column = 0; column < m_samples.width; ++column)
            *value++ = finalValue(sampleAt(SPoint{first.x + column * step, first.y + row * step}));
    m_key = key;
    return true;
}

bool CPenShape::buildRound(int32_t radius) {
    radius = quantizedRadius(radius);
    if (radius > kLargestRoundRadius) return fail();
    return buildCentred({.size = radius}, {radius, radius}, [this, pixels = fixToSingle(radius)](SPoint offset) {
        return diskSample({fixToSingle(offset.x), fixToSingle(offset.y)}, pixels);
    });
}

bool CPenShape::buildEllipse(int32_t radius, int aspectPct, int degrees) {
    radius = quantizedRadius(radius);
    if (radius > intToFix(kLargestTipRadius) || !inRange(aspectPct, 1, 100)) return fail();
    const float pixels = fixToSingle(radius);
    const CTipFrame frame(aspectPct, degrees);
    const CTipEllipse outline(pixels, frame);
    const SSize halfSize{floatToFix(outline.halfWidth()) + kGridMargin, floatToFix(outline.halfHeight()) + kGridMargin};
    return buildCentred({.size = radius, .aspectPct = aspectPct, .degrees = degrees, .elliptic = true}, halfSize,
                        [&](SPoint offset) { return diskSample(frame.toTip(offset), pixels); });
}

bool CPenShape::buildImage(const CPenShapeObj& shape, int percent) {
    if (!shape.isImageTip() || !rangeContains(shape.sizeRange(), percent)) return fail();
    const TChannel& image = *shape.image();
    const CScaleImageCH_fixp scaler(image);
    const CTipFrame frame = frameOf(shape);
    const float halfDiagonal = lengthOf(scaledHalfSize(image, percent));
    const SPointF middle = scaledHalfSize(image, 100);
    const float scale = 100 / static_cast<float>(percent);
    const int footprint = floatToFix(scale);

    const SPenSize& size = shape.params().size;
    const SKey key{percent, tipAspectPct(size), size.getPenAngle(), shape.getId()};
    return buildCentred(key, imageTipHalfSize(shape, percent), [&](SPoint offset) {
        const SPointF onTip = frame.toTip(offset);
        const SPoint corner{floatToFix(middle.x + (onTip.x - 0.5f) * scale),
                            floatToFix(middle.y + (onTip.y - 0.5f) * scale)};
        const int lightness =
            scaler.sampleClipped(edgesFromPointSize(corner, {footprint, footprint})).value_or(kFixOne);
        return SSample{toUnitFix(lengthOf(onTip) / halfDiagonal), kFixOne - lightness};
    });
}

bool CPenShape::buildPlacedRound(SPoint at, bool scanAlongY, int32_t radius) {
    return radius <= kLargestRoundRadius ? buildPlaced(at, scanAlongY, radius, {}) : fail();
}

bool CPenShape::buildPlacedEllipse(SPoint at, bool scanAlongY, int32_t radius, int aspectPct, int degrees) {
    if (radius > intToFix(kLargestTipRadius) || !inRange(aspectPct, 1, 100)) return fail();
    return buildPlaced(at, scanAlongY, radius, {aspectPct, degrees});
}

// The grid's pixels are the target's own; the centre lies in the middle one, at the dab's fraction.
bool CPenShape::buildPlaced(SPoint at, bool scanAlongY, int32_t radius, const CTipFrame& frame) {
    if (radius <= 0) return fail();
    const int reach = fixCeil(radius + kGridMargin);
    const int side = 2 * reach + 1;
    if (!allocateGrid({side, side}, 1)) return false;
    m_halfSize = {radius, radius};
    m_origin = {intToFix(reach) + (at.x & kFixFractionMask), intToFix(reach) + (at.y & kFixFractionMask)};
    std::fill_n(m_final.data(), m_samples.area(), 0);

    const float pixels = fixToSingle(radius);
    const CTipEllipse outline = scanAlongY ? CTipEllipse(pixels, frame).transposed() : CTipEllipse(pixels, frame);
    // Takes (along, across) the scan direction to (x, y), and back.
    const auto oriented = [scanAlongY](SPoint point) { return scanAlongY ? SPoint{point.y, point.x} : point; };
    const SPoint origin = oriented(m_origin);
    for (int across = 0; across < side; ++across) {
        const SScanLine line = scanLineAt(outline, pixels, fixToSingle(intToFix(across) - origin.y));
        for (int along = 0; line.weight > 0 && along < side; ++along) {
            const float coverage = line.weight * overlap(fixToSingle(intToFix(along) - origin.x), line.chord);
            if (coverage <= 0) continue;
            const SPoint cell = oriented({along, across});
            const SPoint offset{intToFix(cell.x) + kFixHalf - m_origin.x, intToFix(cell.y) + kFixHalf - m_origin.y};
            const SSample sample{toUnitFix(lengthOf(frame.toTip(offset)) / pixels), toUnitFix(coverage)};
            m_final[cell.y * side + cell.x] = finalValue(sample);
        }
    }
    return true;
}

int32_t CPenShape::tipValueAt(int32_t dx, int32_t dy) const {
    int32_t level = 0;
    tipRowAt(dx, dy, {&level, 1});
    return level;
}

void CPenShape::tipRowAt(int32_t dx, int32_t dy, std::span<int32_t> levels) const {
    const auto sampleOf = [this](int64_t offset) { return (offset * m_oversample) >> kFixShift; };
    const int64_t row = sampleOf(int64_t{dy} + m_origin.y);
    const int64_t firstColumn = sampleOf(int64_t{dx} + m_origin.x);
    std::ranges::fill(levels, 0);
    if (row < 0 || row >= m_samples.height) return;

    const auto firstPixelFrom = [&](int column) {
        return std::clamp<int64_t>(-floorDiv(firstColumn - column, m_oversample), 0, std::ssize(levels));
    };
    const int64_t begin = firstPixelFrom(0);
    const int64_t end = firstPixelFrom(m_samples.width);
    if (begin == end) return;
    const int32_t* const samples = &m_final[row * m_samples.width + firstColumn + begin * m_oversample];
    const std::span<int32_t> inside = levels.subspan(begin, end - begin);
    if (m_oversample == 1)
        std::copy_n(samples, inside.size(), inside.begin());
    else
        for (size_t x = 0; x < inside.size(); ++x) inside[x] = samples[x * m_oversample];
}

} // namespace pictarelle
