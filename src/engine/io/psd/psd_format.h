// The records and constants of the PSD format that its reader and writer share. Its numbers are big-endian.
#pragma once

#include "engine/io/fields.h"
#include "engine/io/psd/psd_document.h"

namespace pictarelle {

// A signature or key as a big-endian word.
constexpr uint32_t psdKey(const char (&letters)[5]) {
    uint32_t key = 0;
    for (int i = 0; i < 4; ++i) key = key << 8 | static_cast<uint8_t>(letters[i]);
    return key;
}

constexpr uint32_t kPsdFileSignature = psdKey("8BPS");
// The same as the file begins with it.
inline constexpr std::string_view kPsdFileStart = "8BPS";
constexpr uint32_t kPsdBlockSignature = psdKey("8BIM");
constexpr uint32_t kPsdUnicodeNameKey = psdKey("luni");
constexpr uint32_t kPsdLayerNumberKey = psdKey("lyid");
constexpr uint32_t kPsdDissolveKey = psdKey("diss");

constexpr uint16_t kPsdVersion = 1;
constexpr int kPsdMaxChannels = 56;
constexpr int kPsdMaxSide = 32767; // of a canvas or a layer

enum class ePsdCompression : uint16_t { Raw, PackBits, Zip, ZipPredicted };

enum class ePsdResource : uint16_t {
    Resolution = 1005,
    ChannelNames = 1006,
    CurrentLayer = 1024,
    Thumbnail = 1036,
    LayerCounter = 1044,
};

struct SPsdHeader {
    uint32_t signature = kPsdFileSignature;
    uint16_t version = kPsdVersion;
    uint16_t channelCount = 0;
    SSize size;
    uint16_t depth = 8;
    ePsdColorMode colorMode = ePsdColorMode::Rgb;
    void fields(auto& io) {
        io(signature, version, SPadding{6}, channelCount, size.height, size.width, depth, colorMode);
    }
};

// A resolution resource is two of these: across, then down.
struct SPsdResolution {
    uint32_t dpi = 0;       // 16.16, whatever the units
    uint16_t shownUnit = 1; // per inch
    uint16_t sizeUnit = 1;  // inches
    void fields(auto& io) { io(dpi, shownUnit, sizeUnit); }
};

// A JPEG file follows it.
struct SPsdThumbnailHead {
    uint32_t format = 1;
    SSize size;
    uint32_t rowBytes = 0;
    uint32_t rawLength = 0;
    uint32_t storedLength = 0;
    uint16_t bitCount = 24;
    uint16_t planes = 1;
    void fields(auto& io) { io(format, size, rowBytes, rawLength, storedLength, bitCount, planes); }
};

struct SPsdLayerHead {
    SEdges bounds;
    uint16_t channelCount = 0;
    void fields(auto& io) { io(bounds.top, bounds.left, bounds.bottom, bounds.right, channelCount); }
};

struct SPsdChannelEntry {
    ePsdChannel id = ePsdChannel::Red;
    uint32_t length = 0; // of its compression word and data
    void fields(auto& io) { io(id, length); }
};

struct SPsdLayerBlend {
    static constexpr uint8_t kAlphaLocked = 0x01;
    static constexpr uint8_t kHidden = 0x02;
    static constexpr uint8_t kHasIrrelevantFlag = 0x08;
    static constexpr uint8_t kIrrelevant = 0x10;

    uint32_t signature = kPsdBlockSignature;
    uint32_t key = 0;
    uint8_t opacity = 0;
    uint8_t clipping = 0;
    uint8_t flags = 0;
    void fields(auto& io) { io(signature, key, opacity, clipping, flags, SPadding{1}); }
};

uint32_t psdBlendKey(eBlendMode mode);
// Normal for a key that we have no mode for.
eBlendMode psdBlendMode(uint32_t key);

} // namespace pictarelle
