// The rows of a PNG file's image data as they come out of the stream: undoing their filters, and making the samples of
// every colour type and depth the 8-bit BGRA pixels that the reader gives, by the rules of libpng's expansion.
#pragma once

#include "engine/io/fields.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

namespace pictarelle {

// The predictor of filter 4, which the writer uses too.
inline uint8_t paethPredictor(int left, int above, int aboveLeft) {
    const int guess = left + above - aboveLeft;
    const int toLeft = std::abs(guess - left), toAbove = std::abs(guess - above),
              toCorner = std::abs(guess - aboveLeft);
    if (toLeft <= toAbove && toLeft <= toCorner) return static_cast<uint8_t>(left);
    return static_cast<uint8_t>(toAbove <= toCorner ? above : aboveLeft);
}

enum class ePngColor : uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

// How the samples of a row lie. The header has been checked: the depth suits the colour type.
struct SPngRowLayout {
    ePngColor color = ePngColor::Rgb;
    int depth = 8;
    int width = 0;

    int channels() const;
    // Without the filter's byte.
    size_t rowBytes() const { return (static_cast<size_t>(width) * channels() * depth + 7) / 8; }
    // How far back a filter looks: a whole pixel, or a byte where pixels are smaller.
    int filterStep() const { return std::max(1, channels() * depth / 8); }
};

// What makes samples pixels, besides their layout: for palettes and greys of up to 8 bits the pixel of each sample
// value; for greys of 16 bits and colours, the transparent colour that tRNS gives, as it stands in the file (grey in
// the first place).
struct SPngColors {
    std::array<uint32_t, 256> bySample{};
    std::optional<std::array<uint16_t, 3>> transparent;
};

// The palette and transparency as libpng hands them over: entries past the palette are black, and those past the
// transparency opaque. A transparent grey is compared in as many bits as the samples have.
SPngColors pngColors(const SPngRowLayout& layout, std::span<const std::array<uint8_t, 3>> palette,
                     ByteSpan paletteAlpha, const std::optional<std::array<uint16_t, 3>>& transparent);

// Undoes the filter of one row in place, given the row above it already undone (zeros above the first). False for a
// filter that does not exist.
[[nodiscard]] bool unfilterRow(uint8_t filter, std::span<uint8_t> row, ByteSpan above, int step);

// One unfiltered row of `layout` to as many pixels.
void pngRowToPixels(const SPngRowLayout& layout, const SPngColors& colors, ByteSpan row, std::span<uint32_t> pixels);

} // namespace pictarelle
