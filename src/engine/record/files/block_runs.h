// The pixels of a layer or a mask in a picture file: runs of blocks in row-major order, each run either compressed
// pixels or one value per block.
#pragma once

#include "engine/core/blocks/block_image.h"
#include "engine/io/chunk.h"

namespace pictarelle {

constexpr uint32_t kLayerRunTag = chunkTag("PBIM");
constexpr uint32_t kMaskRunTag = chunkTag("PBMK");

// What a layer or mask chunk says of its image.
struct SStoredGeometry {
    SSize blockSize;
    SSize blockGrid;
    SSize imageSize;
    SPoint offset;
};

// These work on the blocks of layers (uint32_t) and of masks (uint8_t), and answer with the status codes of that kind.

// Whether the geometry is that of a block image whose runs can fit in the bytes that remain. Ask before allocating.
template <class Pixel> eStatus checkStoredGeometry(const SStoredGeometry& geometry, size_t bytesLeft);

template <class Pixel> void writeBlockRuns(CByteWriter& out, const CBlockImage<Pixel>& image);
// Reads until every block of the image has been placed.
template <class Pixel> eStatus readBlockRuns(CByteReader& in, CBlockImage<Pixel>& image);

} // namespace pictarelle
