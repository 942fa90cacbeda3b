// The records of an older event stream (.kve): a 16-bit code, then a payload whose size follows from the code.
#pragma once

#include "engine/core/geometry.h"
#include "engine/io/fields.h"
#include "engine/paint/stroke/stroke_point.h"

#include <optional>

namespace pictarelle {

class TStroke;

enum class eOlderCode : uint16_t {
    // The strokes have the numbers of their pen types.
    PenStroke = 0,
    WatercolorStroke,
    BlurStroke,
    EraserStroke,
    Blur2Stroke,

    AddLayer = 256,
    DeleteLayer,
    MergeVisible,
    CopyLayer,
    MoveLayer,
    MergeDown,

    Undo = 272,
    SelectLayer,
    SetVisible,
    SetOpacity,
    SetBlendMode,
    ToggleSolo,

    FlipVertical = 288,
    FlipHorizontal,
    Rotate180,
    InvertColors,
    ClearLayer,
    FillLayer,
    ShiftLayer,
    ClearRect,
    FillRect,
    ClearPolygon,

    FillPolygon = 304,
    Line,

    NewCanvas = 512,
    PaperColor,
    ResizeCanvas,
    Resample,
    RotateClockwise,
    RotateCounterClockwise,
    ClearAllUndo,
    ClearLayerUndo,
    OtherNewCanvas,

    FlipVisibleVertical = 528,
    FlipVisibleHorizontal,
    RotateVisible180,
    InvertVisibleColors,

    End = 0xFFFF,
};

constexpr bool isStrokeCode(eOlderCode code) {
    return code <= eOlderCode::Blur2Stroke;
}

constexpr bool isNewCanvasCode(eOlderCode code) {
    return code == eOlderCode::NewCanvas || code == eOlderCode::OtherNewCanvas;
}

// It points into the stream.
struct SOlderRecord {
    eOlderCode code;
    ByteSpan payload;

    size_t storedSize() const { return sizeof(code) + payload.size(); }
};

// The record that the bytes begin with. None for an unknown code, or when they end inside the record.
std::optional<SOlderRecord> readOlderRecord(ByteSpan bytes);

// What payloads are made of.

// The three bytes are the colour value from its high byte down, and a colour value has red in its low byte: the
// stream stores blue first.
struct SOlderColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    uint32_t pixel() const { return uint32_t{red} << 16 | uint32_t{green} << 8 | blue; }
    void fields(auto& io) { io(blue, green, red); }
};

struct SOlderPoint : SPoint {
    void fields(auto& io) { io(storedAs<int16_t>(x), storedAs<int16_t>(y)); }
};

struct SOlderSize : SSize {
    void fields(auto& io) { io(storedAs<uint16_t>(width), storedAs<uint16_t>(height)); }
};

struct SOlderRect : SRect {
    void fields(auto& io) {
        io(storedAs<int16_t>(left), storedAs<int16_t>(top), storedAs<int16_t>(width), storedAs<int16_t>(height));
    }
};

struct SOlderStrokePoint {
    static constexpr int16_t kFullPressure = 1024;
    SOlderPoint at{};
    int16_t pressure = kFullPressure;

    SStrokePoint toStrokePoint() const;
    void fields(auto& io) { io(at, pressure); }
};

struct SOlderStrokeSettings {
    uint8_t layer = 0;
    SOlderColor color;
    uint8_t flags = 0; // From bit 0: size, transparency and edge follow the pressure.
    // In 256ths.
    uint16_t minSize = 0;
    uint16_t width = 0;
    uint16_t gamma = 0;
    uint16_t effect = 0;
    uint16_t env = 0;
    uint16_t speed = 0;

    void applyTo(TStroke& stroke) const;
    void fields(auto& io) { io(layer, color, flags, minSize, width, gamma, effect, env, speed); }
};

} // namespace pictarelle
