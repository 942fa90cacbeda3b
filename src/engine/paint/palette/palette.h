// A palette: an ordered list of colours, and the grid in which they are shown.
#pragma once

#include "engine/core/geometry.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pictarelle {

struct SPaletteLayout {
    static constexpr SRange kCellRange{8, 64};
    static constexpr SRange kGridRange{1, 64};

    // In pixels.
    int cellWidth = 10;
    int cellHeight = 10;
    int columns = 16;
    int rows = 16;

    bool operator==(const SPaletteLayout&) const = default;
};

SPaletteLayout clampPaletteLayout(const SPaletteLayout& layout);

// An entry of a palette is 0xSSRRGGBB, where SS tells how an imported colour was given. Our own files keep that byte.
enum class eColorSpace : uint8_t { Rgb, Hsb, Grey, Cmyk };

enum class ePaletteOrder { Bgr, Hsv };

class CPalette {
public:
    CPalette() = default;
    explicit CPalette(std::vector<uint32_t> entries, const SPaletteLayout& layout = {});

    int count() const { return static_cast<int>(m_entries.size()); }
    bool isValidIndex(int index) const { return index >= 0 && index < count(); }
    // 0x00RRGGBB; black for an invalid index.
    uint32_t colorAt(int index) const;
    // With the colour space byte, for files and for copying from palette to palette.
    std::span<const uint32_t> entries() const { return m_entries; }
    // The first entry of that colour, or -1.
    int findColor(uint32_t color) const;

    const SPaletteLayout& layout() const { return m_layout; }
    void setLayout(const SPaletteLayout& layout) { m_layout = clampPaletteLayout(layout); }

    // These refuse an invalid index. They store the entry as it is, so a colour must come without alpha.
    bool setColor(int index, uint32_t entry);
    // The index may be count().
    bool insertColor(int index, uint32_t entry);
    bool deleteColor(int index);
    bool swapColors(int first, int second);
    void append(std::span<const uint32_t> entries);
    void sortColors(ePaletteOrder order);

    int countColorsOfSpace(eColorSpace space) const;
    void removeColorsOfSpace(eColorSpace space);

    bool operator==(const CPalette&) const = default;

private:
    std::vector<uint32_t> m_entries;
    SPaletteLayout m_layout;
};

// The 256 built-in colours.
CPalette makeDefaultPalette();

} // namespace pictarelle
