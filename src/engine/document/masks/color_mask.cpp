/*
 * Walks the pixels that source and output share from their top left corners, and moves each output
 * byte up or down by how close the source pixel is to the listed colours. Both public calls pass
 * applyTo a way to read a pixel. It checks the selection, runs the entries in order and counts the
 * outcome.
 */
#include "engine/document/masks/color_mask.h"

#include "engine/core/color.h"
#include "engine/document/masks/mask_data.h"

namespace pictarelle {
namespace {

// The value is clamped after each entry, so the order matters: from 0, a full include followed by
// a full exclude ends at 0, the reverse at 255.
uint8_t applyEntries(uint8_t value, uint32_t pixel, std::span<const SColorRangeEntry> entries) {
    for (const SColorRangeEntry& entry : entries) {
        const uint8_t nearness = colorRangeCoverage(pixel, entry);
        // The fainter a pixel, the more readily it is taken for the colour.
        const int coverage = clampByte(nearness + mul255(nearness, 255 - alphaOf(pixel)));
        value = clampByte(entry.include ? value + coverage : value - coverage);
    }
    return value;
}

} // namespace

uint8_t colorRangeCoverage(uint32_t pixel, const SColorRangeEntry& entry) {
    const int distance = colorDistSq(pixel, entry.color);
    const int limit = 2 * entry.range * entry.range;
    if (distance <= limit) return 255;
    if (2 * distance >= 3 * limit) return 0;
    // Falls from full to none between the two limits. Range 10 has a limit of 200, and a distance
    // of 250 gives (1.5 - 1.25) * 512 = 128. Range 0 never gets here, so nothing is divided by
    // zero.
    return clampByte(truncToInt((1.5 - static_cast<double>(distance) / limit) * 512));
}

// A selection without image counts as no selection. Output and selection are not copied and must
// outlive this object.
CColorMask::CColorMask(TChannel& output, const CMaskData* selection, SPoint sourceOffset)
    : m_output(output), m_selection(selection && selection->isAllocated() ? selection : nullptr),
      m_sourceOffset(sourceOffset) {}

template <class Source>
SColorMaskCounts CColorMask::applyTo(SSize size, Source source, std::span<const SColorRangeEntry> entries) {
    SColorMaskCounts counts;
    SEdges area = edgesFromSize(size);
    m_output.clipEdges(area);
    for (int y = 0; y < area.bottom; ++y) {
        for (int x = 0; x < area.right; ++x) {
            // getValue gives -1 outside the mask, so this leaves out both unselected pixels and
            // those beyond its image.
            if (m_selection && m_selection->getValue(SPoint{x, y} - m_sourceOffset) <= 0) continue;
            const uint32_t pixel = source(x, y);
            if (alphaOf(pixel) <= 1) {
                ++counts.unselected;
                continue;
            }
            const uint8_t value = applyEntries(m_output.getPixel(x, y), pixel, entries);
            m_output.setPixel(x, y, value);
            // A full pixel is counted under `selected` as well.
            ++(value > 1 ? counts.selected : counts.unselected);
            if (value == 255) ++counts.full;
        }
    }
    return counts;
}

SColorMaskCounts CColorMask::apply(const CBlockVMTC& source, std::span<const SColorRangeEntry> entries) {
    return applyTo(
        source.size(), [&](int x, int y) { return source.pixelAt(x, y); }, entries);
}

// Setting the alpha bits keeps applyTo from passing over a pixel as transparent, and applyEntries
// from raising its coverage for faintness.
SColorMaskCounts CColorMask::applyOpaque(const TMTC& source, std::span<const SColorRangeEntry> entries) {
    return applyTo(
        source.size(), [&](int x, int y) { return source.getPixel(x, y) | kAlphaMask; }, entries);
}

} // namespace pictarelle
