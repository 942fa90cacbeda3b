// The bounds-checked reader through which every file format and packet is parsed.
#pragma once

#include "engine/io/fields.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace pictarelle {

static_assert(std::endian::native == std::endian::little, "rows of pixels are stored as they lie in memory");

// Reads from bytes that it does not own. A read that passes the end yields zeros, moves nothing and makes the reader
// fail from then on, so a run of reads needs one test of `ok` after it. A copy reads on its own: use one to look ahead.
class CByteReader : public CFieldWalker<CByteReader> {
public:
    explicit CByteReader(ByteSpan data, std::endian order = std::endian::little) : m_data(data), m_order(order) {}
    explicit CByteReader(Bytes&&, std::endian = std::endian::little) = delete;

    bool ok() const { return m_ok; }
    size_t size() const { return m_data.size(); }
    size_t position() const { return m_position; }
    size_t remaining() const { return m_data.size() - m_position; }
    bool atEnd() const { return remaining() == 0; }
    // The bytes not yet read.
    ByteSpan rest() const { return m_data.subspan(m_position); }

    // Reads numbers, arrays or records into the variables given; false when the reader has failed.
    template <class... Fields> bool read(Fields&&... list) {
        (*this)(list...);
        return m_ok;
    }

    template <class T> T get() {
        T value{};
        (*this)(value);
        return value;
    }

    // The next `count` bytes, or none when fewer remain.
    ByteSpan bytes(size_t count) {
        if (count > remaining()) m_ok = false;
        if (!m_ok) return {};
        m_position += count;
        return m_data.subspan(m_position - count, count);
    }

    bool skip(size_t count) {
        bytes(count);
        return m_ok;
    }

    // Passes the next `count` bytes and returns a reader confined to them. When fewer remain, both readers fail.
    CByteReader section(size_t count) {
        CByteReader part(bytes(count), m_order);
        part.m_ok = m_ok;
        return part;
    }

    // Starts afresh at a position, forgetting an earlier failure. A position beyond the end fails.
    bool seek(size_t position) {
        m_ok = position <= m_data.size();
        if (m_ok) m_position = position;
        return m_ok;
    }

private:
    friend CFieldWalker;
    static constexpr bool kReads = true;

    template <class T> void number(T& value) {
        std::array<uint8_t, sizeof(T)> stored{};
        const ByteSpan source = bytes(sizeof(T));
        if (m_ok) std::copy_n(source.data(), sizeof(T), stored.data());
        if (m_order != std::endian::native) std::reverse(stored.begin(), stored.end());
        value = std::bit_cast<T>(stored);
    }

    void padding(size_t count) { skip(count); }

    ByteSpan m_data;
    std::endian m_order;
    size_t m_position = 0;
    bool m_ok = true;
};

// The record that the bytes begin with, or none when they are too few.
template <class Record> std::optional<Record> fromBytes(ByteSpan data) {
    Record record{};
    if (!CByteReader(data).read(record)) return std::nullopt;
    return record;
}

} // namespace pictarelle
