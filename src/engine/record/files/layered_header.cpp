/*
 * Reads the header chunk and passes it on only if its file version is no higher than kFileVersion
 * and its canvas size is a possible one.
 */
#include "engine/record/files/layered_header.h"

#include "engine/document/picture_state.h"

namespace pictarelle {

CResult<SLayeredHeader> readLayeredHeader(CByteReader& in) {
    CResult<SLayeredHeader> header = readFixedChunk<SLayeredHeader>(in, kLayeredHeaderTag);
    if (!header) return header;
    if (header->fileVersion > SLayeredHeader::kFileVersion) return eStatus::UnsupportedVersion;
    if (!isCanvasSize(header->canvasSize)) return eStatus::ImageTooLarge;
    return header;
}

} // namespace pictarelle
