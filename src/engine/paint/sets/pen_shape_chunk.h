// The stored form of one pen shape, which pen-shape sets and pen-method sets share.
#pragma once

#include "engine/io/chunk.h"
#include "engine/paint/pen/pen_shape_obj.h"

namespace pictarelle {

inline constexpr uint32_t kPenShapeTag = chunkTag("PSHP");

// Writes the whole chunk and, for an image tip, the image after it.
eStatus writePenShapeChunk(CByteWriter& out, const CPenShapeObj& shape);

// The longest chunk, with the image that may follow it.
uint64_t largestPenShapeChunk();

// `body` is confined to what follows the chunk's head, and `following` stands at the chunk's end.
CResult<std::unique_ptr<CPenShapeObj>> readPenShapeChunk(CByteReader body, CByteReader following);

} // namespace pictarelle
