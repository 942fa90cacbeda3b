// The settings of a pen method without its shape, the built-in ones, and those made from the pens of the older engines.
#pragma once

#include "engine/io/fields.h"
#include "engine/paint/pen/pen_mode.h"
#include "engine/paint/pen/pen_shape_param.h"
#include "engine/paint/stroke/pen_type.h"
#include "engine/paint/stroke/stroke_param.h"

namespace pictarelle {

class TStroke;

struct SPenMethodRec {
    SPenMode mode;
    bool useGradation = false;
    bool useTone = false;
    SStrokeParam stroke;

    void clearMethodSwitches() { useGradation = useTone = false; }
    void takeStrokeSwitches(const TStroke& pen);

    void fields(auto& io) { io(mode, useGradation, useTone, SPadding{2}, stroke); }
    bool operator==(const SPenMethodRec&) const = default;
};

inline constexpr int kDefaultMethodCount = 9;

// The index counts the built-in methods; it is not a pen type.
std::optional<SPenMethodRec> getDefaultPenMethod(int index);

SPenMethodRec convertOldPenSetting(ePenType type, const SPenSettingRecord& old);
SPenShapeParam convertOldShapeParams(ePenType type, const SPenSettingRecord& old);

} // namespace pictarelle
