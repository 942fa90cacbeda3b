/*
 * Converts between UTF-8, UTF-16, UTF-32 and GB18030 through iconv, and checks and cuts UTF-8 by
 * hand. Stored bytes are tested as UTF-8 first and go through the converter only when that fails.
 */
#include "engine/io/stored_text.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace pictarelle {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";
constexpr std::string_view kReplacementUtf16 = "\xFD\xFF";
// The most that one source byte can grow to: an ASCII byte becomes 4 bytes of UTF-32.
constexpr size_t kMaxCharacterBytes = 4;

struct SEncoding {
    const char* name;
    size_t unitBytes;
    std::string_view replacement;
};

constexpr SEncoding kUtf8{"UTF-8", 1, kReplacementUtf8};
constexpr SEncoding kUtf16{"UTF-16LE", 2, kReplacementUtf16};
constexpr SEncoding kUtf32{"UTF-32LE", 4, {"\xFD\xFF\0\0", 4}};
// Used only as a source, so it needs no replacement.
constexpr SEncoding kGb18030{"GB18030", 1, {}};

// Every unit of the source that cannot be converted gives one replacement character.
std::string convert(std::string_view source, const SEncoding& from, const SEncoding& to) {
    // If iconv has no such converter, the whole text becomes a single replacement character.
    const iconv_t converter = iconv_open(to.name, from.name);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): this is how iconv reports a failure.
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(to.replacement);
    const std::unique_ptr<void, int (*)(iconv_t)> closer(converter, iconv_close);

    std::string result(source.size() * kMaxCharacterBytes, '\0');
    char* in = const_cast<char*>(source.data());
    char* out = result.data();
    size_t inLeft = source.size();
    size_t outLeft = result.size();
    // iconv stops with `in` at the unit it cannot convert, or at a character cut off by the end.
    // The loop writes a replacement, steps over one unit and goes on, so "a", 0xFF, "b" gives a,
    // U+FFFD, b.
    while (inLeft > 0 && iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) && errno != E2BIG) {
        out = std::copy(to.replacement.begin(), to.replacement.end(), out);
        outLeft -= to.replacement.size();
        in += from.unitBytes;
        inLeft -= from.unitBytes;
    }
    // outLeft is the part of the buffer that was not used.
    result.resize(result.size() - outLeft);
    return result;
}

template <class Unit> std::basic_string<Unit> widen(std::string_view text, const SEncoding& to) {
    const std::string converted = convert(text, kUtf8, to);
    std::basic_string<Unit> result(converted.size() / sizeof(Unit), Unit{});
    // The converted bytes are little-endian and are copied as they stand, which gives the right
    // units on a little-endian machine.
    std::copy(converted.begin(), converted.end(), writableBytesOf(result).begin());
    return result;
}

bool isContinuation(char byte) {
    return (byte & 0xC0) == 0x80;
}

// The byte length of the well-formed character that a text begins with, or 0.
size_t characterLength(std::string_view text) {
    const auto lead = static_cast<uint8_t>(text[0]);
    if (lead < 0x80) return 1;
    const size_t length = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || length > text.size()) return 0;

    // Keeps the payload bits of the lead byte: 5, 4 or 3 for lengths 2, 3 and 4. For E2 82 AC the
    // code goes 0x2, 0x82, 0x20AC.
    uint32_t code = lead & (0x7F >> length);
    for (const char byte : text.substr(1, length - 1)) {
        if (!isContinuation(byte)) return 0;
        code = code << 6 | (byte & 0x3F);
    }
    // Refuses a character written longer than need be: C0 80 decodes to 0, below the 0x80 that two
    // bytes must reach.
    constexpr uint32_t kLowestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code >= kLowestOfLength[length] && code <= 0x10FFFF && !surrogate ? length : 0;
}

} // namespace

bool isValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const size_t length = characterLength(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

std::string decodeStoredText(ByteSpan stored) {
    const std::string text(stored.begin(), std::find(stored.begin(), stored.end(), 0));
    return isValidUtf8(text) ? text : convert(text, kGb18030, kUtf8);
}

std::string_view cutText(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // text[length] is the first byte left out. While it continues a character, the cut moves back:
    // "aé" is 3 bytes, and cut to 2 it gives "a".
    size_t length = maxBytes;
    while (length > 0 && isContinuation(text[length])) --length;
    return text.substr(0, length);
}

std::u16string utf8ToUtf16(std::string_view text) {
    return widen<char16_t>(text, kUtf16);
}

std::u32string utf8ToUtf32(std::string_view text) {
    return widen<char32_t>(text, kUtf32);
}

std::string utf16ToUtf8(std::u16string_view text) {
    return convert({reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)}, kUtf16, kUtf8);
}

} // namespace pictarelle
