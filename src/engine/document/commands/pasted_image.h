// An image on its way into a picture, from the clipboard, a file, a scanner or an event.
#pragma once

#include "engine/core/geometry.h"
#include "engine/events/layer_record.h"

#include <optional>
#include <string>

namespace pictarelle {

class TMTC;

struct SPastedImage {
    const TMTC& raster;
    // Of the layer that it was copied from. The name counts only together with the attributes.
    std::string name = {};
    std::optional<SLayerRecord> attributes = {};
};

// On the canvas, of the layer that TPaper::pasteAsLayer makes on a canvas of that size: large enough for the image, and
// for the canvas at the offset that the layer is going to have; the image lands where the record puts it.
SEdges pastedLayerBounds(const SPastedImage& image, SSize canvasSize);

} // namespace pictarelle
