// The PSD writer: 8-bit RGB with layers, a merged image and extra channels.
#pragma once

#include "engine/io/fields.h"
#include "engine/io/psd/psd_document.h"
#include "engine/io/status.h"

#include <functional>

namespace pictarelle {

class TMTC;

// Where the writer gets the pixels. Each function fills a plane that it is given zeroed.
struct SPsdPixels {
    // Called layer by layer for Transparency, Red, Green and Blue, with a plane the size of the layer's bounds.
    std::function<void(size_t layer, ePsdChannel id, std::span<uint8_t> plane)> layerChannel;
    // Then for Red, Green and Blue and for each extra channel, with a plane the size of the canvas.
    std::function<void(ePsdChannel id, std::span<uint8_t> plane)> mergedChannel;
    std::function<void(size_t index, std::span<uint8_t> plane)> extraChannel;
    const TMTC* preview = nullptr; // upright; stored as the thumbnail
};

// The whole file. ImageTooLarge when the document is beyond what the format can hold, Exception when memory runs out.
// What the format gained after `version` is left out.
CResult<Bytes> encodePsd(const SPsdDocument& document, const SPsdPixels& pixels, int version = kDefaultPsdVersion);

} // namespace pictarelle
