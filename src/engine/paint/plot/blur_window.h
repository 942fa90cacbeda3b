// The colours that a blur dab paints: the mean of the square window around each pixel of a layer, row after row.
#pragma once

#include "engine/core/geometry.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pictarelle {

class CBlockVMTC;

enum class eBlurKind {
    WeightedByAlpha, // The mean has the window's mean alpha.
    KeepAlpha,       // Every pixel counts alike, and the mean has the alpha of the window's bottom-right pixel.
};

// The cost of a pixel does not depend on the window's size. Pixels outside the layer repeat its edge.
class CBlurWindow {
public:
    // Copies what the windows of the box's pixels cover; their side is 2 * max(radius, 1) + 1. False without memory
    // or for an empty layer.
    bool begin(const CBlockVMTC& layer, const SEdges& box, int radius, eBlurKind kind);
    // Gives the means of the box's next row, wherever `coverage` is not 0. It is set to 0 where a weighted window holds
    // nothing but transparent pixels.
    void nextRow(std::span<uint8_t> coverage, std::span<uint32_t> colors);

private:
    void slideColumns();

    eBlurKind m_kind = eBlurKind::WeightedByAlpha;
    int m_side = 0;
    int m_regionWidth = 0;
    int m_row = 0;
    std::vector<uint32_t> m_region;
    std::vector<uint32_t> m_columnSums; // Blue, green, red and alpha for each column of the region.
};

} // namespace pictarelle
