#include "engine/document/layers/rotate_resample.h"

#include "engine/core/blocks/layer_blocks.h"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace pictarelle {
namespace {

// Where the centre of a target pixel comes from, counted from the centre of the source's first pixel.
SFixPoint sourcePoint(const SRotation& rotation, int x, int y) {
    const SFixPoint fromCenter{int64_t{x} * kFixOne + kFixHalf - rotation.targetCenter.x,
                               int64_t{y} * kFixOne + kFixHalf - rotation.targetCenter.y};
    const SFixPoint turned = rotatePointFix(fromCenter, {-rotation.angle.sin, rotation.angle.cos});
    return {rotation.sourceCenter.x + turned.x - kFixHalf, rotation.sourceCenter.y + turned.y - kFixHalf};
}

// Toward zero, so a point just left of or above the image still reads its first two columns or rows.
SPoint firstSample(SFixPoint point) {
    return {saturateToInt(point.x / kFixOne), saturateToInt(point.y / kFixOne)};
}

uint32_t sampleBilinear(const CBlockVMTC& source, SFixPoint point) {
    const int right = static_cast<int>(point.x & kFixFractionMask), left = kFixOne - right;
    const int lower = static_cast<int>(point.y & kFixFractionMask), upper = kFixOne - lower;
    std::array weights{fixMul(left, upper), fixMul(right, upper), fixMul(left, lower), 0};
    weights[3] = kFixOne - weights[0] - weights[1] - weights[2];

    const SPoint first = firstSample(point);
    const SPoint last = first + SPoint{1, 1};
    const std::array samples{source.pixelOrDefault(first.x, first.y), source.pixelOrDefault(last.x, first.y),
                             source.pixelOrDefault(first.x, last.y), source.pixelOrDefault(last.x, last.y)};
    const auto mean = [&](auto channelOf) {
        int sum = 0;
        for (size_t corner = 0; corner < samples.size(); ++corner) sum += weights[corner] * channelOf(samples[corner]);
        return static_cast<uint8_t>(fixToInt(sum));
    };
    return makeArgb(mean(alphaOf), mean(redOf), mean(greenOf), mean(blueOf));
}

// Every source pixel that a piece of the target reads.
SEdges sampledArea(const SRotation& rotation, const SRect& piece) {
    SEdges area = edgesFromPointSize(firstSample(sourcePoint(rotation, piece.left, piece.top)), {1, 1});
    for (const int y : {piece.top, piece.bottom()})
        for (const int x : {piece.left, piece.right()}) edgesAddPoint(area, firstSample(sourcePoint(rotation, x, y)));
    inflateEdges(area, 1);
    return area;
}

// The one colour of an area, where the blocks tell it without a look at their pixels.
std::optional<uint32_t> flatColor(const CBlockVMTC& image, const SEdges& area) {
    const uint32_t color = image.pixelOrDefault(area.left, area.top);
    bool flat = rectInsideSize(edgesToRect(area), image.size()) || color == image.defaultValue();
    image.forEachBlockInRect(edgesToRect(area), [&](const SRect& piece) {
        const auto* block = image.blockAtPixel(piece.left, piece.top);
        flat &= !block->isAllocated() && block->uniform == color;
    });
    return flat ? std::optional(color) : std::nullopt;
}

// Fills a piece of the target, whose corner is at `corner`.
void rotatePiece(SPixelArea<uint32_t> area, SPoint corner, const CBlockVMTC& source, const SRotation& rotation) {
    if (const auto flat = flatColor(source, sampledArea(rotation, {corner.x, corner.y, area.width, area.height})))
        return forEachPixel(area, [color = *flat](uint32_t& pixel) { pixel = color; });
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            area.row(y)[x] = sampleBilinear(source, sourcePoint(rotation, corner.x + x, corner.y + y));
}

} // namespace

SFixAngle SFixAngle::fromDegrees(float degrees) {
    const double radians = degrees * std::numbers::pi / 180;
    return {roundToInt(std::sin(radians) * kFixOne), roundToInt(std::cos(radians) * kFixOne)};
}

bool rotateResample(CBlockVMTC& target, const CBlockVMTC& source, const SRotation& rotation) {
    return target.editEachPieceShared(
        target.getBounds(), CBlockVMTC::eCompact::AsItGoes,
        [&](SPixelArea<uint32_t> area, SPoint corner) { rotatePiece(area, corner, source, rotation); });
}

} // namespace pictarelle
