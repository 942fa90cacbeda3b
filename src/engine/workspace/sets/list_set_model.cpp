/*
 * Implements one set model for four list types, with a traits struct supplying what differs: the
 * kind, the program's list, and the functions that read and write its files. A model works through
 * m_list, which refers either to a list of its own or to the program's, so edits to a program
 * model act on the shared list at once. Replacing goes through a scratch list, while appending
 * reads straight into m_list. Gradations alone need extra steps, because their fixed entry has to
 * outlive a load.
 */
#include "engine/workspace/sets/list_set_model.h"

#include "engine/workspace/painting/resource_sets.h"
#include "engine/workspace/workspace.h"

namespace pictarelle {
namespace {

// Left undefined, so that a list type without a specialisation fails to compile.
template <class List> struct SListTraits;

template <> struct SListTraits<CPenMethodMngr> {
    static constexpr eSetKind kKind = eSetKind::PenMethod;
    static constexpr auto kProgramList = &SResourceSets::methods;
    static constexpr auto kRead = &readPenMethodSetFile;
    static constexpr auto kWrite = &writePenMethodSetFile;
};

template <> struct SListTraits<CPenShapeMngr> {
    static constexpr eSetKind kKind = eSetKind::PenShape;
    static constexpr auto kProgramList = &SResourceSets::shapes;
    static constexpr auto kRead = &readPenShapeSetFile;
    static constexpr auto kWrite = &writePenShapeSetFile;
};

template <> struct SListTraits<CGradMngr> {
    static constexpr eSetKind kKind = eSetKind::Gradation;
    static constexpr auto kProgramList = &SResourceSets::gradations;
    static constexpr auto kRead = &readGradSetFile;
    static constexpr auto kWrite = &writeGradSetFile;
};

template <> struct SListTraits<CToneMngr> {
    static constexpr eSetKind kKind = eSetKind::Tone;
    static constexpr auto kProgramList = &SResourceSets::tones;
    static constexpr auto kRead = &readToneSetFile;
    static constexpr auto kWrite = &writeToneSetFile;
};

// A new or newly read list of gradations gets a fixed entry like this one. The other lists have none.
template <class List> void copyFixedEntry(const List& from, List& to) {
    if constexpr (std::is_same_v<List, CGradMngr>) {
        // A source without a fixed entry leaves the target as it is.
        if (!from.hasFixed()) return;
        to.setFixedEntry(true);
        to.getFixed()->copyFrom(*from.getFixed());
        to.select(to.curIndex());
    }
}

// The fixed entry is set aside before replaceWith() and copied back afterwards, so the list keeps
// its own one whatever the scratch list held. For the other list types both copies compile to
// nothing.
template <class List> void replaceItems(List& list, List& scratch) {
    List fixed;
    copyFixedEntry(list, fixed);
    list.replaceWith(scratch);
    copyFixedEntry(fixed, list);
}

} // namespace

// m_list may refer to m_ownList because that member is declared, and so initialised, first.
// Swapping the two declarations would bind the reference from an unset pointer.
template <class List>
CListSetModel<List>::CListSetModel(CWorkspace& workspace, eSetScope scope)
    : CSetModel(workspace, SListTraits<List>::kKind, scope),
      m_ownList(scope == eSetScope::Private ? std::make_unique<List>() : nullptr),
      m_list(m_ownList ? *m_ownList : workspace.sets().*SListTraits<List>::kProgramList) {
    if (m_ownList) copyFixedEntry(workspace.sets().*SListTraits<List>::kProgramList, m_list);
}

template <class List> CListSetModel<List>::~CListSetModel() = default;

template <class List> int CListSetModel<List>::count() const {
    return m_list.count();
}

template <class List> int CListSetModel<List>::curIndex() const {
    return m_list.curIndex();
}

template <class List> std::string CListSetModel<List>::itemName(int index) const {
    return isValidIndex(index) ? m_list.getItem(index)->name() : std::string();
}

template <class List> int CListSetModel<List>::pinnedCount() const {
    return m_list.pinnedCount();
}

template <class List> SSetReadResult CListSetModel<List>::readFile(const std::string& path, eSetLoad mode) {
    SSetReadResult result;
    if (mode == eSetLoad::Append) {
        result = SListTraits<List>::kRead(path, m_list, mode);
        // Appending to a list with no current item makes the first item current; otherwise the
        // selection stays.
        if (result.loaded > 0 && !m_list.hasCur()) m_list.select(0);
    } else {
        // The file is read into a scratch list, so one that yields no items leaves the present set
        // untouched. Some items are enough to replace it, even when the status reports a problem.
        List scratch;
        result = SListTraits<List>::kRead(path, scratch, mode);
        if (result.loaded > 0) replaceItems(m_list, scratch);
    }
    return result;
}

template <class List> eStatus CListSetModel<List>::writeFile(const std::string& path) const {
    return SListTraits<List>::kWrite(path, m_list);
}

template <class List> void CListSetModel<List>::addDefaults() {
    m_list.addDefaults();
    if (!m_list.hasCur()) m_list.select(0);
}

template <class List> void CListSetModel<List>::select(int index) {
    m_list.select(index);
}

// The cast is unchecked: the source must be a model of the same list type, and sourceIndex must be
// valid in it.
template <class List> bool CListSetModel<List>::insertCopy(const CSetModel& source, int sourceIndex, int index) {
    auto copy = static_cast<const CListSetModel&>(source).m_list.getItem(sourceIndex)->clone();
    // Position count() goes through addItem(), any other through insertAt(). A negative answer
    // from either means that nothing was inserted.
    return (index == count() ? m_list.addItem(std::move(copy)) : m_list.insertAt(index, std::move(copy))) >= 0;
}

template <class List> void CListSetModel<List>::erase(int index) {
    m_list.deleteItem(index);
}

template <class List> void CListSetModel<List>::exchange(int first, int second) {
    m_list.swapItems(first, second);
}

template <class List> bool CListSetModel<List>::rename(int index, std::string name) {
    m_list.getItem(index)->setName(std::move(name));
    // A working copy carries the name too.
    if (index == curIndex()) m_list.select(index);
    return true;
}

template <class List> void CListSetModel<List>::sort(const TNameOrder& less) {
    // The lambda is generic because the item type differs from list to list.
    m_list.sortItems([&](const auto& a, const auto& b) { return less(a.name(), b.name()); });
}

// The member functions are defined here and not in the header, so a further list type needs a line
// here as well as its traits.
template class CListSetModel<CPenMethodMngr>;
template class CListSetModel<CPenShapeMngr>;
template class CListSetModel<CGradMngr>;
template class CListSetModel<CToneMngr>;

} // namespace pictarelle
