// The undo steps for changes that a command makes inside an image.
#pragma once

#include "engine/core/blocks/layer_blocks.h"
#include "engine/document/layers/layer_data.h"
#include "engine/document/undo/undo_data.h"

namespace pictarelle {

class CMaskData;

// These hold what the layer has now, and are made before it changes. Null when memory is short.
std::unique_ptr<IUndoStep> makePixelsStep(const CLayerData& layer, const SRect& rect);
std::unique_ptr<IUndoStep> makeAlphaStep(const CLayerData& layer);
// From a copy of the layer's image as it was.
std::unique_ptr<IUndoStep> makePixelsStep(const CLayerData& layer, CBlockVMTC formerImage);

// These hold no pixels: each exchange runs the operation, or its inverse.
std::unique_ptr<IUndoStep> makeTransformStep(const CLayerData& layer, eLayerTransform type);
std::unique_ptr<IUndoStep> makeMaskInversionStep(const CMaskData& mask);
// The first exchange turns all layers and the canvas that way.
std::unique_ptr<IUndoStep> makeCanvasTurnStep(eTurn turn);

} // namespace pictarelle
