// The stored form of one gradation, which gradation sets and the gradient map filter's events share.
#pragma once

#include "engine/io/chunk.h"
#include "engine/paint/gradation/grad_obj.h"

namespace pictarelle {

inline constexpr uint32_t kGradientTag = chunkTag("PGRD");

// Writes a whole chunk; InvalidData, writing nothing, unless all stops are active.
eStatus writeGradient(CByteWriter& out, const CColorSlotGroup& stops, const SGradRepeat& repeat);

// The longest chunk: the longest name and as many stops as a gradation can have.
uint64_t largestGradientChunk();

// Reads a whole chunk, head included, and answers the gradation laid out.
CResult<std::unique_ptr<CGradObj>> readGradient(CByteReader& in);
// The same for what follows the head, given a reader confined to it.
CResult<std::unique_ptr<CGradObj>> readGradientBody(CByteReader body);

} // namespace pictarelle
