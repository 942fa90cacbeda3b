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

eStatus decodeRaw(CByteReader& in, const SPsdPlanes& planes, size_t index, Bytes& plane) {
    const size_t planeBytes = planes.rowBytes * planes.rowCount;
    const ByteSpan rest = in.rest();
    const size_t start = std::min(planeBytes * index, rest.size());
    const size_t wholeRows = std::min(planeBytes, rest.size() - start) / planes.rowBytes;
    const ByteSpan stored = rest.subspan(start, wholeRows * planes.rowBytes);
    plane.assign(stored.begin(), stored.end());
    return plane.size() == planeBytes ? eStatus::Ok : eStatus::ShortRead;
}

// Lowers `first` to `row` unless it is already lower.
void keepFirst(std::atomic<size_t>& first, size_t row) {
    for (size_t seen = first; row < seen && !first.compare_exchange_weak(seen, row);) {
    }
}

// Rows are packed alone, so once the table of lengths has said where each one starts, bands of them are unpacked on
// several threads.
eStatus decodePackBits(CByteReader& in, const SPsdPlanes& planes, size_t index, Bytes& plane) {
    CByteReader lengths = in.section(planes.planeCount * planes.rowCount * sizeof(uint16_t));
    for (size_t row = 0; row < index * planes.rowCount && in.ok(); ++row) in.skip(lengths.get<uint16_t>());
    if (!in.ok()) {
        plane.clear();
        return eStatus::ShortRead;
    }

    // The rows that the data holds whole.
    std::vector<size_t> starts(planes.rowCount + 1);
    const ByteSpan packed = in.rest();
    size_t rowCount = 0;
    for (; rowCount < planes.rowCount; ++rowCount) {
        starts[rowCount + 1] = starts[rowCount] + lengths.get<uint16_t>();
        if (starts[rowCount + 1] > packed.size()) break;
    }
    // At best two bytes make a whole run.
    if (planes.rowBytes * rowCount > starts[rowCount] / 2 * kMaxRun) {
        plane.clear();
        return eStatus::InvalidData;
    }

    // Every byte is written, so memory of an earlier plane of the same size is used as it stands.
    plane.resize(planes.rowBytes * rowCount);
    // The rows above the first damaged one are kept, and which one that is does not depend on the bands.
    std::atomic<size_t> firstDamaged{rowCount};
    const SEdges rows{0, 0, 1, static_cast<int>(rowCount)};
    forEachBand(rows, {.rowCost = static_cast<int64_t>(planes.rowBytes)}, [&](const SEdges& band) {
        for (size_t row = band.top; row < static_cast<size_t>(band.bottom) && row < firstDamaged; ++row)
            if (!unpackRow(packed.subspan(starts[row], starts[row + 1] - starts[row]),
                           std::span(plane).subspan(row * planes.rowBytes, planes.rowBytes))) {
                keepFirst(firstDamaged, row);
                break;
            }
    });
    plane.resize(planes.rowBytes * firstDamaged);
    if (firstDamaged < rowCount) return eStatus::InvalidData;
    return rowCount < planes.rowCount ? eStatus::ShortRead : eStatus::Ok;
}

// Gives nothing of a stream that does not inflate to the whole planes.
eStatus decodeZip(ByteSpan stored, const SPsdPlanes& planes, size_t index, Bytes& plane) {
    plane.clear();
    const size_t planeBytes = planes.rowBytes * planes.rowCount;
    std::optional<Bytes> all = decompressToMemory(stored, planeBytes * planes.planeCount);
    if (!all) return eStatus::InvalidData;
    if (planes.planeCount == 1) {
        plane = std::move(*all);
        return eStatus::Ok;
    }
    CByteReader in(*all);
    return decodeRaw(in, planes, index, plane);
}

// Each byte was stored as its difference from the one to its left.
void undoPrediction(Bytes& plane, size_t rowBytes) {
    for (uint8_t* row = plane.data(); row != plane.data() + plane.size(); row += rowBytes)
        std::partial_sum(row, row + rowBytes, row, std::plus<uint8_t>());
}

} // namespace

std::optional<Bytes> decodePsdPlane(ByteSpan stored, const SPsdPlanes& planes, size_t index) {
    Bytes plane;
    if (decodePsdPlane(stored, planes, index, plane) != eStatus::Ok) return std::nullopt;
    return plane;
}

eStatus decodePsdPlane(ByteSpan stored, const SPsdPlanes& planes, size_t index, Bytes& plane) {
    if (planes.rowBytes * planes.rowCount == 0) {
        plane.clear();
        return eStatus::Ok;
    }
    CByteReader in(stored, std::endian::big);
    const auto compression = in.get<ePsdCompression>();
    if (!in.ok()) {
        plane.clear();
        return eStatus::ShortRead;
    }
    switch (compression) {
    case ePsdCompression::Raw: return decodeRaw(in, planes, index, plane);
    case ePsdCompression::PackBits: return decodePackBits(in, planes, index, plane);
    case ePsdCompression::Zip: return decodeZip(in.rest(), planes, index, plane);
    case ePsdCompression::ZipPredicted: {
        const eStatus status = decodeZip(in.rest(), planes, index, plane);
        undoPrediction(plane, planes.rowBytes);
        return status;
    }
    }
    plane.clear();
    return eStatus::InvalidData;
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
