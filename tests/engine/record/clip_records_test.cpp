/*
 * Writes clipboard records, a layer's attributes and a box, and checks that they read back
 * unchanged, then that short or altered bytes are refused or limited. withWord takes a fresh
 * sample and overwrites four bytes of it, so the altered cases start from a valid record and
 * differ from it in one field.
 */
#include "engine/record/clipboard/clip_records.h"

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

constexpr size_t kLengthAt = 4, kFlagsAt = 12, kWidthAt = 32, kOffsetAt = 40, kNameAt = 80;

Bytes sampleAttributes() {
    return writeClipLayerAttr(
        {{.opacity = 77, .blockSize = {}, .blockGrid = {}, .imageSize = {30, 20}, .offset = {3, 4}, .canvasSize = {}},
         "ink"});
}

Bytes withWord(size_t at, int32_t value) {
    Bytes bytes = sampleAttributes();
    std::ranges::copy(toBytes(value), bytes.begin() + at);
    return bytes;
}

TEST(ClipRecords, LayerAttributesAreAMarkedLayerChunk) {
    const Bytes bytes = sampleAttributes();
    ASSERT_EQ(bytes.size(), 84U);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "PLYR");
    EXPECT_EQ(bytes[kFlagsAt], 0x40);
    const std::optional<SLayerHead> read = readClipLayerAttr(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, "ink");
    EXPECT_EQ(read->record.opacity, 77);
    EXPECT_EQ(read->record.offset, (SPoint{3, 4}));
}

TEST(ClipRecords, NothingInThemIsTrusted) {
    // 80 less the 8 bytes of tag and length leaves 72 before the name, so a length of 71 is too
    // short.
    for (const auto& [at, value] :
         {std::pair<size_t, int>(0, 0), {kLengthAt, 71}, {kWidthAt, 0}, {kWidthAt, -5}, {kWidthAt, INT32_MAX}})
        EXPECT_FALSE(readClipLayerAttr(withWord(at, value))) << at << " = " << value;
    const Bytes whole = sampleAttributes();
    EXPECT_FALSE(readClipLayerAttr(ByteSpan(whole).first(kNameAt - 1)));
    EXPECT_EQ(readClipLayerAttr(ByteSpan(whole).first(kNameAt + 2)).value().name, "in");
    // An offset that is too large is limited, not refused: the image is 30 wide, so x ends at 29.
    EXPECT_EQ(readClipLayerAttr(withWord(kOffsetAt, INT32_MAX)).value().record.offset, (SPoint{29, 4}));

    const Bytes box = writeClipBox({-1, 2, 3, 4});
    EXPECT_EQ(readClipBox(box), (SRect{-1, 2, 3, 4}));
    EXPECT_FALSE(readClipBox(ByteSpan(box).first(15)));
    EXPECT_FALSE(readClipBox(writeClipBox({0, 0, -3, 4})));
}

} // namespace
} // namespace pictarelle
