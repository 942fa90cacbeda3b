/*
 * Each row of the action table and each filter of the catalogue becomes a QAction, to which tests
 * and a command are then bound by name. An action's callback is run, which tests against a fresh
 * state before it executes the command and then updates the whole list. Actions start disabled,
 * and one without a test is never run.
 */
#include "ui/app/actions/action_list.h"

#include "engine/filters/catalogue.h"
#include "ui/app/actions/action_table.h"
#include "ui/controls/hints.h"
#include "ui/platform/qt_bridge.h"

#include <QAction>
#include <QRegularExpression>
#include <QWidget>

namespace pictarelle {
namespace {

std::string filterHint(std::string_view caption) {
    // Strips the mnemonic and the dots: "Blur(&B)..." becomes "Blur".
    const QString name = toQString(caption).remove(QRegularExpression(R"(\(?&.\)|\.\.\.)"));
    return QString("%1|对动作图层使用“%1”滤镜").arg(name).toStdString();
}

} // namespace

CActionList::CActionList(QWidget& owner, std::function<SActionState()> takeState) : m_takeState(std::move(takeState)) {
    for (const SActionInfo& info : actionTable()) add(owner, info);
    for (const SFilterInfo& filter : filterCatalogue())
        add(owner, {filter.action, filter.caption, filterHint(filter.caption)});
}

void CActionList::add(QWidget& owner, const SActionInfo& info) {
    QAction* action =
        makeAction(owner, toQString(info.caption), toQString(info.hint), [this, name = info.name] { run(name); });
    action->setObjectName(toQString(info.name));
    // Comes before enabledChanged is connected, so the entry does not hear of it; shownEnabled has
    // to start as false to match.
    action->setEnabled(false);
    if (!info.shortcut.empty()) {
        action->setShortcut(toQString(info.shortcut));
        // Qt answers a shortcut only through a widget to which the action was added.
        owner.addAction(action);
    }
    // The listeners keep this index instead of the entry's address, which may change as m_entries
    // grows.
    const size_t index = m_entries.size();
    m_indices.emplace(info.name, index);
    m_entries.push_back({.action = action});
    QObject::connect(action, &QAction::enabledChanged, &m_listener,
                     [this, index](bool enabled) { m_entries[index].shownEnabled = enabled; });
    QObject::connect(action, &QAction::toggled, &m_listener,
                     [this, index](bool ticked) { m_entries[index].shownTicked = ticked; });
}

void CActionList::bind(std::string_view name, TTest enabled, TCommand command, TTest ticked) {
    // The name must have been added by the constructor, as at() throws for an unknown one.
    SEntry& entry = m_entries[m_indices.at(name)];
    entry.action->setCheckable(ticked != nullptr);
    entry.enabled = std::move(enabled);
    entry.command = std::move(command);
    entry.ticked = std::move(ticked);
}

void CActionList::bindEdit(std::string_view name, TLayerTest enabled, TLayerCommand command) {
    // The edit flag is tested first, so the paper is not dereferenced without it. The command
    // below has no such test and relies on run having passed this one with the same state. An
    // empty test counts as passed.
    bind(
        name, [test = std::move(enabled)](auto& now) { return now.edit && (!test || test(*now.paper, now.layer)); },
        [edit = std::move(command)](auto& now) { edit(*now.paper, now.layer); });
}

void CActionList::bindEdit(std::string_view name, TLayerCommand command) {
    bindEdit(name, {}, std::move(command));
}

// Telling an action the state it already has costs little in itself, but the actions lie all over memory and each
// tick would reach every one of them; the states they show are kept beside the tests instead.
void CActionList::update() {
    const SActionState state = m_takeState();
    for (const SEntry& entry : m_entries) {
        if (entry.enabled) {
            const bool enabled = !state.waits && entry.enabled(state);
            if (enabled != entry.shownEnabled) entry.action->setEnabled(enabled);
        }
        if (entry.ticked) {
            const bool ticked = entry.ticked(state);
            if (ticked != entry.shownTicked) entry.action->setChecked(ticked);
        }
    }
}

bool CActionList::run(std::string_view name) {
    const SEntry& entry = this->entry(name);
    const SActionState state = m_takeState();
    const bool enabled = !state.waits && entry.enabled && entry.enabled(state);
    if (enabled) entry.command(state);
    // Needed even when the command was refused: a click on a checkable action has already toggled
    // it, and the listener has noted that in shownTicked, so update can set the tick back to what
    // the test says.
    update();
    return enabled;
}

} // namespace pictarelle
