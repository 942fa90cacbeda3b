// Group 2: the commands that work on the whole picture, and the marks at the start and the end of a recording.
#pragma once

#include "engine/core/geometry.h"
#include "engine/events/packet.h"

namespace pictarelle {

// A command that its operation says all about.
template <uint8_t Op> struct SBarePaperPacket {
    static constexpr SPacketKind kKind{eEventGroup::Paper, {Op}};
    void fields(auto&) {}
};

// Only read: the older form of SInitPaperPacket.
struct SOlderInitPaperPacket {
    static constexpr SPacketKind kKind{eEventGroup::Paper, {0}};
    SSize canvasSize;
    SSize layerSize;
    void fields(auto& io) { io(canvasSize, layerSize); }
};

struct SChangePaperColorPacket {
    static constexpr SPacketKind kKind{eEventGroup::Paper, {1}};
    uint32_t color = 0;
    void fields(auto& io) { io(color); }
};

struct SResizeCanvasExPacket {
    static constexpr SPacketKind kKind{eEventGroup::Paper, {2}};
    SSize size;
    int anchor = 0;
    bool copyAttributes = false; // otherwise the new layers keep only name, visibility, opacity and mode
    void fields(auto& io) { io(copyAttributes, asByte(anchor), size); }
};

enum class eResampleOp : uint8_t { Plain = 3, Smooth = 9 };

struct SResamplePacket {
    static constexpr SPacketKind kKind{eEventGroup::Paper, {3, 9}};
    eResampleOp op = eResampleOp::Plain;
    SSize size;
    bool copyAttributes = false;
    void fields(auto& io) { io(asInt16(copyAttributes), size); }
};

enum class eRotateCanvasOp : uint8_t { Clockwise = 4, Anticlockwise = 5 };

struct SRotateCanvasPacket {
    static constexpr SPacketKind kKind{eEventGroup::Paper, {4, 5}};
    eRotateCanvasOp op = eRotateCanvasOp::Clockwise;
    void fields(auto&) {}
};

// Cuts the canvas to a rectangle.
struct SResizeCanvasPacket {
    static constexpr SPacketKind kKind{eEventGroup::Paper, {6}};
    int layer = 0; // the current one
    SEdges edges;
    void fields(auto& io) { io(asInt16(layer), edges); }
};

// Only read: SMergeVisiblePacket without alpha or flags.
using SPlainMergeVisiblePacket = SBarePaperPacket<7>;

// The creation of the picture: the first event of every log.
struct SInitPaperPacket {
    static constexpr SPacketKind kKind{eEventGroup::Paper, {8}};
    SSize canvasSize;
    SSize layerSize; // of the first layer
    int dpi = 0;
    bool transparent = false;
    bool transparentLayer = false;
    void fields(auto& io) {
        io(canvasSize, layerSize, dpi, SAlpha{transparent}, SAlpha{transparentLayer}, SPadding{6});
    }

    // Transparency is stored as an alpha of 0, and its absence as 255.
    struct SAlpha {
        bool& transparent;
        void fields(auto& io) {
            uint8_t alpha = transparent ? 0 : 255;
            io(alpha);
            if (transparent != (alpha == 0)) transparent = alpha == 0;
        }
    };
};

struct SMergeVisiblePacket {
    static constexpr SPacketKind kKind{eEventGroup::Paper, {10}};
    int layer = 0; // the current one
    bool keepAlpha = false;
    uint32_t mergeFlags = 0;
    int firstVisible = 0;
    void fields(auto& io) { io(asInt16(layer), asInt16(keepAlpha), mergeFlags, firstVisible); }
};

enum class eTransformVisibleOp : uint8_t { FlipHorizontal = 16, FlipVertical = 17, Rotate180 = 18, InvertColors = 19 };

struct STransformVisiblePacket {
    static constexpr SPacketKind kKind{eEventGroup::Paper, {16, 17, 18, 19}};
    eTransformVisibleOp op = eTransformVisibleOp::FlipHorizontal;
    void fields(auto&) {}
};

struct SSetAllVisiblePacket {
    static constexpr SPacketKind kKind{eEventGroup::Paper, {24}};
    int layer = 0;
    bool visible = false;
    void fields(auto& io) { io(asInt16(visible), asInt16(layer)); }
};

template <uint8_t Op> struct SPaperLayerPacket {
    static constexpr SPacketKind kKind{eEventGroup::Paper, {Op}};
    int layer = 0;
    void fields(auto& io) { io(asInt16(layer), SPadding{2}); }
};

using SSoloLayerPacket = SPaperLayerPacket<25>;
using SInvertVisiblePacket = SPaperLayerPacket<26>;

// From here on, tones and pen tips are numbered afresh.
using SStartPacket = SBarePaperPacket<254>;
// The last event of an event file.
using SEndPacket = SBarePaperPacket<255>;

} // namespace pictarelle
