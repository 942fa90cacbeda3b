// How a record describes its stored form. It lists its fields once, and reading, writing and its size all come from
// that list:
//
//     struct SExample {
//         int16_t index = 0;
//         bool visible = false;
//         int width = 0;
//         void fields(auto& io) { io(index, visible, SPadding{1}, storedAs<uint16_t>(width)); }
//     };
//
// A field is an integer, a float, a bool (one byte, anything but 0 is true), an enumeration (stored as its underlying
// type and not checked), an array of fields, or a record. Nothing is aligned.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace pictarelle {

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

// Bytes that are written as zeros and ignored on reading.
struct SPadding {
    size_t bytes;
};

template <class Stored, class T> struct SStoredAs { T& value; };

// A field whose stored type differs from its type in memory. It is converted with a cast, so narrowing keeps the low
// bits.
template <class Stored, class T> constexpr SStoredAs<Stored, T> storedAs(T& value) {
    return {value};
}

// Takes a field list apart into numbers and padding, which it hands to `Io::number` and `Io::padding`.
template <class Io> class CFieldWalker {
public:
    template <class... Fields> constexpr void operator()(Fields&&... list) { (field(list), ...); }

private:
    constexpr Io& io() { return static_cast<Io&>(*this); }

    constexpr void field(SPadding gap) { io().padding(gap.bytes); }

    template <class Stored, class T> constexpr void field(SStoredAs<Stored, T> converted) {
        auto stored = static_cast<Stored>(converted.value);
        field(stored);
        if constexpr (Io::kReads) converted.value = static_cast<T>(stored);
    }

    template <class T, size_t N> constexpr void field(std::array<T, N>& items) {
        for (T& item : items) field(item);
    }

    template <class T, size_t N> constexpr void field(T (&items)[N]) {
        for (T& item : items) field(item);
    }

    template <class T> constexpr void field(T& value) {
        if constexpr (std::is_const_v<T>) {
            // A field list is not const because reading needs it too; the other walkers leave the record alone.
            static_assert(!Io::kReads, "cannot read into a constant");
            field(const_cast<std::remove_const_t<T>&>(value));
        } else if constexpr (std::is_same_v<T, bool>) {
            field(storedAs<uint8_t>(value));
        } else if constexpr (std::is_enum_v<T>) {
            field(storedAs<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_arithmetic_v<T>) {
            io().number(value);
        } else {
            value.fields(io());
        }
    }
};

class CFieldSizer : public CFieldWalker<CFieldSizer> {
public:
    static constexpr bool kReads = false;

    template <class T> constexpr void number(T) { m_size += sizeof(T); }
    constexpr void padding(size_t bytes) { m_size += bytes; }
    constexpr size_t size() const { return m_size; }

private:
    size_t m_size = 0;
};

// The stored size of a record in bytes. It is a constant expression when the record's `fields` is constexpr.
template <class Record> constexpr size_t recordSize() {
    Record record{};
    CFieldSizer sizer;
    sizer(record);
    return sizer.size();
}

// The zero bytes that bring data of this size to a multiple of four.
constexpr size_t paddingTo4(size_t size) {
    return (4 - size % 4) % 4;
}

constexpr size_t paddedTo4(size_t size) {
    return size + paddingTo4(size);
}

// The memory of a run of pixels or other plain values. On the little-endian machines that we run on, this is also
// their stored form.
template <class Range> ByteSpan bytesOf(const Range& values) {
    return {reinterpret_cast<const uint8_t*>(std::data(values)), std::size(values) * sizeof(*std::data(values))};
}

template <class Range> std::span<uint8_t> writableBytesOf(Range&& values) {
    return {reinterpret_cast<uint8_t*>(std::data(values)), std::size(values) * sizeof(*std::data(values))};
}

} // namespace pictarelle
