/*
 * Holds a gradation's stops and repeat settings, and gives it an id by which caches notice
 * changes. Changing the stops or settings leaves the id alone, so whoever edits a shared gradation
 * must call renewId() afterwards.
 */
#include "engine/paint/gradation/grad_obj.h"

#include <algorithm>
#include <utility>

namespace pictarelle {
namespace {

// New objects and renewals draw on this one counter, which starts at 1.
int nextGradId() {
    static int lastId = 0;
    return ++lastId;
}

} // namespace

CGradObj::CGradObj() : m_id(nextGradId()) {}

CGradObj::CGradObj(uint32_t firstColor, uint32_t secondColor, std::string name) : CGradObj() {
    setTwoColors(firstColor, secondColor);
    setName(std::move(name));
}

std::unique_ptr<CGradObj> CGradObj::clone() const {
    auto copy = std::make_unique<CGradObj>();
    copy->m_stops = m_stops;
    copy->m_repeat = m_repeat;
    return copy;
}

bool CGradObj::copyFrom(const CGradObj& other) {
    m_repeat = other.m_repeat;
    return other.m_stops.copyTo(m_stops);
}

int CGradObj::renewId() {
    return std::exchange(m_id, nextGradId());
}

void CGradObj::setDefaultName(int number) {
    setName("untitled" + std::to_string(number));
}

void CGradObj::setTwoColors(uint32_t firstColor, uint32_t secondColor) {
    m_stops.reset();
    m_stops.putSlot(0, firstColor, 255, CColorSlotGroup::kFullSpan);
    m_stops.putSlot(1, secondColor, 255, CColorSlotGroup::kFullSpan);
    // The layout waits until both stops are in place.
    relayout();
}

void CGradObj::setRepeat(const SGradRepeat& repeat) {
    m_repeat = repeat;
    // Keeps the count fit for CGradation::setMode(), which refuses one below 1: both 0 and -3
    // become 1.
    m_repeat.count = std::max(repeat.count, 1);
}

} // namespace pictarelle
