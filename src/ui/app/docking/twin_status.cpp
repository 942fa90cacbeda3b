/*
 * Holds the tool windows in a table indexed by their numbers, and hides or shows them through the
 * frame or dock site around them. The table does not own them, and an empty slot is null, which
 * windows() leaves out.
 */
#include "ui/app/docking/twin_status.h"

#include "ui/app/docking/tab_dock_site.h"
#include "ui/controls/windows/tool_window.h"

namespace pictarelle {

// The number is not checked against the size of the table. A second window with the same number
// takes the place of the first.
void CTwinStatus::add(TToolWindow& window) {
    m_windows[static_cast<size_t>(window.id())] = &window;
}

TToolWindow* CTwinStatus::toolWindowByIndex(int index) const {
    return index >= 0 && index < kToolWindowCount ? m_windows[index] : nullptr;
}

std::vector<TToolWindow*> CTwinStatus::windows() const {
    std::vector<TToolWindow*> present(m_windows.begin(), m_windows.end());
    std::erase(present, nullptr);
    return present;
}

TToolWindow* CTwinStatus::findToolWindowOf(QWidget* widget) {
    for (; widget && !widget->isWindow(); widget = widget->parentWidget())
        if (auto* window = qobject_cast<TToolWindow*>(widget)) return window;
    return nullptr;
}

void CTwinStatus::hideAll() const {
    // Clients of one site share its top-level window, so that may be hidden several times over,
    // which does no harm.
    for (const TToolWindow* window : windows()) window->window()->hide();
}

void CTwinStatus::showAgain() const {
    for (const TToolWindow* window : windows()) {
        if (TTabDockSite* site = hostTabDockSite(*window))
            site->setShown(site->isShown());
        else if (window->hosting() == TToolWindow::eHosting::Floating && window->isShown())
            window->floatingFrame().showOnTop();
    }
}

bool isDockable(eToolWindow id) {
    return id != eToolWindow::Tools && id != eToolWindow::PenShapeSet && id != eToolWindow::PenMethodSet;
}

bool isToolWindowVisible(const TToolWindow& window) {
    return window.isShown() && window.window()->isVisible();
}

bool toggleToolWindow(TToolWindow& window) {
    // A window marked as shown inside a hidden site counts as not visible, so toggling it shows
    // it.
    const bool shown = !isToolWindowVisible(window);
    window.setShown(shown);
    return shown;
}

} // namespace pictarelle
