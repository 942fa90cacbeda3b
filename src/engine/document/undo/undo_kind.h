// The kinds of undoable command. A kind says what its record holds, whether it counts toward the undo limit, and what
// the picture refreshes after undoing or redoing it.
#pragma once

#include <cstdint>

namespace pictarelle {

enum class eUndoKind : uint8_t {
    OwnPixels,
    Pixels,
    ClearLayer,
    Stroke,
    ShapeStroke,
    PasteToLayer,
    Filter,
    FlipHorizontal,
    FlipVertical,
    InvertColors,
    Rotate180,
    InvertAlpha,
    FlipVisibleHorizontal,
    FlipVisibleVertical,
    InvertVisibleColors,
    RotateVisible180,
    Alpha,
    PaperColor,
    Opacity,
    GroupOpacity,
    Dissolve,
    BlendMode,
    Visible,
    Offset,
    OffsetWithMask,
    LayerName,
    LockAlpha,
    InsertLayer,
    DeleteLayer,
    DuplicateLayer,
    PasteAsLayer,
    MoveLayer,
    MergeDown,
    MergeVisible,
    OffsetGrow,
    OffsetGrowWithMask,
    ReplaceLayer,
    SelectionToLayer,
    ChangeDepth,
    DeleteGroupHead,
    MergeGroup,
    DeleteGroup,
    MoveGroup,
    OffsetGroup,
    OffsetGroupWithMask,
    Solo,
    AllVisible,
    InvertVisible,
    GroupVisible,
    RotateCanvas,
    ResizeCanvasAnchored,
    Resample,
    ResizeCanvas,
    AddMask,
    MaskFromLayer,
    DeleteMask,
    ReplaceMask,
    CurrentMask,
    MoveMask,
    InvertMask,
    OffsetMask,
    SelectionFlags,
    CombineMasks,
    MaskName,
};

enum class eUndoCategory : uint8_t { Pixels = 1, Alpha, Transform, Attribute, Structure, Masks };

struct SUndoKindInfo {
    static constexpr uint16_t kCounted = 1 << 0;          // counts toward the undo limit
    static constexpr uint16_t kWholePicture = 1 << 1;     // the window refreshes all its views
    static constexpr uint16_t kCanvasSize = 1 << 2;       // and centres the picture again
    static constexpr uint16_t kMasks = 1 << 3;            // the list of masks is shown anew
    static constexpr uint16_t kAnts = 1 << 4;             // the outline is rebuilt
    static constexpr uint16_t kKeepCurrentLayer = 1 << 5; // the record's layer is not made current
    static constexpr uint16_t kKeepFlowImage = 1 << 6;    // no pixel of the layer changed
    static constexpr uint16_t kRedrawContent = 1 << 7;    // only where the layer has content is recomposed
    static constexpr uint16_t kRedrawNothing = 1 << 8;

    eUndoCategory category;
    uint16_t flags;

    constexpr bool has(uint16_t flag) const { return (flags & flag) != 0; }
};

SUndoKindInfo undoKindInfo(eUndoKind kind);

} // namespace pictarelle
