// The stops that the gradation editor works on, the one that is selected, and every edit that it offers. Colours are
// pixels with the opacity for alpha; positions run from 0 to CColorSlotGroup::kFullSpan.
#pragma once

#include "engine/paint/gradation/color_slots.h"

namespace pictarelle {

enum class eSide { Left, Right };

// Two inner stops at one position are a joined pair, which makes a hard edge. It is selected and moved as one.
struct SGradEditSel {
    // Of a pair, its left stop. -1 for none.
    int index = -1;
    bool joined = false;
    // Of a pair, the right stop is the selected one.
    bool rightHalf = false;

    int stop() const { return rightHalf ? index + 1 : index; }
    int lastStop() const { return joined ? index + 1 : index; }
};

class CStopEditor {
public:
    static constexpr int kFewestParts = 2, kMostParts = 16;

    // The first stop is selected.
    explicit CStopEditor(const CColorSlotGroup& stops);

    // Always laid out, and all active.
    const CColorSlotGroup& stops() const { return m_stops; }
    int lastIndex() const { return m_stops.lastIndex(); }
    int positionOf(int index) const { return m_stops.getSlotPos(index); }
    uint32_t colorOf(int index) const;
    // The other stop of its pair, or -1.
    int partnerOf(int index) const;

    const SGradEditSel& selection() const { return m_selection; }
    bool hasSelection() const { return m_selection.index >= 0; }
    // The side counts only when the stop is one of a pair.
    void select(int index, eSide half);
    void clearSelection() { m_selection = {}; }

    // The new stop has the colour that is there already, and is selected. False when there are too many.
    bool insertStop(int position);

    // The rest act on the selection, and want their can... to be true.
    void setStopColor(uint32_t pixel) { setColorOf(m_selection.stop(), pixel); }
    bool canMove() const { return isInner(m_selection.index); }
    // The nearest position that keeps its distance from both neighbours.
    int limitPosition(int position) const;
    void moveTo(int position);
    void removeStop();

    bool canDivide() const;
    // Of the stretch to the right. False when that is too short for so many parts.
    bool divideInterval(int parts);
    bool canCenter() const { return canMove() && !m_selection.joined; }
    void center();
    bool canJoin(eSide side) const;
    void join(eSide side);
    // False when the next stop leaves no room.
    bool separate();
    bool hasNeighbour(eSide side) const { return hasSelection() && neighbour(side) != m_selection.index; }
    void copyFrom(eSide side) { setColorOf(m_selection.index, colorOf(neighbour(side))); }
    void exchangeWith(eSide side);
    // It needs no selection, and leaves none.
    void reverseStops();

private:
    bool isInner(int index) const { return index > 0 && index < lastIndex(); }
    // The next stop outside the selection, or at an end the selected one.
    int neighbour(eSide side) const;
    void setColorOf(int index, uint32_t pixel);
    bool insertAt(int index, int position);
    void moveStop(int index, int position);

    CColorSlotGroup m_stops;
    SGradEditSel m_selection{.index = 0};
};

} // namespace pictarelle
