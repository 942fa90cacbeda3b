/*
 * Builds replacement layers for shifting, turning, scaling, zooming and reframing. A new layer
 * starts as a frame of image size, offset and canvas size, which makeBlankLayer allocates and
 * gives the original's attributes before the pixels are transferred. A null layer means failure,
 * except from fitLayerToCanvas, where it also stands for a layer that already fits. Operations on
 * the whole list build a successor through rebuildLayers, apart from rotateLayers90, which changes
 * the given layers in place.
 */
#include "engine/document/layers/layer_geometry.h"

#include "engine/document/block_transfer.h"
#include "engine/document/layers/rotate_resample.h"
#include "engine/document/user_prompts.h"

#include <cmath>
#include <vector>

namespace pictarelle {
namespace {

struct SLayerFrame {
    SSize imageSize;
    SPoint offset;
    SSize canvasSize;
};

// A transparent layer that is to take the original's place.
std::unique_ptr<CLayerData> makeBlankLayer(const CLayerData& original, const SLayerFrame& frame,
                                           eLayerCopy copy = eLayerCopy::Attributes) {
    auto layer = CLayerData::create(frame.imageSize, original.blend.mode);
    if (!layer) return nullptr;
    layer->index = original.index;
    layer->offset = frame.offset;
    layer->canvasSize = frame.canvasSize;
    layer->copyAttributes(original);
    if (copy == eLayerCopy::NameAndLook) {
        layer->setDepth(0);
        layer->lockAlpha = false;
        layer->blend.dissolve = false;
        layer->blend.density = SLayerBlend{}.density;
    }
    return layer;
}

// A layer whose image is `area`, for a canvas that is `canvas`, both given on the original's canvas.
std::unique_ptr<CLayerData> makeLayerOfArea(const CLayerData& original, const SEdges& area, const SRect& canvas,
                                            eLayerCopy copy) {
    auto layer = makeBlankLayer(original, {edgesSize(area), canvas.topLeft() - area.topLeft(), canvas.size()}, copy);
    // The original starts at -offset on its canvas. With offset 30 and an area that starts at -10,
    // it goes to position -30 + 10 = -20, so its first 20 columns fall outside the new image.
    if (!layer || !placeLayerImageCompact(layer->image, original.image, -original.offset - area.topLeft()))
        return nullptr;
    return layer;
}

template <class Build>
std::optional<CLayerMngr> rebuildLayers(const CLayerMngr& layers, SSize canvasSize, std::string_view failure,
                                        Build&& build) {
    try {
        // The given list stays as it is while the successor fills up, so one failed layer can
        // discard the whole attempt. Adding at the end keeps the order, and the current layer is
        // set last, once the layers are in place.
        CLayerMngr rebuilt = layers.makeSuccessor(canvasSize);
        for (const auto& layer : layers) {
            auto built = build(*layer);
            if (!built || rebuilt.insertExisting(rebuilt.count(), std::move(built)) < 0) return std::nullopt;
        }
        rebuilt.setCurrent(layers.current());
        return rebuilt;
    } catch (const std::exception&) {
        debugOutput(failure);
        return std::nullopt;
    }
}

// One axis of a new image: its length, and where the canvas starts in it.
struct SExtent {
    int length;
    int offset;
};

// An image that holds the range from `low` to `high`, in 16.16 from the canvas's centre, and all of the canvas.
SExtent extentOfTurnedRange(int64_t low, int64_t high, int canvasLength) {
    const int64_t half = int64_t{canvasLength} * kFixHalf;
    // On a canvas of 100, half is 50. A range from -70 to 70 begins 20 before the canvas, so the
    // offset is 20 and the length 140. A range from -30 to 30 begins on the canvas, so the offset
    // is 0, and its end at 30 + 50 = 80 is raised to the canvas's 100.
    const bool startsOnCanvas = std::abs(low) < half;
    const int64_t offset = startsOnCanvas ? 0 : (-low - half) / kFixOne;
    const int64_t length = (startsOnCanvas ? high + half : high - low) / kFixOne;
    return {saturateToInt(std::max<int64_t>({length, canvasLength, canvasLength + offset})), saturateToInt(offset)};
}

// An image that holds a turned one in which the canvas starts at `start`, and all of the canvas.
SExtent extentOfTurnedImage(int turnedLength, int64_t start, int canvasLength) {
    // A negative start means that the turned image begins inside the canvas. With length 80, start
    // -10 and canvas 100 the offset is 0, the image would end at 90, and the length becomes 100.
    // With length 150 and start 20 both are kept.
    const int64_t offset = std::max<int64_t>(start, 0);
    return {saturateToInt(std::max(turnedLength + offset - start, canvasLength + offset)), saturateToInt(offset)};
}

constexpr SSize turned(SSize size) {
    return {size.height, size.width};
}

// Where the corner of the turned canvas lies in the turned image.
SPoint turnedOffset(const CLayerData& layer, SSize canvasSize, eTurn turn) {
    const SEdges bounds = layer.getBoundsOnCanvas();
    // The overhang is how far the image reaches past the canvas's right and bottom sides. A
    // clockwise turn makes the bottom side the left one and the left side the top one, hence
    // overhang.y and offset.x. The other turn makes the top side the left one and the right side
    // the top one.
    const SPoint overhang = SPoint{bounds.right, bounds.bottom} - SPoint{canvasSize.width, canvasSize.height};
    return turn == eTurn::Clockwise ? SPoint{overhang.y, layer.offset.x} : SPoint{layer.offset.y, overhang.x};
}

} // namespace

std::unique_ptr<CLayerData> fitLayerToCanvas(SSize canvasSize, CLayerData& layer) {
    layer.image.compact();
    SEdges area = edgesFromSize(canvasSize);
    if (auto shown = layer.image.visibleBlockBounds()) {
        unionEdges(area, edgesFromPointSize(shown->topLeft() - layer.offset, edgesSize(*shown)));
    }
    if (alignRectToBlocks(rectFromSize(edgesSize(area))) == alignRectToBlocks(layer.imageRect())) return nullptr;
    auto fitted = makeLayerOfArea(layer, area, rectFromSize(canvasSize), eLayerCopy::Attributes);
    // To the caller null means that the layer fits, so the running command has to hear of this some other way.
    if (!fitted) warnOutOfMemory();
    return fitted;
}

bool replaceWithFittedLayer(SSize canvasSize, std::unique_ptr<CLayerData>& layer) {
    auto fitted = fitLayerToCanvas(canvasSize, *layer);
    if (!fitted) return false;
    layer = std::move(fitted);
    return true;
}

std::unique_ptr<CLayerData> makeShiftedLayer(CLayerData& layer, const SLayerShift& shift) {
    auto shifted = makeBlankLayer(layer, {shift.imageSize, shift.offset, layer.canvasSize}, shift.copy);
    layer.image.compact();
    if (!shifted || !placeLayerImageCompact(shifted->image, layer.image, shift.position)) return nullptr;
    // The result is not needed: if no fitted layer takes its place, the shifted one is returned as
    // it is.
    if (shift.fitToCanvas) replaceWithFittedLayer(layer.canvasSize, shifted);
    return shifted;
}

std::unique_ptr<CLayerData> makeRotated90Layer(SSize canvasSize, const CLayerData& layer, eTurn turn) {
    // The layer turns about (W div 2, H div 2), a whole pixel. On a canvas with one odd side a turn right and then left
    // therefore leaves it a pixel away from where it was; recordings made with the turn replay by that rule, so it
    // stays.
    const int centering = canvasSize.height / 2 - canvasSize.width / 2;
    // turnedOffset assumes that the canvas turns too, but here it keeps its shape, so the
    // difference of the half sides is added. For a layer that just covers a canvas of 200 by 100,
    // centering is -50 and start is (-50, 50). The new image becomes 200 by 200 with offset (0,
    // 50), and the turned pixels go to (50, 0).
    const SPoint start = turnedOffset(layer, canvasSize, turn) + SPoint{centering, -centering};
    const SExtent across = extentOfTurnedImage(layer.image.height(), start.x, canvasSize.width);
    const SExtent down = extentOfTurnedImage(layer.image.width(), start.y, canvasSize.height);
    const SPoint offset{across.offset, down.offset};
    auto rotated = makeBlankLayer(layer, {{across.length, down.length}, offset, canvasSize});
    if (!rotated || !layer.image.rotate90ToBlocks(rotated->image, offset - start, turn)) return nullptr;
    return rotated;
}

std::unique_ptr<CLayerData> makeRotatedLayer(SSize canvasSize, const CLayerData& layer, float degrees) {
    if (!std::isfinite(degrees)) return nullptr;
    const SFixAngle angle = SFixAngle::fromDegrees(degrees);
    // The turn is about the canvas's centre, which lies at a different place in each image when
    // their offsets differ. It is therefore worked out once for the source and once for the
    // target.
    const auto centerInImage = [canvasSize](SPoint offset) {
        return SFixPoint{int64_t{canvasSize.width} * kFixHalf + int64_t{offset.x} * kFixOne,
                         int64_t{canvasSize.height} * kFixHalf + int64_t{offset.y} * kFixOne};
    };

    const SFixPoint center = centerInImage(layer.offset);
    const auto turnCorner = [&](int64_t x, int64_t y) {
        return rotatePointFix({x * kFixOne - center.x, y * kFixOne - center.y}, angle);
    };
    const SSize size = layer.imageSize();
    const SFixPoint a = turnCorner(0, 0), b = turnCorner(size.width, 0);
    const SFixPoint c = turnCorner(0, size.height), d = turnCorner(size.width, size.height);
    const auto [left, right] = std::minmax({a.x, b.x, c.x, d.x});
    const auto [top, bottom] = std::minmax({a.y, b.y, c.y, d.y});
    const SExtent across = extentOfTurnedRange(left, right, canvasSize.width);
    const SExtent down = extentOfTurnedRange(top, bottom, canvasSize.height);

    auto rotated = makeBlankLayer(layer, {{across.length, down.length}, {across.offset, down.offset}, canvasSize});
    if (!rotated) return nullptr;
    const SRotation rotation{.angle = angle, .sourceCenter = center, .targetCenter = centerInImage(rotated->offset)};
    if (!rotateResample(rotated->image, layer.image, rotation)) return nullptr;
    return rotated;
}

std::unique_ptr<CLayerData> makeScaledLayer(SSize canvasSize, const CLayerData& layer, SSize targetSize) {
    if (targetSize.isEmpty() || !layer.image.isValid()) return nullptr;
    // With an image 200 wide, offset 50 and target width 100, the offset becomes 25. A canvas of
    // 100 then reaches to 125, so the new image is 125 wide and the scaled pixels take up 100 of
    // it.
    const SPoint offset{saturateToInt(int64_t{targetSize.width} * layer.offset.x / layer.image.width()),
                        saturateToInt(int64_t{targetSize.height} * layer.offset.y / layer.image.height())};
    const SEdges canvas = edgesFromPointSize(offset, canvasSize);
    const SSize size{std::max(canvas.right, targetSize.width), std::max(canvas.bottom, targetSize.height)};
    auto scaled = makeBlankLayer(layer, {size, offset, canvasSize});
    if (!scaled || !scaleImageCompact(scaled->image, targetSize, layer.image)) return nullptr;
    return scaled;
}

bool rotateLayers90(CLayerMngr& layers, eTurn turn) {
    // All turned images are made before any layer is touched, so a lack of memory leaves the list
    // as it was.
    std::vector<CBlockVMTC> images;
    images.reserve(layers.count());
    for (const auto& layer : layers) {
        CBlockVMTC& image = images.emplace_back(turned(layer->imageSize()));
        if (!image.isValid() || !layer->image.rotate90ToBlocks(image, {}, turn)) return false;
    }
    layers.setCanvasSize(turned(layers.canvasSize()));
    for (const auto& layer : layers) {
        // turnedOffset reads the layer's old image size, offset and canvas size, so it has to run
        // before those are replaced.
        layer->offset = turnedOffset(*layer, layer->canvasSize, turn);
        layer->canvasSize = layers.canvasSize();
        layer->swapImage(std::move(images[layer->index]));
    }
    return true;
}

std::unique_ptr<CLayerData> makeReframedLayer(const CLayerData& layer, SPoint shift, SSize canvasSize,
                                              eLayerCopy copy) {
    const SRect canvas = rectFromPointSize(-shift, canvasSize);
    SEdges area = layer.getBoundsOnCanvas();
    unionEdges(area, rectToEdges(canvas));
    return makeLayerOfArea(layer, area, canvas, copy);
}

std::optional<CLayerMngr> makeResizeLayerEx(const CLayerMngr& layers, SPoint shift, SSize canvasSize, eLayerCopy copy) {
    return rebuildLayers(layers, canvasSize, "makeResizeLayerEx: Exception!",
                         [&](const CLayerData& layer) { return makeReframedLayer(layer, shift, canvasSize, copy); });
}

std::optional<CLayerMngr> makeResizeLayer(const CLayerMngr& layers, const SRect& canvas) {
    return rebuildLayers(layers, canvas.size(), "makeResizeLayer: Exception!", [&](const CLayerData& layer) {
        // Area and canvas are the same here, so each layer gets the offset 0 and loses what lies
        // outside; makeReframedLayer would keep it.
        return makeLayerOfArea(layer, rectToEdges(canvas), canvas, eLayerCopy::NameAndLook);
    });
}

std::unique_ptr<CLayerData> makeZoomedLayer(const CLayerData& layer, SSize canvasSize, eResampleMethod method,
                                            eLayerCopy copy) {
    if (canvasSize.isEmpty() || layer.canvasSize.isEmpty()) return nullptr;
    const auto zoomAxis = [](SExtent extent, int from, int to) {
        const auto ratio = static_cast<float>(static_cast<double>(to) / from);
        const auto zoom = [ratio](double value) { return floorToInt(value * ratio + 0.5); };
        const int length = zoom(extent.length);
        const int offset = zoom(extent.offset);
        // A layer that covered the canvas is held to it; one that did not keeps its place on the canvas.
        const bool covered = inRange(extent.offset, 0, extent.length - from);
        // An image 120 wide at offset 10, zoomed from a canvas of 100 to 50, gets the length 60
        // and the offset 5. The ratio is a float, so length and offset can round apart; the limit
        // length - to keeps the canvas covered.
        return SExtent{length, covered ? std::min(offset, length - to) : offset};
    };
    const SExtent across = zoomAxis({layer.image.width(), layer.offset.x}, layer.canvasSize.width, canvasSize.width);
    const SExtent down = zoomAxis({layer.image.height(), layer.offset.y}, layer.canvasSize.height, canvasSize.height);

    auto zoomed = makeBlankLayer(layer, {{across.length, down.length}, {across.offset, down.offset}, canvasSize}, copy);
    if (!zoomed) return nullptr;
    const bool complete = method == eResampleMethod::Samples ? layer.image.resampleTo(zoomed->image)
                                                             : scaleLayerImageInto(layer.image, zoomed->image);
    return complete ? std::move(zoomed) : nullptr;
}

std::optional<CLayerMngr> makeZoomLayer(const CLayerMngr& layers, SSize canvasSize, eResampleMethod method,
                                        eLayerCopy copy, IUserPrompts& prompts) {
    const auto progress = prompts.openProgress(layers.count(), "更改解析度中", "");
    return rebuildLayers(layers, canvasSize, "makeZoomLayer: Exception!", [&](const CLayerData& layer) {
        progress->setMessage(layer.name + "を处理中...");
        auto zoomed = makeZoomedLayer(layer, canvasSize, method, copy);
        // The step counts even when zoomed is null; rebuildLayers stops right after.
        progress->advance(1);
        return zoomed;
    });
}

bool scaleLayerImageInto(const CBlockVMTC& source, CBlockVMTC& target) {
    return scaleImageCompact(target, target.size(), source);
}

} // namespace pictarelle
