// Builds turned, scaled, shifted and resized versions of a layer or of a whole list. The original stays as it looks, so
// that undo can keep it. A builder gives null, or nothing, when memory is short or a size is unusable.
#pragma once

#include "engine/document/layers/layer_mngr.h"
#include "engine/document/resample_method.h"

#include <memory>
#include <optional>

namespace pictarelle {

// What a rebuilt layer takes from the original besides its pixels.
enum class eLayerCopy {
    NameAndLook, // Name, visibility, opacity and blend mode.
    Attributes,  // Also depth, alpha lock and dissolve.
};

// Compacts the layer. Where the canvas and the blocks that show anything need another number of block rows or columns
// than the image has, it gives a layer of just that area; otherwise null.
std::unique_ptr<CLayerData> fitLayerToCanvas(SSize canvasSize, CLayerData& layer);
// True when the layer was replaced.
bool replaceWithFittedLayer(SSize canvasSize, std::unique_ptr<CLayerData>& layer);

struct SLayerShift {
    SSize imageSize;
    SPoint position; // Where the old image lies in the new one.
    SPoint offset;
    eLayerCopy copy = eLayerCopy::Attributes;
    bool fitToCanvas = true;
};
// Compacts the original.
std::unique_ptr<CLayerData> makeShiftedLayer(CLayerData& layer, const SLayerShift& shift);

// These two turn the layer about the centre of the canvas; positive degrees are clockwise.
std::unique_ptr<CLayerData> makeRotated90Layer(SSize canvasSize, const CLayerData& layer, eTurn turn);
std::unique_ptr<CLayerData> makeRotatedLayer(SSize canvasSize, const CLayerData& layer, float degrees);
// The whole image is scaled to `targetSize`, and the offset with it.
std::unique_ptr<CLayerData> makeScaledLayer(SSize canvasSize, const CLayerData& layer, SSize targetSize);

// Turns every layer with its canvas, in place: all of them or none.
bool rotateLayers90(CLayerMngr& layers, eTurn turn);

// For a new canvas in which the old one lies at `shift`. The layers keep every pixel.
std::unique_ptr<CLayerData> makeReframedLayer(const CLayerData& layer, SPoint shift, SSize canvasSize, eLayerCopy copy);
std::optional<CLayerMngr> makeResizeLayerEx(const CLayerMngr& layers, SPoint shift, SSize canvasSize, eLayerCopy copy);
// For a canvas cut to a rectangle of the old one. Pixels outside it are lost, and only name and look are kept.
std::optional<CLayerMngr> makeResizeLayer(const CLayerMngr& layers, const SRect& canvas);

// For a canvas resampled to a new size.
std::unique_ptr<CLayerData> makeZoomedLayer(const CLayerData& layer, SSize canvasSize, eResampleMethod method,
                                            eLayerCopy copy);
std::optional<CLayerMngr> makeZoomLayer(const CLayerMngr& layers, SSize canvasSize, eResampleMethod method,
                                        eLayerCopy copy, IUserPrompts& prompts);

// The whole source into the whole target by area averaging. Compacts the target.
bool scaleLayerImageInto(const CBlockVMTC& source, CBlockVMTC& target);

} // namespace pictarelle
