/*
 * Looks up, edits and sorts a list of colours whose top byte tells the colour space they came
 * from. Lookups mask that byte off, so a colour is found whatever its space, while counting and
 * removing by space test nothing else. Edits store and move whole entries, so the byte travels
 * with its colour. The edits that take an index check it first and answer false with the list
 * unchanged. A layout is clamped on its way in, both in the constructor and in setLayout.
 */
#include "engine/paint/palette/palette.h"

#include "engine/core/color.h"
#include "engine/core/pixel.h"

#include <tuple>

namespace pictarelle {
namespace {

auto isOfSpace(eColorSpace space) {
    return [space](uint32_t entry) { return alphaOf(entry) == static_cast<uint8_t>(space); };
}

// The space byte is masked off, or it would outweigh the colour in the order.
uint32_t bgrOrder(uint32_t entry) {
    return pixelToColor(entry & kRgbMask);
}

// Tuples compare from the left: hue decides first, then saturation, then value.
std::tuple<int, int, int> hsvOrder(uint32_t entry) {
    const SHsvColor hsv = pixelToHsv(entry);
    return {hsv.hue, hsv.saturation, hsv.value};
}

} // namespace

// A layout of zeros becomes 8 by 8 cells in a grid of 1 by 1. The Painter reader relies on this
// for values that its file leaves out.
SPaletteLayout clampPaletteLayout(const SPaletteLayout& layout) {
    const auto within = [](SRange range, int value) { return clampInt(value, range.low, range.high); };
    return {.cellWidth = within(SPaletteLayout::kCellRange, layout.cellWidth),
            .cellHeight = within(SPaletteLayout::kCellRange, layout.cellHeight),
            .columns = within(SPaletteLayout::kGridRange, layout.columns),
            .rows = within(SPaletteLayout::kGridRange, layout.rows)};
}

CPalette::CPalette(std::vector<uint32_t> entries, const SPaletteLayout& layout)
    : m_entries(std::move(entries)), m_layout(clampPaletteLayout(layout)) {}

uint32_t CPalette::colorAt(int index) const {
    return isValidIndex(index) ? m_entries[index] & kRgbMask : 0;
}

// A linear search that masks both sides, so duplicates answer the lowest index.
int CPalette::findColor(uint32_t color) const {
    for (int i = 0; i < count(); ++i) {
        if (colorAt(i) == (color & kRgbMask)) return i;
    }
    return -1;
}

bool CPalette::setColor(int index, uint32_t entry) {
    if (!isValidIndex(index)) return false;
    m_entries[index] = entry;
    return true;
}

bool CPalette::insertColor(int index, uint32_t entry) {
    if (!inRange(index, 0, count())) return false;
    m_entries.insert(m_entries.begin() + index, entry);
    return true;
}

bool CPalette::deleteColor(int index) {
    if (!isValidIndex(index)) return false;
    m_entries.erase(m_entries.begin() + index);
    return true;
}

bool CPalette::swapColors(int first, int second) {
    if (!isValidIndex(first) || !isValidIndex(second)) return false;
    std::swap(m_entries[first], m_entries[second]);
    return true;
}

void CPalette::append(std::span<const uint32_t> entries) {
    m_entries.insert(m_entries.end(), entries.begin(), entries.end());
}

// The sort is stable: entries with equal keys, such as one colour under two space bytes in the Bgr
// order, keep their relative order.
void CPalette::sortColors(ePaletteOrder order) {
    if (order == ePaletteOrder::Bgr)
        std::ranges::stable_sort(m_entries, {}, bgrOrder);
    else
        std::ranges::stable_sort(m_entries, {}, hsvOrder);
}

int CPalette::countColorsOfSpace(eColorSpace space) const {
    return static_cast<int>(std::ranges::count_if(m_entries, isOfSpace(space)));
}

void CPalette::removeColorsOfSpace(eColorSpace space) {
    std::erase_if(m_entries, isOfSpace(space));
}

// The default layout of 16 by 16 cells has room for exactly these 256 colours.
CPalette makeDefaultPalette() {
    const auto colors = makePalette332();
    return CPalette({colors.begin(), colors.end()});
}

} // namespace pictarelle
