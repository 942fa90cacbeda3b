// The selection through which the older event stream fills polygons. A picture has it only while such a stream plays.
#pragma once

#include "engine/core/channel.h"
#include "engine/core/geometry.h"
#include "engine/core/raster.h"

#include <span>

namespace pictarelle {

struct SSelectSlot {
    TChannel mask;
    // Opaque white while the slot is empty, opaque black once it holds a selection.
    TMTC thumbnail;
    bool empty = true;
};

// The stream only ever uses one slot, so that is all there is.
class TSelectMng {
public:
    static constexpr int kThumbnailBox = 48;

    explicit TSelectMng(SSize size) { setSize(size); }

    // Makes the slot anew, empty.
    void setSize(SSize size);
    // The slot becomes the closed polygon, anti-aliased.
    void selectPolygon(std::span<const SPoint> points);
    void clearSlot();
    bool isSlotEmpty() const { return m_slot.empty; }
    const SSelectSlot& getCurrentSlot() const { return m_slot; }

    // The thumbnail's size for a slot of that size: the longer side fills the box.
    static SSize fitThumbnail(SSize size);

private:
    SSelectSlot m_slot;
};

} // namespace pictarelle
