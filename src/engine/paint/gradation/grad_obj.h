// A gradation as sets hold it: named colour stops, and the form in which they are spread over a picture.
#pragma once

#include "engine/paint/gradation/color_slots.h"

#include <memory>

namespace pictarelle {

enum class eGradShape : uint8_t { Linear, Angular, Radial };
enum class eGradMap : uint8_t { Normal, RoundTrip };
enum class eGradRepeatType : uint8_t { Onward, BothWays };

// Files, events and settings can leave values beyond the enumerators here; CGradation::setMode() refuses those.
struct SGradRepeat {
    // The gradation keeps these settings for itself rather than following the ones that the others share.
    bool ownSettings = false;
    eGradShape shape = eGradShape::Linear;
    eGradMap map = eGradMap::Normal;
    eGradRepeatType repeatType = eGradRepeatType::Onward;
    int count = 1;

    bool operator==(const SGradRepeat&) const = default;
};

class CGradObj {
public:
    // Without stops.
    CGradObj();
    // Two opaque stops; the colours have red in the low byte.
    CGradObj(uint32_t firstColor, uint32_t secondColor, std::string name);
    CGradObj(const CGradObj&) = delete;
    CGradObj& operator=(const CGradObj&) = delete;

    // The copy has an id of its own.
    std::unique_ptr<CGradObj> clone() const;
    // Takes settings, name and stops, and keeps its id.
    bool copyFrom(const CGradObj& other);

    // A new id tells those who cache the gradation that it has changed.
    int id() const { return m_id; }
    // Answers the old id.
    int renewId();

    const std::string& name() const { return m_stops.name(); }
    void setName(std::string name) { m_stops.setName(std::move(name)); }
    void setDefaultName(int number);

    CColorSlotGroup& stops() { return m_stops; }
    const CColorSlotGroup& stops() const { return m_stops; }
    // Replaces the stops by two opaque ones.
    void setTwoColors(uint32_t firstColor, uint32_t secondColor);
    bool relayout() { return m_stops.layoutSlots(); }

    const SGradRepeat& repeat() const { return m_repeat; }
    // A count below 1 becomes 1.
    void setRepeat(const SGradRepeat& repeat);

private:
    int m_id;
    CColorSlotGroup m_stops;
    SGradRepeat m_repeat;
};

} // namespace pictarelle
