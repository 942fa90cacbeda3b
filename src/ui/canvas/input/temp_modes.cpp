/*
 * Decides from held keys, selection and current mode which mode a press would switch to, and which
 * cursor belongs to a mode. The functions keep no state and switch nothing themselves. The
 * dispatch asks tempModeFromKeys on a press and again when it sets the cursor, so the cursor and
 * the press agree.
 */
#include "ui/canvas/input/temp_modes.h"

#include <array>

namespace pictarelle {
namespace {

// The setting's number is the index here, so reordering the entries would change what a stored
// setting means. The first one is also the fallback.
constexpr std::array<SToolMode, 11> kMiddleButtonModes{
    eViewMode::Move, eViewMode::Rotate,     eViewMode::PenSize, eDragMode::Layer,  eDragMode::Gradation, eFillMode::Box,
    eFillMode::Free, eLayerFillMode::Flood, eSelectMode::Box,   eSelectMode::Free, eLayerFillMode::Wand};

// Shift adds to a selection and Ctrl subtracts from it.
eCursor combiningCursor(const SPointerState& state, eCursor plain, eCursor adding, eCursor subtracting) {
    // Without a selection there is nothing to combine with. If both keys are held, Shift wins.
    if (!state.hasSelection) return plain;
    return state.keys.shift ? adding : state.keys.ctrl ? subtracting : plain;
}

eCursor layerFillCursor(const SPointerState& state) {
    if (state.mode == eLayerFillMode::Wand)
        return combiningCursor(state, eCursor::Wand, eCursor::WandPlus, eCursor::WandMinus);
    return state.mode == eLayerFillMode::Clear ? eCursor::Dust : eCursor::Bucket;
}

std::optional<TToolCursor> dragCursor(eDragMode mode) {
    switch (mode) {
    case eDragMode::Layer: return eCursor::Move;
    case eDragMode::Selection: return eCursor::MoveSel;
    case eDragMode::Both: return eCursor::MoveBoth;
    case eDragMode::Gradation: return eCursor::Cross;
    case eDragMode::Crop: return eCursor::Crop;
    case eDragMode::Cut: return eCursor::Cutter;
    default: return std::nullopt;
    }
}

} // namespace

std::optional<SToolMode> tempModeFromKeys(const SPointerState& state) {
    const SHeldKeys& keys = state.keys;
    const bool selecting = state.mode.group == eToolGroup::Select;
    const bool shiftAdds = selecting || (state.mode == eLayerFillMode::Wand && state.hasSelection);

    // The first match wins, so the order matters. In the zoom group Ctrl reverses the direction
    // before Space is looked at: with zooming in as the mode, Ctrl and Space zoom out.
    if (keys.ctrl && state.mode.group == eToolGroup::Zoom)
        return state.mode == eZoomMode::In ? eZoomMode::Out : eZoomMode::In;
    // Shift picks a colour unless it adds to a selection. The wand without a selection therefore
    // still picks.
    if (keys.shift && !keys.alt && !shiftAdds) return SToolMode{eToolGroup::Picker, 0};
    // Has to precede the test for Space alone, which would otherwise move the view.
    if (keys.space && keys.ctrl) return keys.alt ? eZoomMode::Out : eZoomMode::In;
    if (keys.space) return eViewMode::Move;
    if (keys.alt) return keys.ctrl ? eViewMode::PenSize : eViewMode::Rotate;
    // A plain press on selected pixels drags the selection instead of starting a new one.
    if (selecting && state.onSelection && !keys.shift && !keys.ctrl) return eDragMode::Selection;
    return std::nullopt;
}

SToolMode middleButtonMode(int function) {
    // Valid numbers run from 0 to 10; -1 or 11 gives entry 0.
    return kMiddleButtonModes[inRange(function, 0, int{kMiddleButtonModes.size()} - 1) ? function : 0];
}

std::optional<TToolCursor> cursorForTool(const SPointerState& state) {
    switch (state.mode.group) {
    case eToolGroup::Pen: return eCursor::Point2;
    case eToolGroup::Zoom: return state.mode == eZoomMode::In ? eCursor::Plus : eCursor::Minus;
    case eToolGroup::Picker: return eCursor::Spuit;
    case eToolGroup::View:
        if (state.mode == eViewMode::PenSize) return std::nullopt;
        return Qt::PointingHandCursor;
    case eToolGroup::LayerFill: return layerFillCursor(state);
    case eToolGroup::Drag: return dragCursor(eDragMode{state.mode.subMode});
    case eToolGroup::Draw:
    case eToolGroup::Fill: return eCursor::Cross;
    case eToolGroup::Select: return combiningCursor(state, eCursor::Cross, eCursor::CrossPlus, eCursor::CrossMinus);
    case eToolGroup::Text: return Qt::IBeamCursor;
    }
    return Qt::ArrowCursor;
}

} // namespace pictarelle
