// The growing buffer in which every file format and packet is put together.
#pragma once

#include "engine/io/fields.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace pictarelle {

// Writing fails only for lack of memory, by throwing.
class CByteWriter : public CFieldWalker<CByteWriter> {
public:
    CByteWriter() = default;
    explicit CByteWriter(std::endian order) : m_order(order) {}

    size_t size() const { return m_data.size(); }
    const Bytes& data() const { return m_data; }
    void reserve(size_t size) { m_data.reserve(size); }
    // Hands the bytes over and leaves the writer empty.
    Bytes take() { return std::exchange(m_data, {}); }

    // Appends numbers, arrays or records.
    template <class... Fields> void write(const Fields&... list) { (*this)(list...); }

    void bytes(ByteSpan data);
    void zeros(size_t count);

    // Overwrites what was written at a position, for a length that is known only afterwards.
    template <class... Fields> void writeAt(size_t position, const Fields&... list) {
        CByteWriter patch(m_order);
        patch.write(list...);
        overwrite(position, patch.data());
    }

    // Drops everything from a position on.
    void cutBack(size_t position);

private:
    friend CFieldWalker;
    static constexpr bool kReads = false;

    template <class T> void number(T value) {
        auto stored = std::bit_cast<std::array<uint8_t, sizeof(T)>>(value);
        if (m_order != std::endian::native) std::reverse(stored.begin(), stored.end());
        bytes(stored);
    }

    void padding(size_t count) { zeros(count); }
    void overwrite(size_t position, ByteSpan data);

    Bytes m_data;
    std::endian m_order = std::endian::little;
};

// The stored form of numbers or records.
template <class... Fields> Bytes toBytes(const Fields&... list) {
    CByteWriter out;
    out.write(list...);
    return out.take();
}

} // namespace pictarelle
