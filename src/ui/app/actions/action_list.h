// The main window's actions by name, and the commands that are bound to them.
#pragma once

#include "ui/app/actions/action_state.h"

#include <QObject>

#include <functional>
#include <map>
#include <string_view>
#include <vector>

class QAction;
class QWidget;

namespace pictarelle {

struct SActionInfo;

class CActionList {
public:
    // A test can be a member of the state: &SActionState::edit.
    using TTest = std::function<bool(const SActionState&)>;
    using TCommand = std::function<void(const SActionState&)>;
    using TLayerTest = std::function<bool(TPaper& paper, int layer)>;
    using TLayerCommand = std::function<void(TPaper& paper, int layer)>;

    // The owner takes the actions, whose keys work wherever it or one of its tool windows has the keyboard.
    CActionList(QWidget& owner, std::function<SActionState()> takeState);
    CActionList(const CActionList&) = delete;
    CActionList& operator=(const CActionList&) = delete;

    // An unknown name throws std::out_of_range, here and below.
    QAction& action(std::string_view name) const { return *entry(name).action; }
    // The command runs only in a state that passes `enabled`. An action without a command stays disabled.
    void bind(std::string_view name, TTest enabled, TCommand command, TTest ticked = {});
    // The same for a command on the current layer, which needs a picture that may be edited.
    void bindEdit(std::string_view name, TLayerTest enabled, TLayerCommand command);
    void bindEdit(std::string_view name, TLayerCommand command);

    bool hasCommand(std::string_view name) const { return entry(name).command != nullptr; }

    // Enables and ticks every action as things stand. It runs at every tick, so it sets only what has changed.
    void update();
    // False when the action is not enabled.
    bool run(std::string_view name);

private:
    struct SEntry {
        QAction* action = nullptr;
        TTest enabled = {};
        TCommand command = {};
        TTest ticked = {};
        // What the action shows, told by its own signals, so that a state set elsewhere is set right again.
        bool shownEnabled = false;
        bool shownTicked = false;
    };

    void add(QWidget& owner, const SActionInfo& info);
    const SEntry& entry(std::string_view name) const { return m_entries[m_indices.at(name)]; }

    std::function<SActionState()> m_takeState;
    // In the table's order, which is the order of the menus, and looked up by name.
    std::vector<SEntry> m_entries;
    std::map<std::string_view, size_t> m_indices;
    // Takes the actions' signals, and so drops them before the list goes.
    QObject m_listener;
};

inline bool always(const SActionState&) {
    return true;
}

} // namespace pictarelle
