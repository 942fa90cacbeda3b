/*
 * Checks the text parsers: whole numbers report how much text they used, floats demand the whole
 * text, and a key filter guards number fields.
 */
#include "engine/core/fixed.h"
#include "engine/core/parse.h"

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

TEST(Parse, WholeNumbersCountWhatTheyUseAndSaturate) {
    EXPECT_EQ(parseUInt("007px"), (SParsedInt{7, 3}));
    // The value is 2^32 + 1, which would wrap to 1 in 32 bits; saturating still counts all ten
    // digits.
    EXPECT_EQ(parseUInt("4294967297"), (SParsedInt{kIntMax, 10}));
    // Two spaces, two signs that cancel and two digits make six characters used.
    EXPECT_EQ(parseInt("  --12"), (SParsedInt{12, 6}));
    EXPECT_EQ(parseInt("-99999999999999999999999"), (SParsedInt{kIntMin, 24}));
    EXPECT_FALSE(parseUInt("-1"));
    for (const char* text : {"", "  ", " -x", "- 1", "\t1", "十"}) EXPECT_FALSE(parseInt(text)) << text;
}

TEST(Parse, FloatsTakeTheWholeTextAndAreFinite) {
    EXPECT_EQ(tryStrToFloat(" -2.5 "), -2.5f);
    EXPECT_EQ(tryStrToFloat("+.5e1"), 5.0f);
    EXPECT_EQ(tryStrToFloat("3."), 3.0f);
    // 1e99 is well formed but beyond a float's range.
    for (const char* text : {"", "-", ".", "+-1", "1.2.3", "1x", "nan", "inf", "1e99"})
        EXPECT_FALSE(tryStrToFloat(text)) << text;
}

TEST(Parse, NumberFieldsTakeSignAndPointOnlyWhenAsked) {
    for (const char32_t key : {U'5', U'\b', U'\r'}) EXPECT_TRUE(filterNumberKey(key));
    for (const char32_t key : {U'-', U'.', U'e', U' ', U'五'}) EXPECT_FALSE(filterNumberKey(key));
    EXPECT_TRUE(filterNumberKey('-', {.allowMinus = true}));
    EXPECT_FALSE(filterNumberKey('.', {.allowMinus = true}));
    EXPECT_TRUE(filterNumberKey('.', {.allowPoint = true}));
}

} // namespace
} // namespace pictarelle
