/*
 * Carries out edits on a set through the steps that an adapter supplies. An edit checks its
 * indices, changes the list, selects where needed and only then calls markChanged, so listeners
 * find the list and the current item in their final state. Models of the program's set share one
 * file state and one notifier per kind; a private model has its own.
 */
#include "engine/workspace/sets/set_model.h"

#include "engine/workspace/painting/resource_sets.h"
#include "engine/workspace/workspace.h"
#include "engine/workspace/workspace_prompts.h"

namespace pictarelle {

CSetModel::CSetModel(CWorkspace& workspace, eSetKind kind, eSetScope scope)
    : m_workspace(workspace), m_kind(setKind(kind)),
      m_changes(scope == eSetScope::Program ? workspace.changes() : m_ownChanges),
      m_file(scope == eSetScope::Program ? workspace.sets().files.of(kind) : m_ownFile) {}

CSubscription CSetModel::subscribe(TChangeListener listener) {
    return m_changes.subscribe({m_kind.change}, std::move(listener));
}

void CSetModel::setFileState(SSetFileState state) {
    m_file = std::move(state);
    notify();
}

void CSetModel::markChanged() {
    m_file.changed = true;
    notify();
}

void CSetModel::notify(int onlyIndex) {
    m_changes.post({m_kind.change, nullptr, onlyIndex});
}

bool CSetModel::selectItem(int index) {
    if (!isValidIndex(index)) return false;
    select(index);
    notify(index);
    return true;
}

// With items 0 to 4 and 3 current, deleting 1 selects 2, the same item under its new number.
// Deleting 3 itself selects its follower, which is now 3. When nothing is left, next is -1 and no
// select is made.
bool CSetModel::deleteItem(int index) {
    if (!isMovable(index)) return false;
    const int current = curIndex();
    erase(index);
    const int next = index < current ? current - 1 : std::min(current, count() - 1);
    if (isValidIndex(next) && next != curIndex()) select(next);
    markChanged();
    return true;
}

// While a pinned item is current in the target, a copy may only be appended: an index that names
// an item is refused.
bool CSetModel::canCopyCurrentTo(const CSetModel& target, int index) const {
    if (&target.m_kind != &m_kind || !isMovable(curIndex()) || target.isPinned(index)) return false;
    return !target.isValidIndex(index) || !target.isPinned(target.curIndex());
}

bool CSetModel::copyCurrentTo(CSetModel& target, int index) const {
    if (!canCopyCurrentTo(target, index)) return false;
    if (!target.isValidIndex(index)) index = target.count();
    if (!target.insertCopy(*this, curIndex(), index)) return false;
    target.select(index);
    target.markChanged();
    return true;
}

bool CSetModel::swapCurrentWith(int index) {
    if (!isMovable(index) || !isMovable(curIndex())) return false;
    exchange(curIndex(), index);
    select(index);
    markChanged();
    return true;
}

// The copy goes in before the original is erased, which may shift the original. Moving 1 to gap 4
// erases 1 and selects 3; moving 3 to gap 1 pushes the original to 4, erases it there and selects
// 1. The gaps on either side of the current item would change nothing and are refused.
bool CSetModel::moveCurrentTo(int index) {
    const int current = curIndex();
    const int gap = std::clamp(index, 0, count());
    if (!isMovable(current) || isPinned(gap) || gap == current || gap == current + 1) return false;
    if (!insertCopy(*this, current, gap)) return false;
    erase(current < gap ? current : current + 1);
    select(current < gap ? gap - 1 : gap);
    markChanged();
    return true;
}

// The copy pushes the old item to index + 1, where it is erased, so the count stays the same.
bool CSetModel::overwriteWithCurrent(int index) {
    const int current = curIndex();
    if (!isMovable(index) || !isMovable(current) || index == current) return false;
    if (!insertCopy(*this, current, index)) return false;
    erase(index + 1);
    select(index);
    markChanged();
    return true;
}

bool CSetModel::setItemName(int index, std::string name) {
    if (!isMovable(index) || name == itemName(index) || !rename(index, std::move(name))) return false;
    markChanged();
    return true;
}

void CSetModel::sortByName(const TNameOrder& less) {
    sort(less);
    markChanged();
}

void CSetModel::warnOfLostItems(int lost, std::string_view word) const {
    if (lost > 0) m_workspace.prompts().showWarning(std::to_string(lost) + "个的" + std::string(word) + "无法读取！");
}

} // namespace pictarelle
