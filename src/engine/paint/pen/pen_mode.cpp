#include "engine/paint/pen/pen_mode.h"

namespace pictarelle {
namespace {

constexpr std::string_view kModeError = "mode error!";
constexpr int kPencilBarImage = 0;
constexpr int kLightenBarImage = 8;

struct SKindInfo {
    std::string_view name;
    SPenModeIcon icon;
    bool hasPencilIcon;
    SPenParamTexts labels;
    SPenParamTexts hints;
};

constexpr SPenParamTexts kNoLabels{0, {"effect1", "effect2", "effect3"}};

constexpr SPenModeIcon barImage(int index) {
    return {SPenModeIcon::eSheet::PenBar, index};
}

constexpr std::array<SKindInfo, 7> kKinds{{
    {"喷枪", barImage(5), true, kNoLabels, {}},
    {"透明水彩",
     barImage(1),
     true,
     {3, {"影响度1", "影响度2", "变化长"}},
     {3,
      {"画布颜色的影响度|一开始画的颜色对画图颜色的影响等等", "周边色的影响度|画图周围颜色的影响度",
       "对笔色的变化长|对选取的颜色变化的笔触距离长"}}},
    {"模糊", barImage(2), true, {1, {"强度", "effect2", "effect3"}}, {1, {"模糊强度|值越大越模糊"}}},
    {"橡皮擦", barImage(3), true, kNoLabels, {}},
    {"画刀", {SPenModeIcon::eSheet::BuiltIn, 14}, false, kNoLabels, {}},
    {"指尖", barImage(6), true, kNoLabels, {}},
    {"加亮", barImage(7), false, {1, {"曝光量", "effect2", "effect3"}}, {1, {"曝光量|值越大效果越强"}}},
}};

const SKindInfo& infoOf(ePenKind kind) {
    return kKinds[static_cast<size_t>(kind)];
}

bool hasParams(const SPenMode& mode) {
    return !mode.pencil && isKnownPenKind(mode.kind);
}

} // namespace

std::string_view getPenModeName(ePenKind kind, uint8_t subKind) {
    kind = static_cast<ePenKind>(static_cast<uint8_t>(kind) & 0x7F);
    if (!isKnownPenKind(kind)) return kModeError;
    if (kind != ePenKind::DodgeBurn || subKind == kSubKindDarken) return infoOf(kind).name;
    return subKind == kSubKindLighten ? "加深" : kModeError;
}

std::string_view getPencilModeName(ePenKind kind) {
    return isKnownPenKind(kind) ? "铅笔" : kModeError;
}

std::string_view getPenMethodModeName(const SPenMode& mode) {
    return mode.pencil ? getPencilModeName(mode.kind) : getPenModeName(mode.kind, mode.subKind);
}

SPenParamTexts getPenModeParamLabels(const SPenMode& mode) {
    return hasParams(mode) ? infoOf(mode.kind).labels : kNoLabels;
}

SPenParamTexts getPenModeParamHints(const SPenMode& mode) {
    return hasParams(mode) ? infoOf(mode.kind).hints : SPenParamTexts{};
}

std::optional<SPenModeIcon> getPenModeIcon(const SPenMode& mode) {
    if (!isKnownPenKind(mode.kind)) return std::nullopt;
    if (mode.kind == ePenKind::DodgeBurn && mode.subKind == kSubKindLighten) return barImage(kLightenBarImage);
    const SKindInfo& info = infoOf(mode.kind);
    return mode.pencil && info.hasPencilIcon ? barImage(kPencilBarImage) : info.icon;
}

} // namespace pictarelle
