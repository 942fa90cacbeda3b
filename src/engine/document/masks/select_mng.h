// The selection through which the older event stream fills polygons. A picture has it only while such a stream plays.
#pragma once

#include "engine/core/channel.h"
#include "engine/core/geometry.h"

#include <span>

namespace pictarelle {

// The stream only ever uses one slot, so that is all there is.
class TSelectMng {
public:
    explicit TSelectMng(SSize size) { setSize(size); }

    // Empties the slot.
    void setSize(SSize size);
    // The slot becomes the closed polygon, anti-aliased.
    void selectPolygon(std::span<const SPoint> points);
    void clearSlot();
    bool isSlotEmpty() const { return m_empty; }
    const TChannel& getCurrentSlot() const { return m_mask; }

private:
    TChannel m_mask;
    bool m_empty = true;
};

} // namespace pictarelle
