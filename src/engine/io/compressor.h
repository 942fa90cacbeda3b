// The compressor of block runs, image records, event blocks and packets: one plain zlib stream per call.
#pragma once

#include "engine/io/fields.h"

#include <memory>
#include <optional>

struct libdeflate_compressor;
struct libdeflate_decompressor;

namespace pictarelle {

class CByteWriter;

// Both fail only for lack of memory, by throwing.
Bytes compressToMemory(ByteSpan raw);
// Appends the compressed form and returns its length.
size_t compressToStream(ByteSpan raw, CByteWriter& out);

// Whether `storedSize` compressed bytes could hold `rawSize` bytes at all. Ask before allocating by a stored size.
bool canDecompressTo(size_t storedSize, size_t rawSize);
// The most bytes that this compressor, or another one, spends on `rawSize` bytes: what uncompressed blocks cost, with
// room to spare.
uint64_t largestStoredSize(uint64_t rawSize);
// The fewest bytes that could hold `rawSize` bytes.
uint64_t smallestStoredSize(uint64_t rawSize);

// Fills `raw` exactly. False when the stream is damaged, ends early or holds more. Bytes after its end are ignored.
[[nodiscard]] bool decompress(ByteSpan stored, std::span<uint8_t> raw);
// The same into a new buffer, which is not allocated for a size that the stored bytes cannot hold.
std::optional<Bytes> decompressToMemory(ByteSpan stored, size_t rawSize);

// The same calls on state kept from one to the next, so that a loop over many small streams sets it up once. The
// bytes are those of the calls above. One thread at a time: each thread that shares a loop makes its own.
class CCompressor {
public:
    CCompressor();
    Bytes compress(ByteSpan raw);

private:
    std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> m_state;
};

class CDecompressor {
public:
    CDecompressor();
    [[nodiscard]] bool decompress(ByteSpan stored, std::span<uint8_t> raw);

private:
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> m_state;
};

} // namespace pictarelle
