/*
 * Turns typed text into ints and floats and decides which keys a number field takes. Both integer
 * parsers find where the digits start and leave reading, saturating and counting to one shared
 * helper; the float parser accepts only text that is a number to its end.
 */
#include "engine/core/parse.h"

#include "engine/core/fixed.h"

#include <algorithm>
#include <charconv>

namespace pictarelle {
namespace {

bool isDigitChar(char32_t character) {
    return character >= '0' && character <= '9';
}

// The first position from `start` on that holds something else.
size_t skipAll(std::string_view text, char character, size_t start = 0) {
    return std::min(text.find_first_not_of(character, start), text.size());
}

std::optional<SParsedInt> readDigits(std::string_view text, size_t start, bool negative) {
    // One more than the largest int, so that the smallest int can still be read. Clamping after
    // each digit keeps the next multiplication far from overflowing 64 bits, however long the
    // text.
    constexpr int64_t kLargestMagnitude = -int64_t{kIntMin};
    int64_t magnitude = 0;
    size_t end = start;
    for (; end < text.size() && isDigitChar(text[end]); ++end)
        magnitude = std::min(magnitude * 10 + (text[end] - '0'), kLargestMagnitude);
    if (end == start) return std::nullopt;
    return SParsedInt{saturateToInt(negative ? -magnitude : magnitude), static_cast<int>(end)};
}

} // namespace

std::optional<SParsedInt> parseUInt(std::string_view text) {
    return readDigits(text, skipAll(text, ' '), false);
}

std::optional<SParsedInt> parseInt(std::string_view text) {
    const size_t signs = skipAll(text, ' ');
    // "--5" has two signs and gives 5 with a count of 3; "- 5" gives nothing, as no space may
    // follow a sign.
    const size_t digits = skipAll(text, '-', signs);
    return readDigits(text, digits, (digits - signs) % 2 != 0);
}

std::optional<float> tryStrToFloat(std::string_view text) {
    text.remove_prefix(skipAll(text, ' '));
    while (text.ends_with(' ')) text.remove_suffix(1);
    // from_chars refuses a leading plus. "+-5" keeps its plus and so fails, rather than reading as
    // -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    float value = 0;
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    // from_chars also accepts "inf" and "nan", hence the finite test.
    if (result.ec != std::errc{} || result.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool filterNumberKey(char32_t key, SNumberKeys keys) {
    constexpr char32_t kDelete = 0x7F;
    return isDigitChar(key) || key < ' ' || key == kDelete || (key == '-' && keys.allowMinus) ||
           (key == '.' && keys.allowPoint);
}

} // namespace pictarelle
