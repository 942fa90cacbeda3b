#include "engine/io/compressor.h"

#include "engine/io/byte_writer.h"

#include <libdeflate.h>

#include <new>

namespace pictarelle {
namespace {

// Deflate spends at least two bits on its longest match, which is 258 bytes.
constexpr size_t kMaxRatio = 1032;
// Higher levels take several times as long over painted pixels, for a file that is little smaller.
constexpr int kLevel = 1;

template <class State> State* checked(State* state) {
    if (!state) throw std::bad_alloc();
    return state;
}

} // namespace

CCompressor::CCompressor() : m_state(checked(libdeflate_alloc_compressor(kLevel)), libdeflate_free_compressor) {}

Bytes CCompressor::compress(ByteSpan raw) {
    Bytes stored(libdeflate_zlib_compress_bound(m_state.get(), raw.size()));
    stored.resize(libdeflate_zlib_compress(m_state.get(), raw.data(), raw.size(), stored.data(), stored.size()));
    return stored;
}

CDecompressor::CDecompressor() : m_state(checked(libdeflate_alloc_decompressor()), libdeflate_free_decompressor) {}

bool CDecompressor::decompress(ByteSpan stored, std::span<uint8_t> raw) {
    // Not asked how much it has written, it insists on filling the buffer.
    return libdeflate_zlib_decompress(m_state.get(), stored.data(), stored.size(), raw.data(), raw.size(), nullptr) ==
           LIBDEFLATE_SUCCESS;
}

Bytes compressToMemory(ByteSpan raw) {
    return CCompressor().compress(raw);
}

size_t compressToStream(ByteSpan raw, CByteWriter& out) {
    const Bytes stored = compressToMemory(raw);
    out.bytes(stored);
    return stored.size();
}

bool canDecompressTo(size_t storedSize, size_t rawSize) {
    return smallestStoredSize(rawSize) <= storedSize;
}

uint64_t largestStoredSize(uint64_t rawSize) {
    // Deflate's uncompressed blocks cost 5 bytes in at most 65535, zlib's head and checksum 6; a compressor may cut its
    // blocks much shorter, but not so short as this allows.
    constexpr uint64_t kSpareEvery = 16, kSpare = 64;
    return rawSize + rawSize / kSpareEvery + kSpare;
}

uint64_t smallestStoredSize(uint64_t rawSize) {
    return rawSize / kMaxRatio;
}

bool decompress(ByteSpan stored, std::span<uint8_t> raw) {
    return CDecompressor().decompress(stored, raw);
}

std::optional<Bytes> decompressToMemory(ByteSpan stored, size_t rawSize) {
    if (!canDecompressTo(stored.size(), rawSize)) return std::nullopt;
    Bytes raw(rawSize);
    if (!decompress(stored, raw)) return std::nullopt;
    return raw;
}

} // namespace pictarelle
