/*
 * Checks how stored bytes become UTF-8 text, how such text is cut to a number of bytes, and how it
 * is converted to and from UTF-16.
 */
#include "engine/io/stored_text.h"

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

TEST(StoredText, IsUtf8OrElseGb18030) {
    // The last case needs an explicit length, because a plain literal would end at its zero byte.
    // The text stops at that zero, so the bad byte after it leaves no mark.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"图层 1", "图层 1"},         {"\xCD\xBC\xB2\xE3 1", "图层 1"},
        {"\x94\x39\xFC\x36", "😀"},    // a four-byte character
        {"\xC1\xAA\xCD\xA8", "联通"}, // as UTF-8 this would be overlong
        {"\xCD\xBC\xB2", "图\uFFFD"}, // cut inside a character
        {"a\xFFz", "a\uFFFDz"},       {{"ab\0\xFF", 4}, "ab"},
    };
    for (const auto& [stored, text] : cases) EXPECT_EQ(decodeStoredText(bytesOf(stored)), text);
}

TEST(StoredText, SurrogatesAndCodesBeyondUnicodeAreNotUtf8) {
    // These bytes encode U+10FFFF, the highest code; the next two are U+110000 and the surrogate
    // U+D800.
    EXPECT_TRUE(isValidUtf8("\xF4\x8F\xBF\xBF"));
    EXPECT_FALSE(isValidUtf8("\xF4\x90\x80\x80"));
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));
}

TEST(StoredText, IsCutOnlyBetweenCharacters) {
    // Limits count bytes: 1 + 3 + 3 = 7 here, so 6 drops the last character whole.
    EXPECT_EQ(cutText("a图层", 7), "a图层");
    EXPECT_EQ(cutText("a图层", 6), "a图");
    EXPECT_EQ(cutText("a图层", 4), "a图");
    EXPECT_EQ(cutText("图", 2), "");
    EXPECT_EQ(SFixedText<6>("图层").text(), "图");
}

TEST(StoredText, ConvertsToAndFromUtf16) {
    EXPECT_EQ(utf8ToUtf16("a图😀"), u"a图😀");
    EXPECT_EQ(utf16ToUtf8(u"a图😀"), "a图😀");
    // Each half of a pair without its partner becomes one U+FFFD, and the letter between them
    // survives.
    EXPECT_EQ(utf16ToUtf8(std::u16string{0xD83D, u'a', 0xD83D}), "\uFFFDa\uFFFD");
}

} // namespace
} // namespace pictarelle
