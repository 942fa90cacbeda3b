// Layers and masks made from rasters, and read back as the canvas sees them.
#pragma once

#include "engine/document/layers/layer_data.h"
#include "engine/document/masks/mask_data.h"

#include <memory>

namespace pictarelle {

// A normal layer. Without a canvas size the canvas is as large as the pixels.
inline std::unique_ptr<CLayerData> layerOf(const TMTC& pixels, SPoint offset = {}, SSize canvasSize = {}) {
    auto layer = CLayerData::create(pixels.size(), eBlendMode::Normal);
    layer->image.loadAllFrom(pixels);
    layer->offset = offset;
    if (!canvasSize.isEmpty()) layer->canvasSize = canvasSize;
    return layer;
}

inline std::unique_ptr<CMaskData> maskOf(const TChannel& values, SPoint offset = {}) {
    auto mask = CMaskData::create(edgesFromPointSize(-offset, values.size()));
    mask->image.loadAllFrom(values);
    return mask;
}

// An area of the canvas; zero where the image does not reach.
inline TMTC onCanvas(const CLayerData& layer, const SRect& area) {
    TMTC pixels(area.size());
    layer.image.drawAllTo(pixels, -layer.offset - area.topLeft());
    return pixels;
}
inline TMTC onCanvas(const CLayerData& layer) {
    return onCanvas(layer, rectFromSize(layer.canvasSize));
}
inline TChannel onCanvas(const CMaskData& mask, const SRect& area) {
    TChannel values(area.size());
    mask.image.drawAllTo(values, -mask.offset - area.topLeft());
    return values;
}

} // namespace pictarelle
