// Text in files and events. It is written as UTF-8; stored text that is not valid UTF-8 is taken for GB18030.
#pragma once

#include "engine/io/fields.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace pictarelle {

bool isValidUtf8(std::string_view text);

// The stored bytes up to their first NUL, always as valid UTF-8: a byte that makes no sense becomes U+FFFD.
std::string decodeStoredText(ByteSpan stored);

// The longest start of a UTF-8 text that has at most `maxBytes` bytes and does not split a character.
std::string_view cutText(std::string_view text, size_t maxBytes);

// These replace what is not a character with U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);
std::u32string utf8ToUtf32(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

// A record's name field of N bytes: the text, cut to leave room for a NUL, then zeros.
template <size_t N> struct SFixedText {
    std::array<uint8_t, N> bytes{};

    SFixedText() = default;
    explicit SFixedText(std::string_view text) {
        const std::string_view kept = cutText(text, N - 1);
        std::copy(kept.begin(), kept.end(), bytes.begin());
    }

    std::string text() const { return decodeStoredText(bytes); }
    bool operator==(const SFixedText&) const = default;
    constexpr void fields(auto& io) { io(bytes); }
};

} // namespace pictarelle
