// A PSD document as plain values: what the reader gives and the writer takes. Pixels travel apart from it, a channel at
// a time, one byte a pixel and the top row first.
#pragma once

#include "engine/core/blend/blend_mode.h"
#include "engine/core/geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace pictarelle {

// The generation of readers that a file is written for. It is not stored.
inline constexpr int kDefaultPsdVersion = 6;

enum class ePsdColorMode : uint16_t { Bitmap = 0, Grayscale = 1, Rgb = 3 };

// A layer may have channels with other ids too. In a grey or bitmap document, Red is the one colour channel.
enum class ePsdChannel : int16_t { LayerMask = -2, Transparency = -1, Red = 0, Green = 1, Blue = 2 };

// The byte of a pixel in memory that a channel holds; none for layer masks and unknown channels.
constexpr std::optional<int> psdChannelByte(ePsdChannel id) {
    switch (id) {
    case ePsdChannel::Blue: return 0;
    case ePsdChannel::Green: return 1;
    case ePsdChannel::Red: return 2;
    case ePsdChannel::Transparency: return 3;
    default: return std::nullopt;
    }
}

// Group markers and adjustment layers are layers too, mostly with empty bounds.
struct SPsdLayer {
    std::string name;
    int number = -1; // negative when the file gives none
    SEdges bounds;   // on the canvas; never inside out
    eBlendMode mode = eBlendMode::Normal;
    bool dissolve = false; // takes the place of the mode, which reads as Normal
    uint8_t opacity = 255;
    bool alphaLocked = false;
    bool hidden = false;
    bool pixelsIrrelevant = false; // marks shape, fill and group records; never written
    bool operator==(const SPsdLayer&) const = default;
};

struct SPsdDocument {
    SSize size;
    int dpi = 72;
    ePsdColorMode colorMode = ePsdColorMode::Rgb; // always Rgb when written
    std::vector<SPsdLayer> layers;                // the bottom one first; none when there is only the merged image
    int currentLayer = -1;                        // as stored, so not always an index; -1 when the file gives none
    int layerCounter = 0;                         // 0 when the file gives none
    // The names, perhaps empty, of the channels that follow the merged image's colours and transparency.
    std::vector<std::string> extraChannels;

    int colorChannelCount() const { return colorMode == ePsdColorMode::Rgb ? 3 : 1; }
    bool operator==(const SPsdDocument&) const = default;
};

} // namespace pictarelle
