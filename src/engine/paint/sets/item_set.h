// The list that tones, gradations, pen methods and pen shapes are all kept in: owned items in the user's order, and
// the index of the current one.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace pictarelle {

// Item needs `std::unique_ptr<Item> clone() const`, which may answer null. Edits keep the current index as a number,
// only clamped to the list, so another item may become current through them.
template <class Item> class CItemSet {
public:
    CItemSet() = default;
    CItemSet(const CItemSet&) = delete;
    CItemSet& operator=(const CItemSet&) = delete;
    virtual ~CItemSet() = default;

    int count() const { return static_cast<int>(m_items.size()); }
    bool isValidIndex(int index) const { return index >= 0 && index < count(); }
    // Null for an invalid index.
    Item* getItem(int index) { return isValidIndex(index) ? m_items[index].get() : nullptr; }
    const Item* getItem(int index) const { return isValidIndex(index) ? m_items[index].get() : nullptr; }

    // Leading items that cannot be deleted or moved, and that nothing can be put before.
    virtual int pinnedCount() const { return 0; }
    bool isMovable(int index) const { return index >= pinnedCount() && index < count(); }

    // -1 when nothing is selected.
    int curIndex() const { return m_current; }
    bool hasCur() const { return isValidIndex(m_current); }
    Item* getCur() { return getItem(m_current); }
    const Item* getCur() const { return getItem(m_current); }

    // Selects the nearest valid index and answers it; -1 for an empty list.
    int select(int index) {
        m_current = m_items.empty() ? -1 : std::clamp(index, 0, count() - 1);
        currentChanged();
        return m_current;
    }
    // Takes only a valid index.
    bool setCurIndex(int index) { return isValidIndex(index) && select(index) == index; }

    // The four ways to add an item answer its index, or -1. None of them selects it.
    int addItem(std::unique_ptr<Item> item) {
        if (!item) return -1;
        m_items.push_back(std::move(item));
        return count() - 1;
    }
    int addCopy(const Item& item) { return addItem(item.clone()); }
    int duplicateItem(int index) { return isValidIndex(index) ? addCopy(*m_items[index]) : -1; }
    int insertAt(int index, std::unique_ptr<Item> item) {
        if (!item || index < pinnedCount() || index > count()) return -1;
        m_items.insert(m_items.begin() + index, std::move(item));
        itemsShifted(index, +1);
        if (index <= m_current) currentChanged();
        return index;
    }

    bool deleteItem(int index) {
        if (!isMovable(index)) return false;
        m_items.erase(m_items.begin() + index);
        itemsShifted(index, -1);
        if (index <= m_current) select(m_current);
        return true;
    }

    bool swapItems(int first, int second) {
        if (!isMovable(first) || !isMovable(second)) return false;
        std::swap(m_items[first], m_items[second]);
        if (first == m_current || second == m_current) currentChanged();
        return true;
    }

    // A stable sort of the movable items; `less` takes two `const Item&`.
    template <class Less> void sortItems(Less less) {
        const Item* before = getCur();
        std::stable_sort(m_items.begin() + pinnedCount(), m_items.end(),
                         [&](const auto& a, const auto& b) { return less(*a, *b); });
        if (getCur() != before) currentChanged();
    }

    // Deletes every item, pinned ones too, and answers how many there were.
    virtual int clear() {
        const int oldCount = count();
        m_items.clear();
        select(-1);
        return oldCount;
    }

    // Takes the items and the selection of another list, which is left empty. This is how a set that was read into a
    // scratch list goes live.
    virtual void replaceWith(CItemSet& other) {
        m_items = std::exchange(other.m_items, {});
        m_current = other.m_current;
        currentChanged();
        other.clear();
    }

protected:
    // The current item was selected, became another one, or is gone.
    virtual void currentChanged() {}
    // An item was inserted (+1) or deleted (-1) at the index.
    virtual void itemsShifted(int /*index*/, int /*delta*/) {}

private:
    std::vector<std::unique_ptr<Item>> m_items;
    int m_current = -1;
};

} // namespace pictarelle
