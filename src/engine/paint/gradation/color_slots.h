// The colour stops of a gradation, spread over 0..1 by their relative widths. Colours here have red in the low byte
// and the opacity in the top byte; widths and positions are 16.16.
#pragma once

#include "engine/core/geometry.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pictarelle {

class TMTC;

// One stop, as it also lies in set files and events.
struct SColorSlot {
    static constexpr int kStoredSize = 24;

    uint8_t used = 0;
    uint8_t enabled = 0;
    uint8_t useOpacity = 0;
    uint8_t opacity = 0;
    int32_t number = 0;
    uint32_t color = 0;
    int32_t width = 0;
    // Both follow from the widths at each layout.
    int32_t position = 0;
    int32_t span = 0;

    bool isActive() const { return used != 0 && enabled != 0; }
    uint8_t slotOpacity() const { return useOpacity ? opacity : 255; }
    uint32_t slotColorWithOpacity() const { return uint32_t{slotOpacity()} << 24 | (color & 0xFFFFFF); }

    bool operator==(const SColorSlot&) const = default;
    void fields(auto& io) { io(used, enabled, useOpacity, opacity, number, color, width, position, span); }
};

class CColorSlotGroup {
public:
    static constexpr int kMaxSlots = 2729;
    // The position of the last stop.
    static constexpr int kFullSpan = 0x10000;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    // Filling the group. Each of these wants a layoutSlots() afterwards.
    void reset();
    bool setSlot(int index, const SColorSlot& slot);
    // The opacity is stored but does not count until setSlotColor() switches it on.
    bool putSlot(int index, uint32_t color, uint8_t opacity, int width);
    bool setRawSlots(std::span<const SColorSlot> stops);

    // Derives positions and spans from the widths. Fails, leaving them as they were, without an active stop or when
    // a width is negative or all are zero.
    bool layoutSlots();

    uint32_t colorAt(int position) const;
    static uint32_t lerpColor(uint32_t from, uint32_t to, int fraction);

    std::span<const SColorSlot> getRawSlots() const { return m_slots; }
    // Null outside 0..lastIndex().
    const SColorSlot* getSlot(int index) const;
    int lastIndex() const { return static_cast<int>(m_slots.size()) - 1; }
    // These four answer -1 when there is no such stop.
    int firstActive() const;
    int lastActive() const;
    int nextActive(int index) const;
    int prevActive(int index) const;
    // As counted by the last layout.
    int activeCount() const { return m_activeCount; }
    bool isValid() const { return m_activeCount > 0 && firstActive() >= 0; }
    bool allActive() const;
    // Compares the stops, not the names.
    bool equals(const CColorSlotGroup& other) const;

    // Editing takes indices from firstActive() to lastActive(); for any other, getters answer 0 and the rest false.
    int getSlotPos(int index) const;
    int getSlotWidth(int index) const;
    uint32_t getSlotColor(int index) const;
    bool setSlotPos(int index, int position);
    bool setSlotWidth(int index, int width);
    // Without useOpacity the stop is opaque whatever the colour's top byte.
    bool setSlotColor(int index, uint32_t color, bool useOpacity);
    // Inner stops only. The spans, which colorAt() reads, may be stale until the next layout.
    bool moveSlot(int index, int position);
    // The new stop takes the index, and a position no further out than its neighbours'.
    bool insertSlot(int index, int position, uint32_t color, bool useOpacity);
    // Inner stops only.
    bool deleteSlot(int index);

    // The stop that begins the stretch in which the position lies.
    int segmentBefore(int position) const;
    int slotAtOrAfter(int position) const;
    // The right one on a tie.
    int nearestSlot(int position) const;
    // The first and last index of the stops from low to high, both included.
    std::optional<SRange> findSlotsInRange(int low, int high) const;

    // Copies name and stops and lays the copy out. Refused unless all stops of this group are active.
    bool copyTo(CColorSlotGroup& other) const;
    // The active stops alone, laid out.
    std::optional<CColorSlotGroup> makeCompactCopy() const;

    // A horizontal strip from the first stop to the last, with the opacity as alpha.
    void drawPreview(TMTC& target, SRect rect) const;

private:
    bool isEditable(int index) const { return index >= 0 && index >= firstActive() && index <= lastActive(); }
    bool isInner(int index) const { return index > firstActive() && index < lastActive(); }

    std::vector<SColorSlot> m_slots;
    int m_activeCount = 0;
    std::string m_name = "untitled";
};

} // namespace pictarelle
