#include "engine/io/psd/psd_planes.h"

#include "engine/core/parallel.h"
#include "engine/io/byte_reader.h"
#include "engine/io/byte_writer.h"
#include "engine/io/compressor.h"
#include "engine/io/psd/psd_format.h"

#include <atomic>
#include <numeric>

namespace pictarelle {
namespace {

constexpr size_t kMaxRun = 128;
// A shorter run inside literal bytes would cost more than it saves.
constexpr size_t kMinRun = 3;
constexpr int8_t kNoOperation = -128;

bool unpackRow(ByteSpan packed, std::span<uint8_t> row) {
    CByteReader in(packed);
    while (!row.empty()) {
        const auto code = in.get<int8_t>();
        if (code == kNoOperation) continue;
        const size_t count = 1 + std::abs(code);
        const ByteSpan source = in.bytes(code < 0 ? 1 : count);
        if (!in.ok() || count > row.size()) return false;
        if (code < 0)
            std::fill_n(row.data(), count, source[0]);
        else
            std::copy_n(source.data(), count, row.data());
        row = row.subspan(count);
    }
    return true;
}

size_t runLength(ByteSpan bytes, size_t limit) {
    size_t length = 1;
    while (length < std::min(limit, bytes.size()) && bytes[length] == bytes[0]) ++length;
    return length;
}

// Packs into `buffer` and returns the part of it that was used.
ByteSpan packRow(ByteSpan row, Bytes& buffer) {
    buffer.resize(2 * row.size());
    uint8_t* next = buffer.data();
    while (!row.empty()) {
        size_t count = runLength(row, kMaxRun);
        if (count >= kMinRun) {
            *next++ = static_cast<uint8_t>(1 - count);
            *next++ = row[0];
        } else {
            while (count < std::min(kMaxRun, row.size()) && runLength(row.subspan(count), kMinRun) < kMinRun) ++count;
            *next++ = static_cast<uint8_t>(count - 1);
            next = std::copy_n(row.data(), count, next);
        }
        row = row.subspan(count);
    }
    return {buffer.data(), next};
}

bool decodeRaw(CByteReader& in, size_t planeBytes, size_t index, Bytes& plane) {
    in.skip(planeBytes * index);
    const ByteSpan stored = in.bytes(planeBytes);
    if (!in.ok()) return false;
    plane.assign(stored.begin(), stored.end());
    return true;
}

// Rows are packed alone, so once the table of lengths has said where each one starts, bands of them are unpacked on
// several threads.
bool decodePackBits(CByteReader& in, const SPsdPlanes& planes, size_t index, Bytes& plane) {
    CByteReader lengths = in.section(planes.planeCount * planes.rowCount * sizeof(uint16_t));
    for (size_t row = 0; row < index * planes.rowCount && in.ok(); ++row) in.skip(lengths.get<uint16_t>());
    // At best two bytes make a whole run.
    if (!in.ok() || planes.rowBytes * planes.rowCount > in.remaining() / 2 * kMaxRun) return false;

    std::vector<size_t> starts(planes.rowCount + 1);
    for (size_t row = 0; row < planes.rowCount; ++row) starts[row + 1] = starts[row] + lengths.get<uint16_t>();
    const ByteSpan packed = in.rest();
    if (starts.back() > packed.size()) return false;

    // Every byte is written, so memory of an earlier plane of the same size is used as it stands.
    plane.resize(planes.rowBytes * planes.rowCount);
    std::atomic<bool> damaged{false};
    const SEdges rows{0, 0, 1, static_cast<int>(planes.rowCount)};
    forEachBand(rows, {.rowCost = static_cast<int64_t>(planes.rowBytes)}, [&](const SEdges& band) {
        for (size_t row = band.top; row < static_cast<size_t>(band.bottom) && !damaged; ++row)
            if (!unpackRow(packed.subspan(starts[row], starts[row + 1] - starts[row]),
                           std::span(plane).subspan(row * planes.rowBytes, planes.rowBytes)))
                damaged = true;
    });
    return !damaged;
}

bool decodeZip(ByteSpan stored, const SPsdPlanes& planes, size_t index, Bytes& plane) {
    const size_t planeBytes = planes.rowBytes * planes.rowCount;
    std::optional<Bytes> all = decompressToMemory(stored, planeBytes * planes.planeCount);
    if (!all) return false;
    if (planes.planeCount == 1) {
        plane = std::move(*all);
        return true;
    }
    CByteReader in(*all);
    return decodeRaw(in, planeBytes, index, plane);
}

// Each byte was stored as its difference from the one to its left.
void undoPrediction(Bytes& plane, size_t rowBytes) {
    for (uint8_t* row = plane.data(); row != plane.data() + plane.size(); row += rowBytes)
        std::partial_sum(row, row + rowBytes, row, std::plus<uint8_t>());
}

} // namespace

std::optional<Bytes> decodePsdPlane(ByteSpan stored, const SPsdPlanes& planes, size_t index) {
    Bytes plane;
    if (!decodePsdPlane(stored, planes, index, plane)) return std::nullopt;
    return plane;
}

bool decodePsdPlane(ByteSpan stored, const SPsdPlanes& planes, size_t index, Bytes& plane) {
    const size_t planeBytes = planes.rowBytes * planes.rowCount;
    if (planeBytes == 0) {
        plane.clear();
        return true;
    }
    CByteReader in(stored, std::endian::big);
    switch (in.get<ePsdCompression>()) {
    case ePsdCompression::Raw: return decodeRaw(in, planeBytes, index, plane);
    case ePsdCompression::PackBits: return decodePackBits(in, planes, index, plane);
    case ePsdCompression::Zip: return decodeZip(in.rest(), planes, index, plane);
    case ePsdCompression::ZipPredicted:
        if (!decodeZip(in.rest(), planes, index, plane)) return false;
        undoPrediction(plane, planes.rowBytes);
        return true;
    }
    return false;
}

size_t CPsdPlaneWriter::sizeBound(const SPsdPlanes& planes) {
    // A literal stretch costs a byte more than it holds, and never holds fewer than the run before it saved.
    const size_t packedRow = planes.rowBytes + planes.rowBytes / kMaxRun + 1;
    return sizeof(ePsdCompression) + planes.planeCount * planes.rowCount * (sizeof(uint16_t) + packedRow);
}

CPsdPlaneWriter::CPsdPlaneWriter(CByteWriter& out, const SPsdPlanes& planes)
    : m_out(out), m_planes(planes), m_nextRowLength(out.size() + sizeof(ePsdCompression)) {
    // A plane without pixels is by convention raw, and has no table.
    const bool empty = planes.rowBytes * planes.rowCount == 0;
    out.write(empty ? ePsdCompression::Raw : ePsdCompression::PackBits);
    if (!empty) out.zeros(planes.planeCount * planes.rowCount * sizeof(uint16_t));
}

void CPsdPlaneWriter::write(ByteSpan plane) {
    // Rows are packed alone, so bands of them are packed on several threads, each into a buffer of its own, and the
    // buffers are joined in order. A band is kept at its first row; the other rows' places stay empty.
    struct SPackedBand {
        Bytes bytes;
        std::vector<uint16_t> lengths;
    };
    const size_t rowBytes = m_planes.rowBytes;
    const int rows = rowBytes == 0 ? 0 : static_cast<int>(plane.size() / rowBytes);
    std::vector<SPackedBand> bands(rows);
    const auto makeBuffer = [](const SEdges&) { return Bytes(); };
    forEachBand({0, 0, 1, rows}, {.rowCost = static_cast<int64_t>(rowBytes)}, makeBuffer,
                [&](const SEdges& rowsOfBand, Bytes& buffer) {
                    SPackedBand& band = bands[rowsOfBand.top];
                    band.lengths.reserve(rowsOfBand.height());
                    for (size_t row = rowsOfBand.top; row < static_cast<size_t>(rowsOfBand.bottom); ++row) {
                        const ByteSpan packed = packRow(plane.subspan(row * rowBytes, rowBytes), buffer);
                        band.bytes.insert(band.bytes.end(), packed.begin(), packed.end());
                        band.lengths.push_back(static_cast<uint16_t>(packed.size()));
                    }
                });
    for (const SPackedBand& band : bands) {
        m_out.bytes(band.bytes);
        for (const uint16_t length : band.lengths) {
            m_out.writeAt(m_nextRowLength, length);
            m_nextRowLength += sizeof(uint16_t);
        }
    }
}

} // namespace pictarelle
