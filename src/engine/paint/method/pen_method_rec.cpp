/*
 * Supplies pen settings in the method form from two sources: a constant table of built-in methods,
 * read by index, and the per-pen records of the older engines. An old record is converted in two
 * halves that do not depend on each other, one giving mode, switches and stroke, the other the
 * shape of the tip. Both halves need the pen type beside the record, because some values follow
 * from the type alone. Nothing here keeps state between calls.
 */
#include "engine/paint/method/pen_method_rec.h"

#include "engine/core/fixed.h"
#include "engine/paint/stroke/stroke.h"

namespace pictarelle {
namespace {

// Holds no gradation or tone switch, so a method built from a row starts with both off.
struct SBuiltInMethod {
    SPenMode mode;
    SStrokeParam stroke;
};

// Stroke: size by pressure, opacity by pressure, opacity, gamma, spacing, dense below, substep below.
constexpr std::array<SBuiltInMethod, kDefaultMethodCount> kBuiltInMethods{{
    {{.kind = ePenKind::Airbrush, .pencil = true}, {true, true, 1000, 100, 167, 0, 1}},
    {{.kind = ePenKind::Airbrush}, {true, true, 100, 100, 150, 0, 1}},
    {{.kind = ePenKind::Watercolor, .params = {65, 40, 30}}, {true, true, 1000, 100, 83, 0, 1}},
    {{.kind = ePenKind::Blur, .params = {10}}, {false, false, 1000, 100, 250, 0, 1}},
    {{.kind = ePenKind::Eraser}, {false, true, 1000, 100, 250, 0, 1}},
    {{.kind = ePenKind::Knife}, {false, true, 600, 100, 40, 0, 1}},
    {{.kind = ePenKind::Fingertip}, {false, true, 600, 100, 40, 0, 1}},
    {{.kind = ePenKind::DodgeBurn, .subKind = kSubKindDarken, .params = {50}}, {true, true, 200, 100, 150, 0, 1}},
    {{.kind = ePenKind::DodgeBurn, .subKind = kSubKindLighten, .params = {50}}, {true, true, 200, 100, 150, 0, 1}},
}};

// The older settings come unchecked, so their numbers are held to what a set file can store.
int storable(double value) {
    // The fraction is dropped before the clamp: 12.9 becomes 12, a negative number 0, and 70000
    // becomes 65535.
    return clampInt(truncToInt(value), 0, 0xFFFF);
}

SPenMode penModeFromOldPen(ePenType type, const SPenSettingRecord& old) {
    SPenMode mode;
    switch (type) {
    case ePenType::Pen: mode.pencil = true; break;
    case ePenType::Watercolor: mode.kind = ePenKind::Watercolor; break;
    case ePenType::Blur: mode.kind = ePenKind::Blur; break;
    case ePenType::Eraser: mode.kind = ePenKind::Eraser; break;
    case ePenType::Rubpen: mode.kind = ePenKind::Fingertip; break;
    case ePenType::Darken: mode = {.kind = ePenKind::DodgeBurn, .subKind = kSubKindDarken}; break;
    case ePenType::Lighten: mode = {.kind = ePenKind::DodgeBurn, .subKind = kSubKindLighten}; break;
    // These two keep the kind that SPenMode starts with, as Pen does.
    case ePenType::Blur2:
    case ePenType::Airbrush: break;
    }
    const auto param = [](float value) { return static_cast<uint16_t>(storable(value)); };
    // Has to follow the switch, since the Darken and Lighten cases replace the whole mode and
    // would wipe the parameters.
    mode.params = {param(old.effect), param(old.env), param(old.speed)};
    return mode;
}

SStrokeParam strokeParamFromOldPen(ePenType type, const SPenSettingRecord& old) {
    SStrokeParam stroke{.sizeByPressure = old.ifSize, .opacityByPressure = old.ifTransparency, .substepBelow = 1};
    stroke.setStrokeOpacity(old.opaque);
    stroke.setStrokePressureGamma(old.gamma);
    stroke.setStrokeSpacing(old.penSpacing);
    if (type == ePenType::Pen) {
        // The pen's 8 and 2, and the eraser's 4 and 3 below, also stand in the dab stepper's type
        // table. Change them together if converted pens are to keep their density.
        stroke.denseBelow = 8;
        stroke.substepBelow = 2;
    } else if (type == ePenType::Eraser) {
        stroke.denseBelow = 4;
        stroke.substepBelow = 3;
    }
    return stroke;
}

} // namespace

void SPenMethodRec::takeStrokeSwitches(const TStroke& pen) {
    useGradation = pen.useGradation();
    useTone = pen.useTone();
}

std::optional<SPenMethodRec> getDefaultPenMethod(int index) {
    // Valid indexes run from 0 to 8; the test must come before the table is read.
    if (!inRange(index, 0, kDefaultMethodCount - 1)) return std::nullopt;
    return SPenMethodRec{.mode = kBuiltInMethods[index].mode, .stroke = kBuiltInMethods[index].stroke};
}

SPenMethodRec convertOldPenSetting(ePenType type, const SPenSettingRecord& old) {
    return {.mode = penModeFromOldPen(type, old),
            .useGradation = old.useGradation,
            .useTone = old.useTone,
            .stroke = strokeParamFromOldPen(type, old)};
}

SPenShapeParam convertOldShapeParams(ePenType type, const SPenSettingRecord& old) {
    constexpr int kHard = 1000;
    // Keeps a width that the settings hold as 15.99999 from losing its last hundredth.
    constexpr double kSlack = 0.0001;

    SPenShapeParam shape;
    // The preset fills the whole control, so the hardness overrides must come after it. Types that
    // neither override names keep the preset's hardness.
    shape.control = profilePreset(old.airMap);
    if (type == ePenType::Pen || type == ePenType::Blur || type == ePenType::Blur2) shape.control.hardness = kHard;
    if (type == ePenType::Watercolor || type == ePenType::Eraser) shape.control.hardness = old.ifEdge ? 0 : kHard;
    // The radius is stored in hundredths. A width of 15.99999 gives 1600.009 and so 1600, where
    // without the slack it would be cut to 1599. Widths above 655.35 all end at 65535.
    shape.size.radius = storable((old.width + kSlack) * 100);
    // A percentage already, so unlike the width it is not multiplied by 100.
    shape.size.setPenMinPct(storable(old.minSize + kSlack));
    return shape;
}

} // namespace pictarelle
