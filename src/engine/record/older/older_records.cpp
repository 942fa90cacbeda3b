/*
 * Finds where a record of the older stream ends, and turns stored stroke values into those that
 * the engine paints with. readOlderRecord looks the code up in a table of payload sizes and hands
 * out a view of the payload without decoding it. The two conversions below it work on fields that
 * have already been read out of such a payload.
 */
#include "engine/record/older/older_records.h"

#include "engine/io/byte_reader.h"
#include "engine/paint/stroke/stroke.h"

namespace pictarelle {
namespace {

// A payload with items goes on with their 16-bit count, and then with them.
struct SPayloadLayout {
    eOlderCode first;
    eOlderCode last;
    size_t fixedBytes;
    size_t itemBytes = 0;
};

using enum eOlderCode;

// Each row serves a run of consecutive codes, both ends included, and no two rows overlap. Codes
// in the gaps, such as 5 to 255, count as unknown.
constexpr SPayloadLayout kLayouts[] = {
    {PenStroke, Blur2Stroke, 23, 6},
    {AddLayer, DeleteLayer, 1},
    {MergeVisible, MergeVisible, 0},
    {CopyLayer, CopyLayer, 1},
    {MoveLayer, MoveLayer, 2},
    {MergeDown, MergeDown, 1},
    {Undo, SelectLayer, 1},
    {SetVisible, SetBlendMode, 2},
    {ToggleSolo, ToggleSolo, 1},
    {FlipVertical, ClearLayer, 1},
    {FillLayer, FillLayer, 4},
    {ShiftLayer, ShiftLayer, 5},
    {ClearRect, ClearRect, 9},
    {FillRect, FillRect, 12},
    {ClearPolygon, ClearPolygon, 1, 4},
    {FillPolygon, FillPolygon, 4, 4},
    {Line, Line, 27},
    {NewCanvas, NewCanvas, 4},
    {PaperColor, PaperColor, 3},
    {ResizeCanvas, ResizeCanvas, 5},
    {Resample, Resample, 4},
    {RotateClockwise, ClearAllUndo, 0},
    {ClearLayerUndo, ClearLayerUndo, 1},
    {OtherNewCanvas, OtherNewCanvas, 4},
    {FlipVisibleVertical, InvertVisibleColors, 0},
    {End, End, 0},
};

} // namespace

std::optional<SOlderRecord> readOlderRecord(ByteSpan bytes) {
    CByteReader in(bytes);
    const auto code = in.get<eOlderCode>();
    const auto layout =
        std::ranges::find_if(kLayouts, [code](const auto& row) { return code >= row.first && code <= row.last; });
    // Without a row the payload's length is unknown, so nothing could tell where the next record
    // begins.
    if (layout == std::end(kLayouts)) return std::nullopt;
    in.skip(layout->fixedBytes);
    // A PenStroke with 2 items skips 23 bytes, the 2-byte count and 12 bytes more: its payload is
    // 37 bytes and the whole record 39.
    if (layout->itemBytes > 0) in.skip(in.get<uint16_t>() * layout->itemBytes);
    if (!in.ok()) return std::nullopt;
    return SOlderRecord{code, bytes.first(in.position()).subspan(sizeof(code))};
}

SStrokePoint SOlderStrokePoint::toStrokePoint() const {
    return {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(pressure) / kFullPressure};
}

void SOlderStrokeSettings::applyTo(TStroke& stroke) const {
    // A stored 384 becomes 1.5, and the highest value, 65535, comes out just under 256.
    const auto value = [](uint16_t stored) { return static_cast<float>(stored) / 256; };
    stroke.setLayerIndex(layer);
    stroke.setColor(color.pixel());
    stroke.setIfSize((flags & 1) != 0);
    stroke.setIfTransparency((flags & 2) != 0);
    stroke.setIfEdge((flags & 4) != 0);
    stroke.loadMinSize(value(minSize));
    stroke.setWidth(value(width));
    stroke.loadGamma(value(gamma));
    stroke.loadEffect(value(effect));
    stroke.loadEnv(value(env));
    stroke.loadSpeed(value(speed));
}

} // namespace pictarelle
