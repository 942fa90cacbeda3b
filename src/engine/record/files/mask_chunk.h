// A mask in a picture file: the chunk with its place and name, followed by the runs of its blocks if it has an image.
#pragma once

#include "engine/io/chunk.h"

#include <memory>

namespace pictarelle {

class CMaskData;
class IProgress;
struct SSize;

constexpr uint32_t kMaskTag = chunkTag("PMSK");

// Leaves nothing behind when it fails.
eStatus writeMaskChunk(CByteWriter& out, const CMaskData& mask, SSize canvasSize);
// From the chunk's head.
CResult<std::unique_ptr<CMaskData>> readMaskChunk(CByteReader& in, IProgress& progress);

} // namespace pictarelle
