// The codings of PSD pixel data. A plane is one channel's rows; a layer's channel is coded alone, the merged image's
// channels together.
#pragma once

#include "engine/io/fields.h"
#include "engine/io/status.h"

#include <optional>

namespace pictarelle {

class CByteWriter;

struct SPsdPlanes {
    size_t rowBytes = 0;
    size_t rowCount = 0; // of each plane
    size_t planeCount = 1;
};

// One plane of data that starts with its compression word. None when the data is damaged or too short for the size.
std::optional<Bytes> decodePsdPlane(ByteSpan stored, const SPsdPlanes& planes, size_t index);
// The same into `plane`, whose memory is used again. Ok when the plane is whole; otherwise the plane holds the rows
// from the top that could be read, and the status says why the next one could not: ShortRead where the data ends before
// it, InvalidData where it is damaged.
eStatus decodePsdPlane(ByteSpan stored, const SPsdPlanes& planes, size_t index, Bytes& plane);

// Appends PackBits data to a big-endian writer, a plane at a time.
class CPsdPlaneWriter {
public:
    // The most that planes of this shape can take, with their compression word and table.
    static size_t sizeBound(const SPsdPlanes& planes);

    CPsdPlaneWriter(CByteWriter& out, const SPsdPlanes& planes);
    void write(ByteSpan plane);

private:
    CByteWriter& m_out;
    SPsdPlanes m_planes;
    size_t m_nextRowLength; // the position of the next row's entry in the table of lengths
};

} // namespace pictarelle
