// The description of a generated screentone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pictarelle {

inline constexpr int kToneTypeCount = 10;

struct SToneAttr {
    // The low byte is the dot type, 0 to 9.
    uint32_t type = 0;
    float dpi = 0;
    // Per inch.
    float lines = 0;
    float percent = 0;
    // In degrees, 0 to 90.
    float angle = 0;
    // The width of a dot's soft edge, in percent steps.
    int32_t blur = 0;
    // The name is made from the other values rather than typed.
    bool autoName = true;
    std::string name;

    bool operator==(const SToneAttr&) const = default;
};

// "???" for a type that does not exist.
std::string_view toneTypeName(uint32_t type);

} // namespace pictarelle
