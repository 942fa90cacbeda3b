// Adobe swatch files, version 1: big-endian words, five to a colour.
#include "engine/core/color.h"
#include "engine/core/pixel.h"
#include "engine/io/byte_reader.h"
#include "engine/io/byte_writer.h"
#include "engine/paint/palette/palette_formats.h"

namespace pictarelle {
namespace {

constexpr uint16_t kVersion = 1;
constexpr int kFullWord = 0xFFFF;
// Grey words run to 10000, not to 0xFFFF as the other components do.
constexpr int kFullGrey = 10000;

// The numbers are the codes stored in the file, which differ from those of eColorSpace: grey is 8
// here and 2 in a palette entry.
enum class eSwatchSpace : uint8_t { Rgb = 0, Hsb = 1, Cmyk = 2, Grey = 8 };

struct SSwatch {
    eSwatchSpace space = eSwatchSpace::Rgb;
    std::array<uint16_t, 4> values{};
    // Only the low byte of the first word counts.
    void fields(auto& io) { io(SPadding{1}, space, values); }
};

// None for a colour space that we cannot convert.
std::optional<uint32_t> entryOf(const SSwatch& swatch) {
    // The colour space goes into the top byte, where a palette entry keeps it.
    const auto entry = [](eColorSpace space, uint32_t color) { return withAlpha(color, static_cast<uint8_t>(space)); };
    // A byte step is 257 words, so 0x8080 (32896) gives 128.
    const auto byte = [](int word) { return static_cast<uint8_t>(word * 255 / kFullWord); };
    const auto component = [](int word) { return fixRatio(word, kFullWord) * 255; };
    // A full word is no ink.
    const auto ink = [&](int word) { return kFullComponent - component(word); };

    const auto [w, x, y, z] = swatch.values;
    switch (swatch.space) {
    case eSwatchSpace::Rgb: return entry(eColorSpace::Rgb, makeRgb(byte(w), byte(x), byte(y)));
    // The hue is in 16.16 degrees: a full word gives 65535 * 360, just short of 360.
    case eSwatchSpace::Hsb: return entry(eColorSpace::Hsb, hsvToPixel({w * 360, component(x), component(y)}));
    case eSwatchSpace::Cmyk: return entry(eColorSpace::Cmyk, rgbToPixel(cmykToRgb({ink(w), ink(x), ink(y), ink(z)})));
    // A word may exceed 10000, hence the clamp: 5000 gives 127, and 20000 gives 510, which becomes
    // 255.
    case eSwatchSpace::Grey: return entry(eColorSpace::Grey, makeGray(clampByte(w * 255 / kFullGrey)));
    }
    return std::nullopt;
}

} // namespace

// Three swatches of ten bytes after the four-byte head give 34. A head too short to hold both
// words counts as the head alone.
uint64_t adobeSwatchesExtent(ByteSpan head) {
    CByteReader in(head, std::endian::big);
    const auto version = in.get<uint16_t>();
    const auto count = in.get<uint16_t>();
    const uint64_t headSize = sizeof(version) + sizeof(count);
    return in.ok() ? headSize + uint64_t{count} * recordSize<SSwatch>() : headSize;
}

SPaletteReadResult readAdobeSwatches(ByteSpan data, const SPaletteLayout& layout) {
    CByteReader in(data, std::endian::big);
    uint16_t version = 0;
    uint16_t count = 0;
    if (!in.read(version, count)) return paletteNotRead(ePaletteRead::NoColors);
    if (version != kVersion) return paletteNotRead(ePaletteRead::WrongVersion);

    std::vector<uint32_t> entries;
    SSwatch swatch;
    // The count is tested first, so data behind the last counted swatch is not taken for a colour.
    // A file that ends early keeps the swatches read so far.
    for (int i = 0; i < count && in.read(swatch); ++i) {
        if (const std::optional<uint32_t> entry = entryOf(swatch)) entries.push_back(*entry);
    }
    // Swatches cut off and swatches of an unknown space both count as lost: 10 announced and 7
    // converted give 3.
    return paletteRead(std::move(entries), layout, count);
}

CResult<Bytes> writeAdobeSwatches(const CPalette& palette) {
    // The count is stored in one word, so a longer list must be refused before the cast below
    // would shorten it.
    if (palette.count() > kFullWord) return eStatus::InvalidData;
    // The exact inverse of the reader's cut: 128 becomes 32896, which reads back as 128.
    const auto word = [](int byte) { return static_cast<uint16_t>(byte * kFullWord / 255); };
    CByteWriter out(std::endian::big);
    out.write(kVersion, static_cast<uint16_t>(palette.count()));
    // The entries are written as RGB whatever their space byte says, so that byte does not survive
    // a save in this format.
    for (const uint32_t entry : palette.entries())
        out.write(SSwatch{eSwatchSpace::Rgb, {word(redOf(entry)), word(greenOf(entry)), word(blueOf(entry)), 0}});
    return out.take();
}

} // namespace pictarelle
