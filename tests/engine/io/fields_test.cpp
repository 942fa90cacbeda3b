/*
 * Checks how records and plain values turn into bytes and back. A record names its members once,
 * in `fields`, and that list serves for writing, reading and the stored size. The reader keeps a
 * failed state until it seeks, and the writer can overwrite earlier bytes but not grow by doing
 * so.
 */
#include "engine/io/byte_reader.h"
#include "engine/io/byte_writer.h"
#include "engine/io/stored_text.h"

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

enum class eKind : uint16_t { First, Second = 0x0102 };

struct SInner {
    int16_t values[2]{};
    bool operator==(const SInner&) const = default;
    constexpr void fields(auto& io) { io(values); }
};

struct SOuter {
    bool flag = false;
    eKind kind = eKind::First;
    float ratio = 0;
    int narrow = 0;
    std::array<SInner, 1> inner{};
    SFixedText<4> name;
    bool operator==(const SOuter&) const = default;
    constexpr void fields(auto& io) { io(flag, SPadding{1}, kind, ratio, storedAs<int16_t>(narrow), inner, name); }
};

// 1 + 1 + 2 + 4 + 2 + 4 + 4: the int takes two bytes when stored, and the padding is listed by
// hand.
static_assert(recordSize<SOuter>() == 18);

const SOuter kRecord{true, eKind::Second, 1.0F, -2, {{{{3, -256}}}}, SFixedText<4>("abcd")};
// Little-endian, so -2 is FE FF and -256 is 00 FF. The text keeps three letters of "abcd", as its
// fourth byte is the closing NUL.
const Bytes kStored{1, 0, 2, 1, 0, 0, 0x80, 0x3F, 0xFE, 0xFF, 3, 0, 0, 0xFF, 'a', 'b', 'c', 0};

TEST(Fields, OneListWritesAndReadsARecord) {
    EXPECT_EQ(toBytes(kRecord), kStored);
    EXPECT_EQ(fromBytes<SOuter>(kStored), kRecord);

    Bytes untidy = kStored;
    untidy[0] = 0xFF; // true
    untidy[1] = 0x55; // padding
    EXPECT_EQ(fromBytes<SOuter>(untidy), kRecord);
}

TEST(Fields, EveryShorterRecordIsRefused) {
    for (size_t size = 0; size < kStored.size(); ++size)
        EXPECT_FALSE(fromBytes<SOuter>(ByteSpan(kStored).first(size))) << size;
}

TEST(ByteReader, FailsFromTheFirstShortReadUntilItSeeks) {
    const Bytes data{1, 2, 3};
    CByteReader in(data);
    EXPECT_EQ(in.get<uint32_t>(), 0U);
    // Three bytes are there, but the failed read before blocks this one, which gives 0.
    EXPECT_EQ(in.get<uint8_t>(), 0);
    EXPECT_FALSE(in.ok());

    EXPECT_TRUE(in.seek(1));
    EXPECT_EQ(in.get<uint16_t>(), 0x0302);
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.seek(4));

    // From position 1, adding SIZE_MAX would wrap to 0 and look valid.
    in.seek(1);
    EXPECT_FALSE(in.skip(SIZE_MAX));
}

TEST(ByteReader, ASectionIsConfinedAndKeepsTheByteOrder) {
    const Bytes data{1, 2, 3, 4};
    CByteReader in(data, std::endian::big);
    CByteReader part = in.section(2);
    EXPECT_EQ(part.get<uint16_t>(), 0x0102);
    EXPECT_FALSE(part.skip(1));
    // The section's two bytes were taken from `in` at once, and overrunning the section leaves
    // `in` unharmed.
    EXPECT_EQ(in.get<uint8_t>(), 3);

    // With one byte left, both the section and the reader it came from fail.
    EXPECT_FALSE(in.section(2).ok());
    EXPECT_FALSE(in.ok());
}

TEST(ByteWriter, PatchesOnlyWhatWasWritten) {
    CByteWriter out(std::endian::big);
    out.write(uint32_t{0}, uint8_t{9});
    out.writeAt(1, uint16_t{0x0102});
    EXPECT_EQ(out.data(), (Bytes{0, 1, 2, 0, 9}));
    // The second byte would land at position 5, just past the end.
    EXPECT_THROW(out.writeAt(4, uint16_t{0}), std::out_of_range);
}

} // namespace
} // namespace pictarelle
