// The list of gradations, with a working copy of the current one for pictures to paint from. It may begin with the
// fixed entry, which follows the two current colours and is never written to a set file.
#pragma once

#include "engine/paint/gradation/grad_obj.h"
#include "engine/paint/sets/item_set.h"

namespace pictarelle {

class CGradMngr : public CItemSet<CGradObj> {
public:
    // Empty.
    CGradMngr() = default;
    // Holds the fixed entry, which takes these settings whenever it is made anew. Nothing is selected.
    explicit CGradMngr(const SGradRepeat& fixedSettings);

    void setFixedEntry(bool on);
    bool hasFixed() const { return m_hasFixed; }
    bool isFixedIndex(int index) const { return m_hasFixed && index == 0; }
    bool isCurFixed() const { return isFixedIndex(curIndex()); }
    // Null without a fixed entry. Its repeat() is what the settings remember from run to run.
    CGradObj* getFixed() { return m_hasFixed ? getItem(0) : nullptr; }
    const CGradObj* getFixed() const { return m_hasFixed ? getItem(0) : nullptr; }

    // Null while nothing is selected.
    const CGradObj* workCopy() const { return hasCur() ? &m_workCopy : nullptr; }
    // The same, copied afresh from the current item. For one without settings of its own it takes the fixed entry's.
    const CGradObj* getCurCopy();
    // The working copy's stops. They keep their address for as long as the list lives, through every selection and
    // load, so an evaluator may point at them.
    const CColorSlotGroup& workStops() const { return m_workCopy.stops(); }
    // Changes the working copy alone, and gives it a new id.
    bool setCurRepeat(const SGradRepeat& repeat);

    // Takes name and stops, and gives the item a new id. The working copy follows at the next selection.
    bool setItemStops(int index, const CColorSlotGroup& stops);

    // Appends the four built-in gradations.
    void addDefaults();

    int pinnedCount() const override { return m_hasFixed ? 1 : 0; }
    int clear() override;
    void replaceWith(CItemSet& other) override;

private:
    void currentChanged() override { getCurCopy(); }

    bool m_hasFixed = false;
    SGradRepeat m_fixedSettings;
    CGradObj m_workCopy;
};

} // namespace pictarelle
