/*
 * Shows the pen methods as a grid of icons and hands the item commands to CMethodChoice. Loading
 * and appending go through files() instead and then reset the quick switch. The constructor needs
 * the pen-method panel to exist already, as it borrows that panel's conversion menu.
 */
#include "ui/tools/pens/pen_method_set_window.h"

#include "engine/workspace/painting/resource_sets.h"
#include "engine/workspace/pens/pen_box.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "ui/controls/frame.h"
#include "ui/platform/qt_bridge.h"
#include "ui/sets/list/file_editor.h"
#include "ui/sets/pens/pen_list_views.h"
#include "ui/sets/pens/pen_pictures.h"
#include "ui/tools/pens/pen_method_window.h"

#include <QMenu>

namespace pictarelle {

TPenMtdListWin::TPenMtdListWin(IFrame& frame)
    : TPenSetWin(frame, eToolWindow::PenMethodSet,
                 std::make_unique<CPenMethodSetModel>(frame.workspace(), eSetScope::Program), "笔刷列表",
                 eToolWindow::PenMethod, frame.workspace().profile().penMethodListWin) {
    using enum eItemAction;
    QMenu& brush = addMenu("笔刷(&B)");
    stateActions().fill(brush, {action(ActItemSave), nullptr, action(ActItemAppend), action(ActItemDuplicate), nullptr,
                                action(ActItemDelete), nullptr, action(ActFileLoad), action(ActFileSaveAs),
                                action(ActFileAppend), nullptr, action(ActFileSaveOvwt), nullptr, action(ActFileEdit)});
    // QMenu::addMenu() takes no ownership, so the host's menu can be shown here too. The cast
    // throws if the host is a window of another type.
    brush.addMenu(&dynamic_cast<TPenMethodWin&>(host()).conversionMenu());
    stateActions().fill(addMenu("显示(&V)"), {action(ActViewChild)});

    // The shortcuts live outside the set and are copied into it just before each save, so that the
    // file holds the current assignments.
    files().beforeSave = [this] { methods().shortcuts().storeShortcutsInSet(workspace().sets().methods); };
    // The reset depends on a start set having been loaded; the current method is selected again
    // either way.
    if (files().loadStartSet()) methods().resetQuickSwitch();
    methods().reselectCurrent();
}

CMethodChoice& TPenMtdListWin::methods() const {
    return workspace().pens().methods();
}

void TPenMtdListWin::drawItemPicture(QPainter& painter, const QRect& rect, int index) const {
    // An index without a method leaves its cell unpainted.
    if (const CPenMethodObj* method = workspace().sets().methods.getItem(index))
        drawMethodIcon(painter, rect, method->iconSmall(), method->getMethodRec()->mode);
}

QString TPenMtdListWin::hintForItem(int index) const {
    return toQString(model().itemName(index));
}

bool TPenMtdListWin::setCurrentIndex(int index) {
    return methods().selectIndex(index);
}

bool TPenMtdListWin::doItemSave() {
    return methods().saveItem();
}

bool TPenMtdListWin::doItemAppend() {
    return methods().appendItem();
}

bool TPenMtdListWin::doItemDuplicate() {
    return methods().duplicateItem();
}

bool TPenMtdListWin::doItemDelete() {
    return methods().deleteItem();
}

bool TPenMtdListWin::loadSet(eSetLoad mode) {
    // Any outcome but Done leaves the quick switch as it was and reports failure to the caller.
    if (files().openSet(mode) != eFileOutcome::Done) return false;
    methods().resetQuickSwitch();
    return true;
}

void TPenMtdListWin::doFileEdit() {
    editSetFiles<CPenMtdListView>(frame(), *this);
}

bool TPenMtdListWin::isActionEnabled(eItemAction id) const {
    switch (id) {
    case eItemAction::ActItemDuplicate: return currentIndex() >= 0;
    case eItemAction::ActItemDelete: return methods().canDeleteItem();
    // These three are unavailable while the second brush is in use; saving the set is left to the
    // base class's rules.
    case eItemAction::ActFileLoad:
    case eItemAction::ActFileAppend:
    case eItemAction::ActFileEdit: return !methods().isSecondBrush();
    default: return TPenSetWin::isActionEnabled(id);
    }
}

} // namespace pictarelle
