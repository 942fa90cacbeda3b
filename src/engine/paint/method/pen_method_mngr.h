// The list of pen methods, with the one for the pen's eraser end and the five that have shortcut keys.
#pragma once

#include "engine/paint/method/pen_method.h"
#include "engine/paint/sets/item_set.h"

#include <array>

namespace pictarelle {

class CPenMethodMngr : public CItemSet<CPenMethodObj> {
public:
    using Shortcuts = std::array<int, 5>;

    int addFromRecord(const SPenMethodRec& record, const std::optional<SPenShapeParam>& shape, std::string name);
    // Appends the built-in methods, selects the first item of the list and answers how many were added.
    int addDefaults();

    // -1 when no method has it.
    int findById(int id) const;

    // The alternate method is the one for the eraser end. Its index does not follow insertions and deletions.
    int altIndex() const { return m_alternate; }
    bool hasAlt() const { return isValidIndex(m_alternate); }
    // Takes only a valid index, and answers hasAlt().
    bool setAltIndex(int index);
    // Takes the nearest valid index.
    bool setAltIndexClamped(int index);
    // The alternate, else the first eraser, else -1.
    int getEraserIndex() const;

    // Those from a file may be invalid indices.
    const std::optional<Shortcuts>& getShortcuts() const { return m_shortcuts; }
    void setShortcuts(const Shortcuts& shortcuts) { m_shortcuts = shortcuts; }

    // The shortcuts stay.
    int clear() override;
    void replaceWith(CItemSet& other) override;

private:
    void itemsShifted(int index, int delta) override;

    int m_alternate = -1;
    std::optional<Shortcuts> m_shortcuts;
};

} // namespace pictarelle
