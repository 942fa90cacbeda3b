#include "engine/io/compressor.h"

#include "engine/io/byte_writer.h"

#include <zlib.h>

#include <new>

namespace pictarelle {
namespace {

// Deflate spends at least two bits on its longest match, which is 258 bytes.
constexpr size_t kMaxRatio = 1032;

} // namespace

Bytes compressToMemory(ByteSpan raw) {
    uLongf size = compressBound(raw.size());
    Bytes stored(size);
    if (compress(stored.data(), &size, raw.data(), raw.size()) != Z_OK) throw std::bad_alloc();
    stored.resize(size);
    return stored;
}

size_t compressToStream(ByteSpan raw, CByteWriter& out) {
    const Bytes stored = compressToMemory(raw);
    out.bytes(stored);
    return stored.size();
}

bool canDecompressTo(size_t storedSize, size_t rawSize) {
    return rawSize / kMaxRatio <= storedSize;
}

bool decompress(ByteSpan stored, std::span<uint8_t> raw) {
    // Given no room at all, zlib does not say whether the stream held anything.
    uint8_t spare = 0;
    uLongf size = raw.empty() ? sizeof spare : raw.size();
    return uncompress(raw.empty() ? &spare : raw.data(), &size, stored.data(), stored.size()) == Z_OK &&
           size == raw.size();
}

std::optional<Bytes> decompressToMemory(ByteSpan stored, size_t rawSize) {
    if (!canDecompressTo(stored.size(), rawSize)) return std::nullopt;
    Bytes raw(rawSize);
    if (!decompress(stored, raw)) return std::nullopt;
    return raw;
}

} // namespace pictarelle
