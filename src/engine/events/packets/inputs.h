// The packets of group 0 that a command hands to the recorder in front of its own: what text and colour ranges were
// made from. The textures of the floor filter are in images.h.
#pragma once

#include "engine/events/packet.h"
#include "engine/io/stored_text.h"

namespace pictarelle {

// The font and the text are kept for reference. A replay paints the recorded coverage and needs neither.
struct STextFontPacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {32}};
    static constexpr int kRegularWeight = 400;
    static constexpr int kBoldWeight = 700;
    int height = 0; // the em size in pixels, negated
    int weight = kRegularWeight;
    bool italic = false;
    uint8_t charset = 0;
    SFixedText<32> face;
    int charSpacing = 0;
    int lineSpacing = 0;
    void fields(auto& io) {
        io(height, SPadding{12}, weight, italic, SPadding{2}, charset, SPadding{4}, face);
        io(asInt16(charSpacing), asInt16(lineSpacing), SPadding{4});
    }
};

struct STextStringPacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {33}};
    std::string text;
    void fields(auto& io) { textTail(io, text); }
};

enum class eColorRangeSource : int32_t { Layer, Display };

struct SColorRangeParam {
    static constexpr int kMaxEntries = 256;
    int count = 0;
    eColorRangeSource source = eColorRangeSource::Layer;

    bool operator==(const SColorRangeParam&) const = default;
    void fields(auto& io) { io(count, source, SPadding{12}); }
};

struct SColorRangeEntry {
    uint32_t color = 0;
    bool include = true; // otherwise the colour takes coverage away
    uint8_t range = 0;

    bool operator==(const SColorRangeEntry&) const = default;
    void fields(auto& io) { io(color, include, range, SPadding{2}); }
};

struct SColorRangePacket {
    static constexpr SPacketKind kKind{eEventGroup::Setting, {136}};
    SColorRangeParam param; // its count must be the number of entries
    std::vector<SColorRangeEntry> entries;

    void fields(auto& io) {
        auto length = static_cast<uint32_t>(lengthFor(entries.size()));
        io(length);
        if (!io.beginTail(length)) return;
        io(param);
        const auto count = static_cast<uint32_t>(param.count);
        io.require(count <= SColorRangeParam::kMaxEntries && length == lengthFor(count));
        io.require(param.source == eColorRangeSource::Layer || param.source == eColorRangeSource::Display);
        io.items(entries, count);
    }

    static size_t lengthFor(size_t count) {
        return recordSize<SColorRangeParam>() + count * recordSize<SColorRangeEntry>();
    }
};

} // namespace pictarelle
