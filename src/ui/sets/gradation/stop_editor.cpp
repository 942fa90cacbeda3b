/*
 * Holds the gradation editor's stops and carries out its edits on them. The constructor and
 * reverseStops rebuild the whole list through placeAtPositions, while the other edits change
 * single slots of the laid-out group. The selection stores indices, so every edit that shifts
 * stops at or before it must set or clear it too. A joined pair is recognised by equal positions
 * alone, which is why ordinary moves go through limitPosition to keep stops apart.
 */
#include "ui/sets/gradation/stop_editor.h"

#include "engine/core/color.h"

#include <algorithm>

namespace pictarelle {
namespace {

constexpr int kWhole = CColorSlotGroup::kFullSpan;
// Between stops that are not joined.
constexpr int kLeastDistance = 100;

// Gives each stop the width that lays it out at its position again.
void placeAtPositions(CColorSlotGroup& group, std::vector<SColorSlot> stops) {
    // Needs at least two stops, since the first goes to 0 and the last to kWhole. Working from the
    // right, each stop is held at or before its already settled successor: 0, 600, 500, kWhole
    // becomes 0, 500, 500, kWhole, with widths 500, 0 and kWhole - 500.
    stops.front().position = 0;
    stops.back().position = stops.back().width = kWhole;
    for (size_t i = stops.size() - 1; i-- > 0;) {
        stops[i].position = std::min(stops[i].position, stops[i + 1].position);
        stops[i].width = stops[i + 1].position - stops[i].position;
    }
    group.setRawSlots(stops);
    group.layoutSlots();
}

} // namespace

// A file may hold a single stop, or widths in any unit. Moving a stop would then shift all the others.
CStopEditor::CStopEditor(const CColorSlotGroup& stops) : m_stops(stops.makeCompactCopy().value_or(CColorSlotGroup())) {
    if (!m_stops.isValid()) m_stops.putSlot(0, 0, 255, kWhole);
    std::vector ownStops(m_stops.getRawSlots().begin(), m_stops.getRawSlots().end());
    // A single stop is doubled, so its colour stands at both ends.
    if (ownStops.size() == 1) ownStops.push_back(ownStops.front());
    placeAtPositions(m_stops, std::move(ownStops));
}

uint32_t CStopEditor::colorOf(int index) const {
    return colorToPixel(m_stops.getSlotColor(index));
}

void CStopEditor::setColorOf(int index, uint32_t pixel) {
    m_stops.setSlotColor(index, pixelToColor(pixel), true);
}

int CStopEditor::partnerOf(int index) const {
    // The first and last stop never count as partners, even with an inner stop at the same
    // position.
    for (const int other : {index + 1, index - 1})
        if (isInner(index) && isInner(other) && positionOf(other) == positionOf(index)) return other;
    return -1;
}

void CStopEditor::select(int index, eSide half) {
    const int partner = partnerOf(index);
    m_selection =
        partner < 0 ? SGradEditSel{index} : SGradEditSel{std::min(index, partner), true, half == eSide::Right};
}

int CStopEditor::neighbour(eSide side) const {
    return side == eSide::Left ? std::max(m_selection.index - 1, 0) : std::min(m_selection.lastStop() + 1, lastIndex());
}

bool CStopEditor::insertAt(int index, int position) {
    return m_stops.insertSlot(index, position, m_stops.colorAt(position), true);
}

bool CStopEditor::insertStop(int position) {
    // Staying off both ends makes the new stop an inner one, so it can be moved and removed.
    const int inside = std::clamp(position, 1, kWhole - 1);
    const int index = m_stops.slotAtOrAfter(inside);
    if (!insertAt(index, inside)) return false;
    select(index, eSide::Left);
    return true;
}

void CStopEditor::moveStop(int index, int position) {
    m_stops.moveSlot(index, position);
    m_stops.layoutSlots();
}

int CStopEditor::limitPosition(int position) const {
    const int low = positionOf(neighbour(eSide::Left)) + kLeastDistance;
    const int high = positionOf(neighbour(eSide::Right)) - kLeastDistance;
    // With neighbours at 1000 and 1500 the range is 1100 to 1400. At 1000 and 1150 it is empty,
    // and the stop stays where it is.
    return low <= high ? std::clamp(position, low, high) : positionOf(m_selection.index);
}

void CStopEditor::moveTo(int position) {
    // Both halves of a pair have their position before the layout runs. A single stop just gets
    // the same one twice.
    m_stops.moveSlot(m_selection.index, position);
    moveStop(m_selection.lastStop(), position);
}

void CStopEditor::removeStop() {
    // Of a pair, only the selected half goes and the other stays as a single stop.
    if (m_stops.deleteSlot(m_selection.stop())) clearSelection();
}

bool CStopEditor::canDivide() const {
    // The stretch begins at the right stop of a pair, so that half has to be the selected one.
    return hasNeighbour(eSide::Right) && m_selection.stop() == m_selection.lastStop();
}

bool CStopEditor::divideInterval(int parts) {
    const int start = positionOf(m_selection.index), length = positionOf(neighbour(eSide::Right)) - start;
    if (parts < kFewestParts || parts > kMostParts || length < parts * kLeastDistance) return false;
    // A length of 1000 in 3 parts puts stops at 333 and 666 from the start, and the last part
    // takes the remainder. All of them go in to the right of the selection, so its index stays
    // valid.
    for (int part = 1; part < parts; ++part)
        if (!insertAt(m_selection.lastStop() + part, start + part * (length / parts))) break;
    return true;
}

void CStopEditor::center() {
    moveTo((positionOf(neighbour(eSide::Left)) + positionOf(neighbour(eSide::Right))) / 2);
}

bool CStopEditor::canJoin(eSide side) const {
    return canCenter() && isInner(neighbour(side)) && partnerOf(neighbour(side)) < 0;
}

void CStopEditor::join(eSide side) {
    const int other = neighbour(side);
    moveTo(positionOf(other));
    // The moved stop stays the selected one: stop 3 joined to 2 on its left becomes the right half
    // of pair 2, 3.
    m_selection = {std::min(m_selection.index, other), true, side == eSide::Left};
}

bool CStopEditor::separate() {
    const int position = positionOf(m_selection.index) + kLeastDistance;
    if (position > positionOf(neighbour(eSide::Right))) return false;
    moveStop(m_selection.lastStop(), position);
    m_selection = {m_selection.index};
    return true;
}

void CStopEditor::exchangeWith(eSide side) {
    // Counted from the selected half, so within a pair the other stop can be its own partner,
    // unlike with neighbour().
    const int stop = m_selection.stop(), other = side == eSide::Left ? stop - 1 : stop + 1;
    const uint32_t color = colorOf(stop);
    setColorOf(stop, colorOf(other));
    setColorOf(other, color);
}

void CStopEditor::reverseStops() {
    std::vector mirrored(m_stops.getRawSlots().rbegin(), m_stops.getRawSlots().rend());
    // A width belongs to the gap on a stop's right, which is a different gap after mirroring, so
    // the widths are worked out anew from these positions.
    for (SColorSlot& stop : mirrored) stop.position = kWhole - stop.position;
    placeAtPositions(m_stops, std::move(mirrored));
    clearSelection();
}

} // namespace pictarelle
