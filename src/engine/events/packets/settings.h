// Groups 0 and 1: the settings that the next command depends on, and data records. None of them ends an event. The
// recorder writes those here by itself whenever they have changed; inputs.h has the ones that a command supplies.
#pragma once

#include "engine/events/packed_channel.h"
#include "engine/paint/gradation/grad_obj.h"
#include "engine/paint/pen/pen_mode.h"
#include "engine/paint/pen/pen_shape_param.h"
#include "engine/paint/stroke/pen_type.h"
#include "engine/paint/stroke/stroke_param.h"
#include "engine/paint/tone/pattern_record.h"

namespace pictarelle {

// The version of the program that recorded what follows.
struct SAppRecordPacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {0}};
    // What a log counts as until it has named its version.
    static constexpr int kUnknownVersion = 200;
    uint16_t generation = 4;
    uint16_t revision = 3;
    uint16_t extensionVersion = 0;
    constexpr int versionNumber() const { return generation * 100 + revision; }
    void fields(auto& io) { io(generation, revision, extensionVersion, SPadding{6}); }
};

struct SPaperColorSettingPacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {2}};
    uint32_t color = 0;
    void fields(auto& io) { io(SColorBytes{color}, SPadding{1}); }
};

struct SBackgroundPacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {3}};
    uint32_t subColor = 0; // of the stroke
    bool transparent = false;
    bool checker = false;
    void fields(auto& io) { io(SColorBytes{subColor}, asFlags<uint8_t>(&transparent, &checker)); }
};

struct SGradationPointsPacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {4}};
    SPoint start; // both in 16.16
    SPoint end;
    void fields(auto& io) { io(start, end); }
};

struct SGradationFormPacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {5}};
    SGradRepeat form;
    void fields(auto& io) { io(form.shape, form.map, form.repeatType, SPadding{1}, asUint16(form.count), SPadding{6}); }
};

struct SCurrentLayerPacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {8}};
    static constexpr int kKeepCurrent = -1;
    int layer = kKeepCurrent;
    int mask = kKeepCurrent;
    void fields(auto& io) { io(asInt16(layer), asInt16(mask)); }
};

struct SPaintFlagsPacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {12}};
    bool maskActive = false;
    bool useTone = false;
    bool useGradation = false;
    bool lockAlpha = false; // counts only in logs below version 206
    void fields(auto& io) { io(asFlags<uint16_t>(&maskActive, &useTone, &lockAlpha, &useGradation)); }
};

struct SPressureFlagsPacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {13}};
    bool ifSize = false;
    bool ifTransparency = false;
    bool ifEdge = false;
    void fields(auto& io) { io(asFlags<uint16_t>(&ifSize, &ifTransparency, &ifEdge)); }
};

struct SPenColorPacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {16}};
    uint32_t color = 0;
    ePenType penType = ePenType::Pen;
    float opacity = 1;
    void fields(auto& io) {
        io(SColorBytes{color}, penType, opacity);
        io.require(isKnownPenType(penType));
    }
};

struct SPenWidthPacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {17}};
    float width = 0;
    float minSize = 0;
    void fields(auto& io) { io(width, minSize); }
};

struct SPenEffectsPacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {18}};
    float effect = 0;
    float env = 0;
    float speed = 0;
    float gamma = 1;
    float spacing = 0;
    uint8_t airMap = 0;
    void fields(auto& io) { io(effect, env, speed, gamma, spacing, airMap, SPadding{1}); }
};

// A pattern or tone, at its first use since the start event.
struct STonePatternPacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {36}};
    static constexpr size_t kNameBytes = 64;
    int id = 0;
    SPatternRecord record;
    std::array<uint8_t, kNameBytes> nameBytes{};
    SPackedChannel tile;

    std::string name() const;
    void setName(std::string_view text);

    void fields(auto& io) {
        io(id, SPadding{8}, record, nameBytes);
        io.require(record.bitsPerPixel == SPatternRecord::kBitsPerPixel && record.nameLength <= kNameBytes);
        if (const SSize size{record.width, record.height}; tile.size != size) tile.size = size;
        packedChannelTail(io, tile, eTailLengthAt::Last);
    }
};

// A pattern or tone that is in the log already.
struct SToneStatePacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {37}};
    int id = 0;
    ePatternKind kind = ePatternKind::Bitmap;
    bool isTone = false;
    uint32_t toneType = 0;
    SPatternPlacement placement;
    void fields(auto& io) {
        io(id, kind, asFlags<uint8_t>(&placement.invert, &isTone), toneType);
        io(asUint16(placement.scale), placement.offset);
    }
};

struct SGradationColorsPacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {40}};
    std::vector<SColorSlot> stops;
    void fields(auto& io) {
        auto length = static_cast<uint16_t>(stops.size() * SColorSlot::kStoredSize);
        io(SPadding{6}, length, SPadding{4});
        io.require(length != 0 && length % SColorSlot::kStoredSize == 0);
        if (io.beginTail(length)) io.items(stops, length / SColorSlot::kStoredSize);
    }
};

// An image tip, at its first use since the start event.
struct SPenTipPacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {44}};
    int id = 0;
    int sizePct = 100;
    SRange sizeRange;
    SPackedChannel image;
    void fields(auto& io) {
        io(id, asUint16(sizePct), SPadding{2}, asUint16(sizeRange.low), asUint16(sizeRange.high), SPadding{8});
        io(image.size);
        packedChannelTail(io, image, eTailLengthAt::Last);
    }
};

// An image tip that is in the log already.
struct SPenTipStatePacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {45}};
    int id = 0;
    int sizePct = 100;
    SSize imageSize;
    void fields(auto& io) { io(id, SPadding{2}, asUint16(sizePct), SPadding{8}, imageSize); }
};

struct SPenProfilePacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {48}};
    SProfileCtrl control;
    void fields(auto& io) {
        io(control.curve, SPadding{1}, asInt16(control.hardness), asInt16(control.floor), SPadding{2});
    }
};

// A replay takes the colours from the stroke's settings, not from here.
struct SRenderColorsPacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {50}};
    std::array<uint32_t, 2> colors{};
    void fields(auto& io) { io(colors); }
};

struct SPenSizePacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {52}};
    SPenSize size;
    bool imageTip = false;
    void fields(auto& io) {
        io(asUint16(size.radius), asInt16(size.aspect), asInt16(size.angle), asInt16(size.minimum));
        io(imageTip, SPadding{3});
    }
};

struct SAliasThresholdPacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {53}};
    uint32_t threshold = 0;
    void fields(auto& io) { io(threshold, SPadding{8}); }
};

// Without the mode's parameters, which have a packet of their own.
struct SPenModePacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {56}};
    SPenMode mode;
    void fields(auto& io) { io(mode.pencil, mode.kind, mode.subKind, mode.placedTip, SPadding{4}); }
};

struct SPenModeParamsPacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {57}};
    decltype(SPenMode::params) params{};
    void fields(auto& io) { io(params, SPadding{4}); }
};

// A replay takes these from SPaintFlagsPacket, not from here.
struct SMethodFlagsPacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {58}};
    bool useGradation = false;
    bool useTone = false;
    void fields(auto& io) { io(asFlags<uint16_t>(&useGradation, &useTone), SPadding{2}); }
};

struct SStrokeParamPacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {60}};
    SStrokeParam params;
    void fields(auto& io) {
        io(asFlags<uint16_t>(&params.sizeByPressure, &params.opacityByPressure), asUint16(params.opacity), SPadding{2});
        io(asUint16(params.pressureGamma), asUint16(params.spacing), asUint16(params.denseBelow));
        io(asUint16(params.substepBelow), SPadding{2});
    }
};

// A moment in UTC.
struct SSystemTime {
    uint16_t year = 0;
    uint16_t month = 0;     // from 1
    uint16_t dayOfWeek = 0; // from 0, Sunday
    uint16_t day = 0;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t millisecond = 0;

    bool operator==(const SSystemTime&) const = default;
    void fields(auto& io) { io(year, month, dayOfWeek, day, hour, minute, second, millisecond); }
};

// Any operation is allowed, so that readers can pass over the records that they do not know.
struct SDataPacket {
    static constexpr SPacketKind kKind = SPacketKind::opsUpTo({eEventGroup::Data}, 255);
    static constexpr uint8_t kSystemTime = 17;
    uint8_t op = 0;
    Bytes data;
    void fields(auto& io) {
        auto length = static_cast<uint32_t>(data.size());
        io(length);
        if (io.beginTail(length)) io.bytes(data, length);
    }
};

} // namespace pictarelle
