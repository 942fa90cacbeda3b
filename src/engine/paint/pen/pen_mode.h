// What the dabs of a pen method do to the canvas, and the names and icons under which the windows show it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pictarelle {

// The numbers are stored in set files and events, which may also hold values that are none of these.
enum class ePenKind : uint8_t { Airbrush, Watercolor, Blur, Eraser, Knife, Fingertip, DodgeBurn };

constexpr bool isKnownPenKind(ePenKind kind) {
    return kind <= ePenKind::DodgeBurn;
}

// The sub-kinds of ePenKind::DodgeBurn, named for what they do; their captions read the other way round.
inline constexpr uint8_t kSubKindDarken = 0;
inline constexpr uint8_t kSubKindLighten = 1;

struct SPenMode {
    ePenKind kind = ePenKind::Airbrush;
    uint8_t subKind = 0;
    bool placedTip = false; // Builds the tip for each dab's exact position instead of reusing a centred one.
    bool pencil = false;    // Paints into the coverage channel, whatever the kind.
    // Percentages. Watercolour uses three (canvas colour, surrounding colour, change length), blur its strength and
    // dodge/burn its exposure.
    std::array<uint16_t, 6> params{};

    void fields(auto& io) { io(kind, subKind, placedTip, pencil, params); }
    bool operator==(const SPenMode&) const = default;
};

std::string_view getPenModeName(ePenKind kind, uint8_t subKind);
std::string_view getPencilModeName(ePenKind kind);
std::string_view getPenMethodModeName(const SPenMode& mode);

// One text for each of the three parameter bars, of which the mode uses the first `count`.
struct SPenParamTexts {
    int count = 0;
    std::array<std::string_view, 3> texts;
};

SPenParamTexts getPenModeParamLabels(const SPenMode& mode);
// Each hint reads "tooltip|status bar text".
SPenParamTexts getPenModeParamHints(const SPenMode& mode);

struct SPenModeIcon {
    enum class eSheet { PenBar, BuiltIn };

    eSheet sheet = eSheet::PenBar;
    int index = 0;

    bool operator==(const SPenModeIcon&) const = default;
};

// Nothing for an unknown kind.
std::optional<SPenModeIcon> getPenModeIcon(const SPenMode& mode);

} // namespace pictarelle
