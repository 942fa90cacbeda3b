/*
 * Looks up the name of a screentone's dot type in a fixed table.
 */
#include "engine/paint/tone/tone_attr.h"

#include <array>

namespace pictarelle {

std::string_view toneTypeName(uint32_t type) {
    static constexpr std::array<std::string_view, kToneTypeCount> kNames{
        "円(網)", "円(単)", "円(Cos)", "線", "線(X)", "線(Y)", "スクエア", "クロス", "ダイヤ", "菱形"};
    // Bit 7 and above are dropped, so 0x83 gets the name of type 3.
    type &= 0x7F;
    return type < kNames.size() ? kNames[type] : "???";
}

} // namespace pictarelle
