// The colours that a blur dab paints: the mean of the square window around each pixel of a layer, row after row.
#pragma once

#include "engine/core/geometry.h"
#include "engine/core/memory.h"

#include <cstdint>
#include <span>

namespace pictarelle {

class CBlockVMTC;

enum class eBlurKind {
    WeightedByAlpha, // The mean has the window's mean alpha.
    KeepAlpha,       // Every pixel counts alike, and the mean has the alpha of the window's bottom-right pixel.
};

constexpr eBlurKind blurKindFor(bool keepAlpha) {
    return keepAlpha ? eBlurKind::KeepAlpha : eBlurKind::WeightedByAlpha;
}

// It copies the region that the windows cover once and slides sums over it, so the cost of a pixel does not depend on
// the window's size. Pixels outside the layer repeat its edge.
class CBlurWindow {
public:
    // The layer is valid and outlives this. A window's side is 2 * max(radius, 1) + 1.
    CBlurWindow(const CBlockVMTC& layer, const SEdges& box, int radius, eBlurKind kind);

    // False when there was no memory for the sums. The means are then the same, but each window is summed afresh.
    bool isSliding() const { return m_region && m_columns; }

    // Gives the means of the box's next row, wherever `coverage` is not 0. It is set to 0 where a weighted window holds
    // nothing but transparent pixels.
    void nextRow(std::span<uint8_t> coverage, std::span<uint32_t> colors);

private:
    // Blue, green, red and alpha.
    using TSums = uint32_t __attribute__((vector_size(16)));
    struct SColumn {
        TSums sums;
    };

    TSums termsOf(uint32_t pixel) const;
    uint32_t meanOf(TSums sums, uint32_t lastPixel) const;
    TSums sumAfresh(int x, int y) const;
    std::span<uint32_t> regionRow(int row);
    void copyRegion();

    const CBlockVMTC& m_layer;
    SEdges m_box;
    int m_reach;
    int m_side;
    eBlurKind m_kind;
    int m_row = 0;
    CBuffer<SColumn> m_columns;
    CBuffer<uint32_t> m_region;
};

} // namespace pictarelle
