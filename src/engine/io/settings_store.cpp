/*
 * Converts numbers and flags to and from the text that a concrete store keeps, so that such a
 * store has to supply only readText and writeText for values.
 */
#include "engine/io/settings_store.h"

#include <array>
#include <charconv>
#include <limits>

namespace pictarelle {
namespace {

// The whole text must be the number: "12px", " 12", an empty text and a number out of range for
// the type all read as nothing.
template <class Number> std::optional<Number> parseNumber(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    Number value{};
    const char* const end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

} // namespace

std::optional<int> ISettingsStore::readInt(std::string_view key, std::string_view name) const {
    return parseNumber<int>(readText(key, name));
}

std::optional<bool> ISettingsStore::readBool(std::string_view key, std::string_view name) const {
    const auto text = readText(key, name);
    // A missing text equals neither word and falls through to nothing. The words are matched
    // exactly, so "True" reads as nothing, while "0" is false and "7" is true.
    if (text == "true" || text == "false") return text == "true";
    if (const auto number = parseNumber<int>(text)) return *number != 0;
    return std::nullopt;
}

std::optional<float> ISettingsStore::readFloat(std::string_view key, std::string_view name) const {
    return parseNumber<float>(readText(key, name));
}

void ISettingsStore::writeInt(std::string_view key, std::string_view name, int value) {
    writeText(key, name, std::to_string(value));
}

void ISettingsStore::writeBool(std::string_view key, std::string_view name, bool value) {
    writeText(key, name, value ? "true" : "false");
}

void ISettingsStore::writeFloat(std::string_view key, std::string_view name, float value) {
    // Ample room: the longest form is like -1.23456789e-38, 15 characters. 0.1f is written as
    // 0.100000001.
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general,
                                       std::numeric_limits<float>::max_digits10);
    writeText(key, name, {text.data(), written.ptr});
}

} // namespace pictarelle
