/*
 * A picture is flattened here into plain rasters and lines of text, so that two states can be
 * compared long after the first has changed. Comparing goes from the canvas to the layers and then
 * the masks, and stops at the first difference with a message that names it. A separate check
 * holds a live picture against itself, comparing its composite and working image with what its
 * layers give.
 */
#include "support/picture_snapshot.h"

#include "engine/document/paper.h"
#include "support/rasters.h"

#include <sstream>

namespace pictarelle {
namespace {

using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;
using testing::PrintToString;

// The block image is drawn into a raster of its own size, so the result shares nothing with the
// picture and can be compared with ==.
template <class Raster, class Blocks> Raster flatCopy(const Blocks& blocks) {
    Raster raster(blocks.size());
    blocks.drawAllTo(raster);
    return raster;
}

std::string describe(const CLayerData& layer) {
    const SLayerBlend& blend = layer.blend;
    std::ostringstream text;
    // Whatever is written here takes part in the comparison, and whatever is not goes unnoticed. A
    // new layer attribute has to be added to this text.
    text << layer.name << ", offset " << PrintToString(layer.offset) << ", canvas " << PrintToString(layer.canvasSize)
         << ", visible " << layer.visible << ", locked " << layer.lockAlpha << ", depth " << layer.depth() << ", mode "
         << static_cast<int>(blend.mode) << ", opacity " << +blend.opacity << ", density " << +blend.density;
    // The seed shows only in layers that dissolve, so a different one elsewhere is no difference.
    if (blend.dissolve) text << ", dissolves from " << blend.random.seed;
    return text.str();
}

template <class Items> AssertionResult sameItems(const char* noun, const Items& actual, const Items& expected) {
    // Equal counts come first, since the loop uses one index for both lists.
    if (actual.size() != expected.size())
        return AssertionFailure() << actual.size() << ' ' << noun << "s, expected " << expected.size();
    for (size_t i = 0; i < actual.size(); ++i) {
        if (actual[i].attributes != expected[i].attributes)
            return AssertionFailure() << noun << ' ' << i << " is\n  " << actual[i].attributes << "\nexpected\n  "
                                      << expected[i].attributes;
        // The plain comparison decides, and samePixels is called only to describe a difference
        // already found.
        if (actual[i].image != expected[i].image)
            return samePixels(actual[i].image, expected[i].image) << " (" << noun << ' ' << i << ')';
    }
    return AssertionSuccess();
}

AssertionResult compositeIsCurrent(const TPaper& paper) {
    const auto dissolves = [](const auto& layer) { return layer->blend.dissolve; };
    // These pictures pass unchecked, as a fresh composition is not expected to match the kept one.
    if (paper.getGridVisible() || std::ranges::any_of(paper.layers(), dissolves)) return AssertionSuccess();
    // Counting up to the number of layers composes all of them, over the whole canvas.
    const TMTC fresh = paper.composeBelow(paper.getLayerCount(), paper.canvasRect());
    return paper.compositeImage() == fresh ? AssertionSuccess()
                                           : samePixels(paper.compositeImage(), fresh) << " (the composite)";
}

} // namespace

SPictureSnapshot snapshotOf(const TPaper& paper) {
    SPictureSnapshot snapshot;
    snapshot.canvas = PrintToString(paper.canvasSize()) + ", paper " + std::to_string(paper.state().paperColor);
    for (const auto& layer : paper.layers())
        snapshot.layers.push_back({describe(*layer), flatCopy<TMTC>(layer->image)});
    for (const auto& mask : paper.masks())
        snapshot.masks.push_back(
            {mask->name + ", offset " + PrintToString(mask->offset), flatCopy<TChannel>(mask->image)});
    return snapshot;
}

AssertionResult samePicture(const SPictureSnapshot& actual, const SPictureSnapshot& expected) {
    if (actual.canvas != expected.canvas)
        return AssertionFailure() << "canvas " << actual.canvas << ", expected " << expected.canvas;
    const AssertionResult layers = sameItems("layer", actual.layers, expected.layers);
    // The masks are compared only when the layers agree; otherwise the layers' message is passed
    // on.
    return layers ? sameItems("mask", actual.masks, expected.masks) : layers;
}

AssertionResult samePicture(const TPaper& actual, const SPictureSnapshot& expected) {
    return samePicture(snapshotOf(actual), expected);
}

AssertionResult isInStep(TPaper& paper) {
    // Sizes are checked before any pixels, so a part that missed a resize is reported as that and
    // not as a pixel difference.
    for (const SSize size : {paper.compositeImage().size(), paper.layers().canvasSize(), paper.masks().canvasSize()})
        if (size != paper.canvasSize())
            return AssertionFailure() << "a part has the canvas size " << PrintToString(size);
    for (const auto& layer : paper.layers()) {
        // Layers that the working image does not claim to hold have nothing to be compared with.
        if (!paper.getFlowImage().holds(*layer)) continue;
        // The working image is copied into a raster of the layer's size, so that the comparison is
        // between rasters of equal size.
        TMTC held(layer->imageSize());
        held.copyFrom(paper.getFlowImage().pixels());
        const TMTC stored = flatCopy<TMTC>(layer->image);
        if (held != stored) return samePixels(held, stored) << " (the working image)";
    }
    return compositeIsCurrent(paper);
}

} // namespace pictarelle
