// A layer in a picture file: the chunk with its attributes and name, followed by the runs of its blocks.
#pragma once

#include "engine/events/layer_record.h"
#include "engine/record/files/named_chunk.h"

namespace pictarelle {

class CLayerData;
class CLayerMngr;
class IProgress;

constexpr uint32_t kLayerTag = chunkTag("PLYR");

SLayerRecord describeLayer(const CLayerData& layer);

using SLayerHead = SNamedRecord<SLayerRecord>;

// The chunk alone, without the pixels, which is also how the clipboard holds a layer's attributes. The writer fills in
// the name's length.
void writeLayerHead(CByteWriter& out, const SLayerHead& head);
CResult<SLayerHead> readLayerHead(CByteReader& in);

// Leaves nothing behind when it fails.
eStatus writeLayerChunk(CByteWriter& out, const CLayerData& layer);
// From the chunk's head. A layer whose runs are damaged stays in the list, with the blocks that came before the damage.
eStatus readLayerChunk(CByteReader& in, CLayerMngr& layers, IProgress& progress);

} // namespace pictarelle
