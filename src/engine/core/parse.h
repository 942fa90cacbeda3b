// Reading the numbers that users type into fields, and the keys those fields take.
#pragma once

#include <optional>
#include <string_view>

namespace pictarelle {

struct SParsedInt {
    int value = 0;
    int count = 0; // Characters used, with the leading spaces and signs.
    bool operator==(const SParsedInt&) const = default;
};

// Skips spaces and reads the digits that follow, ignoring the rest. Nothing without a digit; too many saturate.
std::optional<SParsedInt> parseUInt(std::string_view text);
// The same with any number of minus signs before the digits, each of which turns the sign.
std::optional<SParsedInt> parseInt(std::string_view text);

// The whole text, but for spaces around it, as a decimal number with a point and an optional exponent.
std::optional<float> tryStrToFloat(std::string_view text);

struct SNumberKeys {
    bool allowMinus = false;
    bool allowPoint = false;
};

// Whether a typed character may reach a number field. Digits and control characters always do.
bool filterNumberKey(char32_t key, SNumberKeys keys = {});

} // namespace pictarelle
