/*
 * Keeps a list of actions with the tests behind their enabled and checked states, and runs those
 * tests on each update.
 */
#include "ui/controls/state_actions.h"

#include "ui/controls/hints.h"

#include <QAction>
#include <QMenu>

namespace pictarelle {

QAction* CStateActions::add(SStateAction description) {
    const auto run = [this, execute = std::move(description.execute), enabled = description.enabled] {
        // Tested again here, since the enabled state on show dates from the last update.
        if (!enabled || enabled()) execute();
        update();
    };
    QAction* action = makeAction(*this, description.caption, description.hint, run);
    action->setCheckable(description.checked != nullptr);
    m_entries.push_back({action, std::move(description.enabled), std::move(description.checked)});
    return action;
}

void CStateActions::fill(QMenu& menu, std::initializer_list<QAction*> entries) {
    for (QAction* action : entries) {
        if (action)
            menu.addAction(action);
        else
            menu.addSeparator();
    }
    // Filling the same menu twice must not connect it twice; UniqueConnection can tell because the
    // slot is a member function.
    connect(&menu, &QMenu::aboutToShow, this, &CStateActions::update, Qt::UniqueConnection);
}

void CStateActions::update() {
    for (const SEntry& entry : m_entries) {
        if (entry.enabled) entry.action->setEnabled(entry.enabled());
        if (entry.checked) entry.action->setChecked(entry.checked());
    }
}

} // namespace pictarelle
