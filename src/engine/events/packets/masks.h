// Groups 10 and 13: the commands on masks and selections, and the commands whose result is stored as a coverage, so
// that a replay need not find it again. A combine mode is 0 replace, 1 add, 2 subtract or 3 intersect.
#pragma once

#include "engine/events/packed_channel.h"

#include <string>

namespace pictarelle {

constexpr bool isKnownCombineMode(int mode) {
    return mode >= 0 && mode <= 3;
}

// A command that needs nothing but a layer and a mask.
template <uint8_t Op> struct SMaskOnlyPacket {
    static constexpr SPacketKind kKind{eEventGroup::Mask, {Op}};
    int layer = 0;
    int mask = 0;
    void fields(auto& io) { io(asInt16(layer), asInt16(mask)); }
};

using SAddMaskPacket = SMaskOnlyPacket<0>;
using SDeselectPacket = SMaskOnlyPacket<1>;
using SDeleteMaskPacket = SMaskOnlyPacket<2>;
using SInvertSelectionPacket = SMaskOnlyPacket<3>;
using SDuplicateMaskPacket = SMaskOnlyPacket<4>;
using SSetCurMaskPacket = SMaskOnlyPacket<5>;
using SFitMaskPacket = SMaskOnlyPacket<6>;
// Cuts the selection into a new layer with erase formula 0; anything else needs SSelectionToLayerExPacket.
using SSelectionToLayerPacket = SMaskOnlyPacket<11>;
using SSelectAllPacket = SMaskOnlyPacket<20>;
using SMaskToLayerAlphaPacket = SMaskOnlyPacket<21>;

struct SMoveMaskPacket {
    static constexpr SPacketKind kKind{eEventGroup::Mask, {7}};
    int layer = 0;
    int mask = 0;
    int position = 0;
    void fields(auto& io) { io(asInt16(layer), asInt16(mask), position, SPadding{4}); }
};

struct SOffsetMaskPacket {
    static constexpr SPacketKind kKind{eEventGroup::Mask, {8}};
    int layer = 0;
    int mask = 0;
    SPoint vector;
    void fields(auto& io) { io(asInt16(layer), asInt16(mask), vector); }
};

struct SCombineMasksPacket {
    static constexpr SPacketKind kKind{eEventGroup::Mask, {9}};
    int layer = 0;
    int target = 0;
    int source = 0;
    int combineMode = 0;
    void fields(auto& io) {
        io(asInt16(layer), asInt16(target), source, combineMode);
        io.require(isKnownCombineMode(combineMode));
    }
};

// By one pixel.
struct SGrowShrinkMaskPacket {
    static constexpr SPacketKind kKind{eEventGroup::Mask, {10}};
    int layer = 0;
    int mask = 0;
    bool grow = false;
    bool mayEnlarge = true; // the later variant, which lets the mask's image grow
    void fields(auto& io) { io(asInt16(layer), asInt16(mask), asInt32(grow), asInt32(mayEnlarge)); }
};

struct SRenameMaskPacket {
    static constexpr SPacketKind kKind{eEventGroup::Mask, {12}};
    int mask = 0;
    std::string name;
    void fields(auto& io) {
        io(asInt16(mask));
        textTail(io, name);
    }
};

enum class eMaskFlagOp : uint8_t { AntsVisible = 13, MaskActive = 14 };

struct SMaskFlagPacket {
    static constexpr SPacketKind kKind{eEventGroup::Mask, {13, 14}};
    eMaskFlagOp op = eMaskFlagOp::AntsVisible;
    int layer = 0;
    int mask = 0;
    bool on = false;
    // Both flags as they were before.
    bool wasShown = false;
    bool wasActive = false;
    void fields(auto& io) { io(asInt16(layer), asInt16(mask), asInt16(wasShown), asInt16(wasActive), asInt32(on)); }
};

template <uint8_t Op> struct STwoPointSelectPacket {
    static constexpr SPacketKind kKind{eEventGroup::Mask, {Op}};
    int layer = 0;
    int mask = 0;
    int combineMode = 0;
    SPointF first;
    SPointF second;
    void fields(auto& io) {
        io(asInt16(layer), asInt16(mask), asByte(combineMode), SPadding{1}, first, second);
        io.require(isKnownCombineMode(combineMode));
    }
};

using SSelectRectPacket = STwoPointSelectPacket<16>;
// Only read: its edge rule depends on the version of the log.
using SOlderSelectEllipsePacket = STwoPointSelectPacket<17>;
using SSelectEllipsePacket = STwoPointSelectPacket<19>;

struct SSelectPolygonPacket {
    static constexpr SPacketKind kKind{eEventGroup::Mask, {18}};
    int layer = 0;
    int mask = 0;
    int combineMode = 0;
    std::vector<SPointF> points;
    void fields(auto& io) {
        io(asInt16(layer), asInt16(mask), asByte(combineMode), SPadding{1});
        io.require(isKnownCombineMode(combineMode));
        itemsTail(io, points);
    }
};

struct SMaskFromLayerPacket {
    static constexpr SPacketKind kKind{eEventGroup::Mask, {22}};
    int layer = 0;
    int after = 0; // the mask that the new one follows
    int kind = 0;  // 0 from darkness times alpha, 1 from alpha
    void fields(auto& io) { io(asInt16(layer), asInt16(after), kind, SPadding{4}); }
};

struct SSelectionToLayerExPacket {
    static constexpr SPacketKind kKind{eEventGroup::Mask, {24}};
    int layer = 0;
    int mask = 0;
    bool keepSource = false;
    int eraseFormula = 0;
    void fields(auto& io) { io(asInt16(layer), asInt16(mask), asInt32(keepSource), eraseFormula); }
};

enum class eGrowSelectionOp : uint8_t { Grow = 25, Shrink = 26 };

struct SGrowSelectionPacket {
    static constexpr SPacketKind kKind{eEventGroup::Mask, {25, 26}};
    eGrowSelectionOp op = eGrowSelectionOp::Grow;
    int layer = 0;
    int mask = 0;
    int amount = 0;
    int shape = 0; // has no effect
    void fields(auto& io) { io(asInt16(layer), asInt16(mask), SPadding{4}, asUint16(amount), asUint16(shape)); }
};

// How a coverage was found and how it is applied. What does not concern a command stays zero.
struct SCoverageOptions {
    int combineMode = 0;
    bool sampleFlattened = false;
    bool antiAlias = false;
    int tolerance = 0;
    void fields(auto& io) { io(asByte(combineMode), sampleFlattened, antiAlias, asUint16(tolerance)); }
};

enum class eMaskResultOp : uint8_t { Fill = 0, Wand = 1, PaintText = 16, SelectText = 17, ColorRange = 32 };

// A coverage in the coordinates of the layer's image. Text follows an STextFontPacket and an STextStringPacket, a
// colour range an SColorRangePacket.
struct SMaskResultPacket {
    static constexpr SPacketKind kKind{eEventGroup::MaskResult, {0, 1, 16, 17, 32}};
    eMaskResultOp op = eMaskResultOp::Fill;
    int layer = 0;
    int mask = 0;
    SSize layerSize;
    SPoint seed; // or the origin of a text
    SCoverageOptions options;
    SPackedCoverage coverage;

    void fields(auto& io) {
        uint8_t source = sourceKind();
        io(asInt16(layer), asInt16(mask), layerSize, seed, source, options);
        io.require(isKnownCombineMode(options.combineMode));
        coverageTail(io, coverage);
    }

    constexpr uint8_t sourceKind() const {
        switch (op) {
        case eMaskResultOp::Fill: return 0;
        case eMaskResultOp::Wand: return 1;
        case eMaskResultOp::PaintText: return 2;
        case eMaskResultOp::SelectText: return 3;
        case eMaskResultOp::ColorRange: break;
        }
        return 6;
    }
};

enum class ePlacedResultOp : uint8_t { FillGrowing = 2, Wand = 3 };

// A coverage with a frame of its own: canvas point = coverage point - origin.
struct SPlacedResultPacket {
    static constexpr SPacketKind kKind{eEventGroup::MaskResult, {2, 3}};
    ePlacedResultOp op = ePlacedResultOp::FillGrowing;
    int layer = 0;
    int mask = 0;
    SSize size;
    SPoint origin;
    SPoint seed;
    SCoverageOptions options;
    SPackedCoverage coverage;

    void fields(auto& io) {
        uint8_t source = op == ePlacedResultOp::FillGrowing ? 4 : 5;
        io(asInt16(layer), asInt16(mask), size, origin, seed, SPadding{8}, source, options, SPadding{2});
        io.require(isKnownCombineMode(options.combineMode));
        coverageTail(io, coverage);
    }
};

} // namespace pictarelle
