/*
 * Picks, from a stroke's pen type and from what it supports, the constant row of getter, setter,
 * steps and texts that a bar works with. One stored number can appear under several names: the
 * effect is paper colour, blur strength or exposure. The rows are constants, so the pointers
 * handed out stay valid.
 */
#include "ui/tools/pens/pen_quantities.h"

#include "engine/paint/stroke/stroke.h"

namespace pictarelle {
namespace {

// Turns a member function into a plain function, whose address fits the table's pointers.
template <float (TStroke::*Get)() const> float get(const TStroke& stroke) {
    return (stroke.*Get)();
}

template <void (TStroke::*Set)(float)> void set(TStroke& stroke, float value) {
    (stroke.*Set)(value);
}

// The stroke holds a fraction and the bar shows percent: 0.25 is shown as 25, and setSpacing
// divides it back.
float getSpacing(const TStroke& stroke) {
    return stroke.getPenSpacing() * 100;
}

void setSpacing(TStroke& stroke, float percent) {
    stroke.setPenSpacing(percent / 100);
}

constexpr auto getEffect = get<&TStroke::effect>;
constexpr auto setEffect = set<&TStroke::loadEffect>;

// clang-format off
constexpr SPenQuantity kMinSize{get<&TStroke::minSize>, set<&TStroke::loadMinSize>, 0.1F, 0.2F,
    "最小尺寸 %3.1f[%%]", "笔刷尺寸起始值 = %3.1f%%"};
constexpr SPenQuantity kPaperColor{getEffect, setEffect, 1, 1,
    " 效果 %3.1f[%%]", "画纸颜色影响度 = %3.1f|最初选择的颜色、对描绘颜色的影响多和少"};
constexpr SPenQuantity kBlurStrength{getEffect, setEffect, 1, 1,
    " 模糊强度 %3.1f", "模糊强度 = %3.1f|值越大越模糊"};
constexpr SPenQuantity kSpacing{getSpacing, setSpacing, 2, 2,
    " 描绘间隔 %3.1f[%%]", "笔刷间隔 = %3.1f%%|与笔刷直径对应的绘图间隔"};
constexpr SPenQuantity kSurroundings{get<&TStroke::env>, set<&TStroke::loadEnv>, 0.5F, 1,
    " 环境影响 %3.1f[%%]", "周围颜色影响度 = %3.1f|描绘对周围颜色的影响多和少"};
constexpr SPenQuantity kExposure{getEffect, setEffect, 0.5F, 1,
    " 曝光量 %3.1f", "曝光量 = %3.1f|数值越大效果越强"};
constexpr SPenQuantity kSpeed{get<&TStroke::speed>, set<&TStroke::loadSpeed>, 0.5F, 1,
    " 浸透速度 %3.1f[%%]", "对笔色的变化长 = %3.1f|对选取的颜色变化的笔触距离长"};
// clang-format on

} // namespace

// This relies on the order of the enumeration: a known type placed after Airbrush counts as
// airbrush-like.
bool isAirbrushLike(const TStroke& stroke) {
    return stroke.penType() >= ePenType::Airbrush && isKnownPenType(stroke.penType());
}

const SPenQuantity* quantityOfMinBar(const TStroke& stroke) {
    return stroke.hasMinSize() ? &kMinSize : nullptr;
}

const SPenQuantity* quantityOfBarA(const TStroke& stroke) {
    if (!stroke.hasEffect()) return nullptr;
    // For these pens the spacing takes this bar, and the effect moves to bar B as the exposure.
    if (isAirbrushLike(stroke)) return &kSpacing;
    return stroke.penType() == ePenType::Blur ? &kBlurStrength : &kPaperColor;
}

const SPenQuantity* quantityOfBarB(const TStroke& stroke) {
    if (!stroke.hasEnv()) return nullptr;
    return isAirbrushLike(stroke) ? &kExposure : &kSurroundings;
}

const SPenQuantity* quantityOfBarC(const TStroke& stroke) {
    return stroke.hasSpeed() ? &kSpeed : nullptr;
}

} // namespace pictarelle
