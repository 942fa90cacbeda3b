/*
 * Checks the packet types against the documented format: the length of each header's fixed part,
 * the place of single fields, and what decoding makes of good and bad bodies. Tests encode a
 * packet into a raw header and body, then compare the bytes, decode them again, or overwrite a few
 * bytes and expect a refusal. The table of lengths is written out by hand, so that it does not
 * follow a mistake in the packet types. Offsets in these tests count from the start of the body,
 * without the two header bytes.
 */
#include "engine/core/raster.h"
#include "engine/events/packet_catalogue.h"
#include "support/rasters.h"

#include <gmock/gmock.h>

#include <map>

namespace pictarelle {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Encoding gives large data apart from the body. Decoding expects them joined, as they lie in a
// log, so the bulk is appended here.
template <class Packet> SRawPacket rawOf(const Packet& packet) {
    SEncodedPacket encoded = encodePacket(packet).value();
    encoded.body.insert(encoded.body.end(), encoded.bulk.begin(), encoded.bulk.end());
    return {encoded.header, encoded.body};
}

// Overwrites as many bytes as the value's type has, so 7U replaces four and uint16_t{3} two. The
// packet is taken by value and the caller's copy stays intact. The value must fit between the
// offset and the end of the body.
template <class Value> SRawPacket patched(SRawPacket raw, size_t offset, Value value) {
    const Bytes bytes = toBytes(value);
    std::copy(bytes.begin(), bytes.end(), &raw.body.at(offset));
    return raw;
}

// The visitor is called with the decoded packet, so true means that a type accepted both the
// header and the body.
bool isDecodable(const SRawPacket& raw) {
    return visitPacket(raw, [](const auto&) { return true; });
}

// The covered pixels are (2, 1), (1, 2) and (3, 2), so the coverage is cut to a box of 3 x 2 at
// (1, 1). Other tests rely on these six bytes.
SMaskResultPacket smallFill() {
    const TChannel coverage = channelOf({{0, 0, 0, 0}, {0, 0, 9, 0}, {0, 7, 0, 8}});
    return {eMaskResultOp::Fill, 1, 2, {4, 3}, {2, 1}, {0, true, false, 20}, packCoverage(coverage)};
}

// One row of the table: operations of a group that share a length in bytes.
struct SLengths {
    int group;
    int length;
    std::vector<int> ops;
};

// The fixed part of every body, as docs/formats.md gives it. No other header may be known.
std::map<std::pair<int, int>, uint64_t> documentedLengths() {
    const std::vector<SLengths> rows{
        {0, 2, {12, 13, 33}},
        {0, 4, {2, 3, 8, 58, 136}},
        {0, 8, {16, 17, 48, 50, 56}},
        {0, 12, {0, 5, 40, 52, 53}},
        {0, 16, {4, 57, 60}},
        {0, 20, {37}},
        {0, 22, {18, 128, 129}},
        {0, 24, {45}},
        {0, 40, {44}},
        {0, 68, {32}},
        {0, 160, {36}},
        {2, 0, {4, 5, 7, 16, 17, 18, 19, 254, 255}},
        {2, 4, {1, 24, 25, 26}},
        {2, 10, {2, 3, 9}},
        {2, 12, {10}},
        {2, 16, {0}},
        {2, 18, {6}},
        {2, 28, {8}},
        {4, 4, {1, 2, 3, 4, 5, 8, 9, 19, 24, 25, 32, 33, 34, 35, 36, 37}},
        {4, 6, {16, 17, 18, 20}},
        {4, 12, {6, 7, 10, 38, 39, 48, 49, 50, 51}},
        {4, 14, {0}},
        {4, 18, {21}},
        {4, 20, {12, 13}},
        {4, 42, {11}},
        {5, 12, {8, 11, 12, 13, 16}},
        {5, 20, {9, 10}},
        {5, 24, {0, 1}},
        {6, 4, {4}},
        {6, 22, {0, 1, 2, 3, 5, 6}},
        {10, 4, {0, 1, 2, 3, 4, 5, 6, 11, 12, 20, 21}},
        {10, 8, {18}},
        {10, 12, {7, 8, 9, 10, 13, 14, 22, 24, 25, 26}},
        {10, 22, {16, 17, 19}},
        {12, 22, {0, 1, 2}},
        {13, 54, {0, 1, 16, 17, 32}},
        {13, 72, {2, 3}},
        {32, 4, {0, 1, 8, 9, 12, 13, 20, 52, 53, 56}},
        {33, 12, {2, 4, 10, 14, 18, 21, 22, 23, 26, 27, 32, 34, 49, 55, 58}},
        {34, 20, {3, 17, 19, 24, 25, 33, 36, 48, 50, 57, 59, 61, 62}},
        {35, 28, {16, 35, 37, 38, 60}},
        {38, 50, {39, 40, 51, 54}},
    };
    std::map<std::pair<int, int>, uint64_t> lengths;
    for (const SLengths& row : rows)
        for (const int op : row.ops) lengths[{row.group, op}] = row.length;
    // Every operation of group 1 exists, with a length field of four bytes as its fixed part.
    for (int op = 0; op < 256; ++op) lengths[{1, op}] = 4;
    for (const int group : {16, 20, 21, 22, 23, 24, 48, 49}) lengths[{group, 0}] = 4;
    // Here the operation is the number of points, at 12 bytes each: 17/16 has 192 bytes.
    for (int count = 0; count <= 16; ++count) lengths[{17, count}] = lengths[{18, count}] = 12 * count;
    return lengths;
}

TEST(Packets, EveryHeaderHasItsDocumentedLengthAndOneType) {
    // With zeros in the length fields no tail is added, so measuring gives the fixed part alone.
    const Bytes zeros(kLongestFixedBody);
    std::map<std::pair<int, int>, uint64_t> measured;
    for (int code = 0; code < 0x10000; ++code) {
        // The cast drops the group: code 0x0210 is group 2, operation 16.
        const SPacketHeader header{static_cast<eEventGroup>(code >> 8), static_cast<uint8_t>(code)};
        const std::optional<uint64_t> length = measurePacket(header, zeros);
        if (!length) continue;
        measured[{code >> 8, header.op}] = *length;
        int types = 0;
        AllPackets::anyOf([&]<class Packet>(std::type_identity<Packet>) {
            types += Packet::kKind.covers(header);
            // Returning false keeps anyOf going through all the types, so a second type that
            // claims the same header is counted too.
            return false;
        });
        EXPECT_EQ(types, 1) << (code >> 8) << '/' << int{header.op};
    }
    // Comparing whole maps catches a missing header, an extra one and a wrong length.
    EXPECT_EQ(measured, documentedLengths());
}

TEST(Packets, FieldsLieWhereTheFormatSays) {
    // The colour's top byte 0xAA is not stored; its place holds the pen type, 5. The last four
    // bytes are 1.0 as a float.
    EXPECT_THAT(rawOf(SPenColorPacket{0xAA112233, ePenType::Airbrush, 1}).body,
                ElementsAre(0x33, 0x22, 0x11, 5, 0, 0, 0x80, 0x3F));
    // The two switches are bits of one word, 1 + 8 = 9.
    EXPECT_THAT(rawOf(SPaintFlagsPacket{.maskActive = true, .useGradation = true}).body, ElementsAre(9, 0));
    EXPECT_THAT(
        rawOf(SInitPaperPacket{{300, 2}, {3, 4}, 72, true, false}).body,
        ElementsAreArray({44, 1, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 72, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0}));
    EXPECT_THAT(
        rawOf(SLayerAttrPacket{eLayerAttrOp::Dissolve, 2, eBlendMode::Screen, 200, true, false, true, 7, 0x0102}).body,
        ElementsAreArray({2, 0, 4, 200, 0x11, 0, 7, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The -1 takes two bytes, 255 255.
    EXPECT_THAT(rawOf(SGrowSelectionPacket{eGrowSelectionOp::Shrink, 1, -1, 5, 2}).body,
                ElementsAre(1, 0, 255, 255, 0, 0, 0, 0, 5, 0, 2, 0));
    // The stored length 4 counts the two zero bytes after the text.
    EXPECT_THAT(rawOf(SRenameLayerPacket{1, "ab"}).body, ElementsAre(1, 0, 4, 0, 'a', 'b', 0, 0));
}

TEST(Packets, SwitchesAndNegativeIndicesComeBack) {
    const auto paper = decodePacket<SInitPaperPacket>(rawOf(SInitPaperPacket{{3, 2}, {3, 4}, 72, true, false})).value();
    EXPECT_TRUE(paper.transparent);
    EXPECT_FALSE(paper.transparentLayer);

    const SLayerAttrPacket written{eLayerAttrOp::LockAlpha, -1, eBlendMode::Hue, 9, false, true};
    const auto attributes = decodePacket<SLayerAttrPacket>(rawOf(written)).value();
    EXPECT_EQ(attributes.op, eLayerAttrOp::LockAlpha);
    // The index is stored in 16 bits, so it must be read as signed; otherwise -1 would come back
    // as 65535.
    EXPECT_EQ(attributes.layer, -1);
    EXPECT_FALSE(attributes.visible);
    EXPECT_TRUE(attributes.lockAlpha);
}

TEST(Packets, CoverageIsCutToItsBoxAndPutBackInPlace) {
    const auto fill = decodePacket<SMaskResultPacket>(rawOf(smallFill())).value();
    EXPECT_EQ(fill.coverage.topLeft, (SPoint{1, 1}));
    // Rows are stored from the bottom up: 7 0 8 is the lower row of the box.
    EXPECT_THAT(fill.coverage.box.unpack().value().pixels(), ElementsAre(7, 0, 8, 0, 9, 0));

    // The target is one column narrower than the coverage, so the 8 at (3, 2) falls outside and
    // must be skipped.
    TChannel target(3, 3);
    ASSERT_TRUE(fill.coverage.drawTo(target));
    EXPECT_EQ(target, channelOf({{0, 0, 0}, {0, 0, 9}, {0, 7, 0}}));
}

TEST(Packets, ImageKeepsPixelsNameAndAttributes) {
    const TMTC image = rasterOf({{1, 2, 3}, {4, 5, 0xFF000006}});
    const SLayerRecord attributes{.flags = SLayerRecord::kVisible, .opacity = 77, .offset = {-1, 2}};
    const SRawPacket raw = rawOf(SPasteImagePacket{ePasteOp::AsLayer, {3, image, "图层", attributes}});
    // The fixed part, 72 bytes of attributes, a name of 6 bytes with 2 zeros, and 6 pixels of 4
    // bytes. The texture below has neither name nor attributes.
    EXPECT_EQ(raw.body.size(), 22U + 72 + 8 + 24);

    const SImageBody body = decodePacket<SPasteImagePacket>(raw).value().body;
    EXPECT_EQ(body.image.toRaster(), image);
    EXPECT_EQ(body.name, "图层");
    EXPECT_EQ(body.attributes, attributes);
    EXPECT_EQ(rawOf(STexturePacket{eTextureOp::Second, {0, image}}).body.size(), 22U + 24);
}

TEST(Packets, TextTooLongForItsLengthIsCutBetweenCharacters) {
    std::string text = "a";
    for (int count = 0; count < 30000; ++count) text += "字";
    const std::string kept = decodePacket<STextStringPacket>(rawOf(STextStringPacket{text})).value().text;
    // Each of these characters takes 3 bytes. 1 + 3 x 21844 = 65533, and the two closing zeros
    // make 65535, the most that a 16-bit length can hold. One more character would not fit.
    EXPECT_EQ(kept, text.substr(0, 1 + 3 * 21844));
}

TEST(Packets, ContradictoryFieldsAreRefused) {
    const TMTC image(2, 2);
    const SRawPacket fill = rawOf(smallFill());
    const SRawPacket paste = rawOf(SPasteImagePacket{ePasteOp::IntoLayer, {0, image}});
    const SRawPacket range = rawOf(SColorRangePacket{{1, eColorRangeSource::Display}, {{0x123456, true, 50}}});
    const SRawPacket depth = rawOf(SLayerDepthPacket{eLayerDepthOp::Deeper, 1, {0, 0}, {0, 1}});
    const SRawPacket block = rawOf(SFilterBlockPacket{51, 0, 0, 1, 4, {}, {1, 2, 3, 4}});
    // The unpatched packets must decode, or the refusals below would prove nothing about the
    // patches.
    for (const SRawPacket& raw : {fill, paste, range, depth, block}) ASSERT_TRUE(isDecodable(raw));

    // Some patches keep another check satisfied on purpose. A box of -3 x -2 still has the area 6,
    // so its sign must be tested. A width of 0x40000001 with height 4 needs 0x400000010 bytes,
    // which in 32 bits wraps to 16, just what the 2 x 2 image holds. The body with 17 points has
    // the full 17 x 12 bytes, so its count alone is wrong.
    const std::map<std::string, SRawPacket> cases{
        {"raw length is not the box's", patched(fill, 46, 7U)},
        {"negative box", patched(fill, 34, SSize{-3, -2})},
        {"compressed beyond the tail", patched(fill, 50, 1000U)},
        {"combine mode", patched(fill, 21, uint8_t{4})},
        {"image larger than its pixels", patched(paste, 2, 3)},
        {"image whose byte count wraps", patched(paste, 2, SSize{0x40000001, 4})},
        {"name beyond the tail", patched(paste, 16, uint16_t{2})},
        {"attributes beyond the tail", patched(paste, 11, true)},
        {"more entries than bytes", patched(range, 4, 2)},
        {"negative entry count", patched(range, 4, -1)},
        {"source kind", patched(range, 8, 2)},
        {"depth count", patched(depth, 2, uint16_t{3})},
        {"element size", patched(block, 8, uint16_t{5})},
        {"blend mode", patched(rawOf(SInsertLayerPacket{}), 10, uint8_t{22})},
        {"pen type", patched(rawOf(SPenColorPacket{}), 3, uint8_t{9})},
        {"too many points", {{eEventGroup::StrokePoints, 17}, Bytes(17 * 12)}},
    };
    for (const auto& [name, raw] : cases) EXPECT_FALSE(isDecodable(raw)) << name;
}

} // namespace
} // namespace pictarelle
