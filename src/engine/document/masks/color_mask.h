// Turns a list of picked colours into coverage: each adds or takes away the pixels that are close to it.
#pragma once

#include "engine/core/geometry.h"
#include "engine/events/packets/inputs.h"

#include <cstdint>
#include <span>

namespace pictarelle {

class CBlockVMTC;
class CMaskData;
class TChannel;
class TMTC;

// Full up to a squared distance of twice the range squared, and none from one and a half times that.
uint8_t colorRangeCoverage(uint32_t pixel, const SColorRangeEntry& entry);

// Pixels that the selection keeps out are not counted.
struct SColorMaskCounts {
    int64_t selected = 0; // Coverage above 1.
    int64_t unselected = 0;
    int64_t full = 0;
};

// It starts from what the output holds, so a list can be applied one entry at a time.
class CColorMask {
public:
    // With a selection, only source pixels under it change; `sourceOffset` is where the canvas origin lies in the
    // source.
    explicit CColorMask(TChannel& output, const CMaskData* selection = nullptr, SPoint sourceOffset = {});

    // The source's pixel (x, y) decides the output's. Pixels of alpha 0 or 1 leave it as it is.
    SColorMaskCounts apply(const CBlockVMTC& source, std::span<const SColorRangeEntry> entries);
    // Every pixel counts as opaque.
    SColorMaskCounts applyOpaque(const TMTC& source, std::span<const SColorRangeEntry> entries);

private:
    template <class Source>
    SColorMaskCounts applyTo(SSize size, Source source, std::span<const SColorRangeEntry> entries);

    TChannel& m_output;
    const CMaskData* m_selection;
    SPoint m_sourceOffset;
};

} // namespace pictarelle
