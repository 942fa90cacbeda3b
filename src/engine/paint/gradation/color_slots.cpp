/*
 * Turns the relative widths of gradation stops into 16.16 positions and blends colours between
 * neighbouring stops. layoutSlots() derives the positions, the spans and the active count that
 * colorAt() and the validity checks read, so it has to follow any filling or change of widths. The
 * edits that move, insert or delete a stop rewrite the widths around it from positions, then lay
 * out again where needed.
 */
#include "engine/paint/gradation/color_slots.h"

#include "engine/core/color.h"
#include "engine/core/fixed.h"
#include "engine/core/raster.h"

#include <algorithm>

namespace pictarelle {

void CColorSlotGroup::reset() {
    m_slots.clear();
    m_activeCount = 0;
}

bool CColorSlotGroup::setSlot(int index, const SColorSlot& slot) {
    if (index < 0 || index >= kMaxSlots) return false;
    while (lastIndex() < index) m_slots.push_back({.number = lastIndex() + 1});
    m_slots[index] = slot;
    return true;
}

bool CColorSlotGroup::putSlot(int index, uint32_t color, uint8_t opacity, int width) {
    return setSlot(index, {.used = 1, .enabled = 1, .opacity = opacity, .color = color, .width = width});
}

bool CColorSlotGroup::setRawSlots(std::span<const SColorSlot> stops) {
    if (stops.size() > kMaxSlots) return false;
    m_slots = std::vector(stops.begin(), stops.end());
    // Until the next layout the group counts as invalid, and colorAt() answers the first stop's
    // colour for every position.
    m_activeCount = 0;
    return true;
}

bool CColorSlotGroup::layoutSlots() {
    m_activeCount = static_cast<int>(std::ranges::count_if(m_slots, &SColorSlot::isActive));
    if (m_activeCount == 0) return false;
    if (m_activeCount == 1) {
        m_slots[0].position = 0;
        m_slots[0].span = kFullSpan;
        return true;
    }

    const int last = lastActive();
    // The last active stop begins no stretch, so its width is left out. The sum of many 32-bit
    // widths needs 64 bits, and this pass finishes its checks before any position is written.
    int64_t total = 0;
    for (int i = firstActive(); i != last; i = nextActive(i)) {
        if (m_slots[i].width < 0) return false;
        total += m_slots[i].width;
    }
    if (total == 0) return false;

    int position = 0;
    for (int i = firstActive(); i != last; i = nextActive(i)) {
        m_slots[i].position = position;
        // Widths 1 and 3 before the last stop give spans 16384 and 49152, hence positions 0, 16384
        // and 65536.
        m_slots[i].span = roundToInt(m_slots[i].width / static_cast<double>(total) * kFullSpan);
        position += m_slots[i].span;
    }
    // Pinned, since rounding can miss the end: three equal widths give 3 * 21845 = 65535.
    m_slots[last].position = kFullSpan;
    m_slots[last].span = 0;
    return true;
}

uint32_t CColorSlotGroup::colorAt(int position) const {
    if (m_slots.empty()) return 0;
    if (m_activeCount < 2 || position <= 0) return m_slots[0].slotColorWithOpacity();
    // Takes the first m_activeCount entries as neighbours without testing isActive(), so inactive
    // stops must be gone, as makeCompactCopy() leaves them.
    for (int i = 0; position < kFullSpan && i < m_activeCount - 1; ++i) {
        const SColorSlot& from = m_slots[i];
        const int64_t distance = int64_t{position} - from.position;
        // A position on a shared boundary stays in the earlier stretch with a fraction of 1. A
        // stop with zero span is passed over beyond its own position, which makes a hard colour
        // edge.
        if (distance > from.span) continue;
        // Stops that could not be laid out may hold anything.
        const int fraction = distance > 0 ? fixRatio(static_cast<int>(distance), from.span) : 0;
        return lerpColor(from.slotColorWithOpacity(), m_slots[i + 1].slotColorWithOpacity(), fraction);
    }
    // The rounded spans may also end just short of the whole.
    return m_slots[std::max(lastActive(), 0)].slotColorWithOpacity();
}

uint32_t CColorSlotGroup::lerpColor(uint32_t from, uint32_t to, int fraction) {
    uint32_t color = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<uint8_t>(from >> shift);
        const int b = static_cast<uint8_t>(to >> shift);
        // The difference may be negative: from 200 to 100 at 0x8000 adds -50 and gives 150.
        // Opacity is blended like any other byte, and a fraction outside 0..0x10000 could wrap it.
        color |= uint32_t{static_cast<uint8_t>(a + fixMul(b - a, fraction))} << shift;
    }
    return color;
}

const SColorSlot* CColorSlotGroup::getSlot(int index) const {
    return index >= 0 && index <= lastIndex() ? &m_slots[index] : nullptr;
}

int CColorSlotGroup::firstActive() const {
    return nextActive(-1);
}

int CColorSlotGroup::lastActive() const {
    // prevActive() looks only below its index, so the last stop is tested first.
    return !m_slots.empty() && m_slots.back().isActive() ? lastIndex() : prevActive(lastIndex());
}

int CColorSlotGroup::nextActive(int index) const {
    // The clamp lets -1 start at the first stop and keeps the increment from overflowing; an empty
    // group yields -1.
    for (int i = std::clamp(index, -1, lastIndex()) + 1; i <= lastIndex(); ++i) {
        if (m_slots[i].isActive()) return i;
    }
    return -1;
}

int CColorSlotGroup::prevActive(int index) const {
    if (!getSlot(index)) return -1;
    for (int i = index - 1; i >= 0; --i) {
        if (m_slots[i].isActive()) return i;
    }
    return -1;
}

bool CColorSlotGroup::allActive() const {
    return isValid() && std::ranges::all_of(m_slots, &SColorSlot::isActive);
}

bool CColorSlotGroup::equals(const CColorSlotGroup& other) const {
    // Two empty groups are not equal, and stops with the same widths differ if their positions or
    // spans do.
    return isValid() && other.isValid() && m_slots == other.m_slots;
}

int CColorSlotGroup::getSlotPos(int index) const {
    return isEditable(index) ? m_slots[index].position : 0;
}

int CColorSlotGroup::getSlotWidth(int index) const {
    return isEditable(index) ? m_slots[index].width : 0;
}

uint32_t CColorSlotGroup::getSlotColor(int index) const {
    return isEditable(index) ? m_slots[index].slotColorWithOpacity() : 0;
}

bool CColorSlotGroup::setSlotPos(int index, int position) {
    if (!isEditable(index)) return false;
    m_slots[index].position = position;
    return true;
}

bool CColorSlotGroup::setSlotWidth(int index, int width) {
    if (!isEditable(index)) return false;
    m_slots[index].width = width;
    return true;
}

bool CColorSlotGroup::setSlotColor(int index, uint32_t color, bool useOpacity) {
    if (!isEditable(index)) return false;
    SColorSlot& slot = m_slots[index];
    // slotColorWithOpacity() ignores this top byte; 0x80112233 with useOpacity keeps its 0x80 in
    // the opacity field.
    slot.color = color | 0xFF000000;
    slot.opacity = useOpacity ? static_cast<uint8_t>(color >> 24) : 255;
    slot.useOpacity = useOpacity;
    return true;
}

bool CColorSlotGroup::moveSlot(int index, int position) {
    if (!isInner(index)) return false;
    SColorSlot& previous = m_slots[prevActive(index)];
    SColorSlot& slot = m_slots[index];
    const int64_t oldWidths = int64_t{previous.width} + slot.width;
    slot.position = std::clamp(position, 0, kFullSpan);
    previous.width = slot.position - previous.position;
    slot.width = m_slots[nextActive(index)].position - slot.position;
    // With an unchanged sum the other stops keep their places. Stops at 0, 32768 and 65536 with
    // matching widths, the middle one moved to 16384, get widths 16384 and 49152, still 65536
    // together.
    if (previous.width + slot.width != oldWidths) layoutSlots();
    return true;
}

bool CColorSlotGroup::insertSlot(int index, int position, uint32_t color, bool useOpacity) {
    if (!isEditable(index) || lastIndex() + 1 >= kMaxSlots) return false;
    // Both limits are read before the insertion shifts the indices. Ahead of the first active
    // stop, prevActive() answers -1 and the limit becomes 0.
    const int lowest = getSlotPos(prevActive(index));
    const int highest = getSlotPos(index);
    m_slots.insert(m_slots.begin() + index, SColorSlot{.used = 1, .enabled = 1});
    setSlotColor(index, color, useOpacity);
    // Has no effect on a new first stop, which is not an inner one and so keeps width 0 at
    // position 0.
    moveSlot(index, std::max(lowest, std::min(position, highest)));
    // Needed even after a move, which may skip the layout and leave the count and spans without
    // the new stop.
    layoutSlots();
    return true;
}

bool CColorSlotGroup::deleteSlot(int index) {
    if (!isInner(index)) return false;
    // The stop before takes over the stretch up to the stop after; this has to precede the erase,
    // which shifts the indices.
    m_slots[index - 1].width = m_slots[index + 1].position - m_slots[index - 1].position;
    m_slots.erase(m_slots.begin() + index);
    layoutSlots();
    return true;
}

int CColorSlotGroup::segmentBefore(int position) const {
    const int next = slotAtOrAfter(position);
    // slotAtOrAfter() falls back to the last active stop, so its position is checked again. With
    // stops at 0, 16384 and 65536, position 20000 finds stop 2 and answers 1.
    return next >= 0 && m_slots[next].position >= position ? std::max(next - 1, 0) : firstActive();
}

int CColorSlotGroup::slotAtOrAfter(int position) const {
    for (int i = firstActive(); i >= 0; i = nextActive(i)) {
        if (m_slots[i].position >= position) return i;
    }
    return lastActive();
}

int CColorSlotGroup::nearestSlot(int position) const {
    const int before = segmentBefore(position);
    const int after = nextActive(before);
    if (after < 0) return before;
    // Differences are taken in 64 bits so that an extreme position cannot overflow.
    return int64_t{position} - getSlotPos(before) >= getSlotPos(after) - int64_t{position} ? after : before;
}

std::optional<SRange> CColorSlotGroup::findSlotsInRange(int low, int high) const {
    std::optional<SRange> found;
    for (int i = firstActive(); i >= 0; i = nextActive(i)) {
        // The first match fixes the low end, and each later one extends the high end.
        if (m_slots[i].position >= low && m_slots[i].position <= high) found = SRange{found ? found->low : i, i};
    }
    return found;
}

bool CColorSlotGroup::copyTo(CColorSlotGroup& other) const {
    if (!allActive()) return false;
    // The target is overwritten before the layout, so a failure there still leaves it changed,
    // unlike the refusal above.
    other = *this;
    return other.layoutSlots();
}

std::optional<CColorSlotGroup> CColorSlotGroup::makeCompactCopy() const {
    CColorSlotGroup copy = *this;
    // Indices in the copy no longer match those of this group.
    std::erase_if(copy.m_slots, [](const SColorSlot& slot) { return !slot.isActive(); });
    if (!copy.layoutSlots()) return std::nullopt;
    return copy;
}

void CColorSlotGroup::drawPreview(TMTC& target, SRect rect) const {
    if (!target.clipRect(rect)) return;
    const std::span<uint32_t> strip = target.row(rect.top, rect.left, rect.width);
    // A width of 5 samples 0, 1/4, 1/2, 3/4 and 1, reaching both end stops. For a single pixel the
    // divisor stays 1 and the first colour is drawn.
    for (int x = 0; x < rect.width; ++x) strip[x] = colorToPixel(colorAt(fixRatio(x, std::max(rect.width - 1, 1))));
    for (int y = rect.top + 1; y < rect.bottom(); ++y) std::ranges::copy(strip, target.pixelAddress(rect.left, y));
}

} // namespace pictarelle
