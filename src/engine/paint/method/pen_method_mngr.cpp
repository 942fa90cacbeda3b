/*
 * Keeps the alternate method and the shortcuts alongside the list of pen methods. Both are plain
 * indices, but they are treated differently: shortcuts move when items shift, while the alternate
 * stays put and is checked against the list at each use.
 */
#include "engine/paint/method/pen_method_mngr.h"

namespace pictarelle {

int CPenMethodMngr::addFromRecord(const SPenMethodRec& record, const std::optional<SPenShapeParam>& shape,
                                  std::string name) {
    auto method = std::make_unique<CPenMethodObj>(record);
    method->setName(std::move(name));
    if (shape) method->setShapeFromRecord(*shape);
    return addItem(std::move(method));
}

int CPenMethodMngr::addDefaults() {
    for (int i = 0; i < kDefaultMethodCount; ++i) {
        const SPenMethodRec record = *getDefaultPenMethod(i);
        addFromRecord(record, getMethodShapeParams(i), std::string(getPenMethodModeName(record.mode)));
    }
    select(0);
    return kDefaultMethodCount;
}

int CPenMethodMngr::findById(int id) const {
    for (int i = 0; i < count(); ++i) {
        if (getItem(i)->id() == id) return i;
    }
    return -1;
}

bool CPenMethodMngr::setAltIndex(int index) {
    // An invalid index leaves the earlier alternate, so the answer may be true although this index
    // was refused.
    if (isValidIndex(index)) m_alternate = index;
    return hasAlt();
}

bool CPenMethodMngr::setAltIndexClamped(int index) {
    // In an empty list this yields -1, which setAltIndex() does not take.
    return setAltIndex(std::min(std::max(index, 0), count() - 1));
}

int CPenMethodMngr::getEraserIndex() const {
    if (hasAlt()) return m_alternate;
    for (int i = 0; i < count(); ++i) {
        const auto& record = getItem(i)->getMethodRec();
        if (record && record->mode.kind == ePenKind::Eraser) return i;
    }
    return -1;
}

int CPenMethodMngr::clear() {
    m_alternate = -1;
    return CItemSet::clear();
}

void CPenMethodMngr::replaceWith(CItemSet& other) {
    const auto& methods = dynamic_cast<const CPenMethodMngr&>(other);
    m_alternate = methods.m_alternate;
    // Shortcuts held here survive a list that brings none.
    if (methods.m_shortcuts) m_shortcuts = methods.m_shortcuts;
    CItemSet::replaceWith(other);
}

// A shortcut at the index itself stays, and so comes to name the inserted method.
void CPenMethodMngr::itemsShifted(int index, int delta) {
    if (!m_shortcuts) return;
    for (int& shortcut : *m_shortcuts) {
        if (shortcut > index) shortcut += delta;
        // The lower bound is applied last, so an empty list gives 0 rather than -1. With a delta
        // of 1 at index 2 and 8 items, shortcuts 2, 3 and 9 become 2, 4 and 7.
        shortcut = std::max(std::min(shortcut, count() - 1), 0);
    }
}

} // namespace pictarelle
