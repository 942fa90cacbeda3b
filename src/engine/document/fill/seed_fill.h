// Finds the pixels that are connected to a point and close to its colour, as coverage for the bucket and the wand.
#pragma once

#include "engine/core/geometry.h"

#include <cstdint>

namespace pictarelle {

class CBlockVCH;
class CBlockVMTC;
class TChannel;
class TMTC;

// Far beyond the point at which every pixel is admitted.
inline constexpr int kMaxTolerance = 32767;

// The largest squared distance of colours that a tolerance admits.
constexpr uint32_t toleranceToLimit(uint16_t tolerance) {
    return 2 * uint32_t{tolerance} * tolerance;
}

struct SSeedFill {
    SPoint seed;
    uint32_t limit = 0; // 0 stands for 10.
    // Without it the coverage falls with the distance from the seed's colour. With it the area is solid, and gets a
    // ring as strong as the pixels under it are bright, so that a fill creeps under soft outlines but not dark ones.
    bool edgeMode = false;
    // The fill stays where this mask, read at the source's point + maskOffset, is not zero.
    const CBlockVCH* mask = nullptr;
    SPoint maskOffset{};
    int capacity = 8192; // Runs that may wait to be filled.
};

enum class eSeedFillResult {
    Failed,
    Filled,
    Overflowed, // Too many runs were waiting; the output holds what was filled until then.
};

// The output is all zero beforehand and at least as large as the source. Of a raster, only `size` from the top left
// corner is the source.
eSeedFillResult seedFill(const CBlockVMTC& source, TChannel& output, const SSeedFill& fill);
eSeedFillResult seedFill(const TMTC& source, SSize size, TChannel& output, const SSeedFill& fill);

} // namespace pictarelle
