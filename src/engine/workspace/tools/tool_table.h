// The 21 tools, and the ten groups of modes through which a drawing window handles their input.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace pictarelle {

enum class eTool : uint8_t {
    Pen,
    RotateView,
    MoveView,
    ClearLayer,
    Bucket,
    ZoomIn,
    ZoomOut,
    Cut,
    MoveLayer,
    Picker,
    Outline,
    FilledShape,
    Line,
    FreeFill,
    Text,
    SelectText,
    SelectBox,  // Or an ellipse.
    SelectFree, // Or a polygon.
    Wand,
    Gradation,
    Crop,
};
inline constexpr int kToolCount = static_cast<int>(eTool::Crop) + 1;

enum class eToolGroup : uint8_t { Pen, Zoom, Picker, View, LayerFill, Drag, Draw, Fill, Select, Text };
inline constexpr int kToolGroupCount = static_cast<int>(eToolGroup::Text) + 1;

// The sub-modes of the groups that have more than one.
enum class eZoomMode { In, Out };
enum class eViewMode { Move, Rotate, PenSize };
enum class eLayerFillMode { Whole, Clear, Flood, Wand };
enum class eDragMode { Layer, Selection, Both, Gradation, Crop, Cut, LayerByKeys, SelectionByKeys, BothByKeys };
enum class eDrawMode { Box, Polygon, Ellipse, Line, Polyline };
enum class eFillMode { Box, Polygon, Ellipse, Free };
enum class eSelectMode { Box, Polygon, Ellipse, Free };
enum class eTextMode { Paint, Selection };

// A group and one of its sub-modes. Any of the sub-modes above converts to it.
struct SToolMode {
    // In place of a sub-mode: whichever the group had last.
    static constexpr int kKeep = -1;

    constexpr SToolMode(eToolGroup ofGroup = eToolGroup::Pen, int number = kKeep) : group(ofGroup), subMode(number) {}
    constexpr SToolMode(eZoomMode mode) : SToolMode(eToolGroup::Zoom, static_cast<int>(mode)) {}
    constexpr SToolMode(eViewMode mode) : SToolMode(eToolGroup::View, static_cast<int>(mode)) {}
    constexpr SToolMode(eLayerFillMode mode) : SToolMode(eToolGroup::LayerFill, static_cast<int>(mode)) {}
    constexpr SToolMode(eDragMode mode) : SToolMode(eToolGroup::Drag, static_cast<int>(mode)) {}
    constexpr SToolMode(eDrawMode mode) : SToolMode(eToolGroup::Draw, static_cast<int>(mode)) {}
    constexpr SToolMode(eFillMode mode) : SToolMode(eToolGroup::Fill, static_cast<int>(mode)) {}
    constexpr SToolMode(eSelectMode mode) : SToolMode(eToolGroup::Select, static_cast<int>(mode)) {}
    constexpr SToolMode(eTextMode mode) : SToolMode(eToolGroup::Text, static_cast<int>(mode)) {}

    bool operator==(const SToolMode&) const = default;

    eToolGroup group;
    int subMode;
};

// The modes that a tool stands for, at least one, in the order in which its picker and its key offer them.
std::span<const SToolMode> toolVariants(eTool tool);
// A short text and, after a "|", a long one.
std::string_view toolCaption(eTool tool);
// For a capital letter.
std::optional<eTool> toolOfKey(char32_t key);

int subModeCount(eToolGroup group);
// Such a group is refused during a playback.
bool groupEditsPicture(eToolGroup group);

} // namespace pictarelle
