// The main window's actions by name, and the commands that are bound to them.
#pragma once

#include "ui/app/actions/action_state.h"

#include <functional>
#include <map>
#include <string_view>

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
    QAction& action(std::string_view name) const { return *m_entries.at(name).action; }
    // The command runs only in a state that passes `enabled`. An action without a command stays disabled.
    void bind(std::string_view name, TTest enabled, TCommand command, TTest ticked = {});
    // The same for a command on the current layer, which needs a picture that may be edited.
    void bindEdit(std::string_view name, TLayerTest enabled, TLayerCommand command);
    void bindEdit(std::string_view name, TLayerCommand command);

    bool hasCommand(std::string_view name) const { return m_entries.at(name).command != nullptr; }

    // Enables and ticks every action as things stand.
    void update() const;
    // False when the action is not enabled.
    bool run(std::string_view name) const;

private:
    struct SEntry {
        QAction* action = nullptr;
        TTest enabled = {};
        TCommand command = {};
        TTest ticked = {};
    };

    void add(QWidget& owner, const SActionInfo& info);

    std::function<SActionState()> m_takeState;
    std::map<std::string_view, SEntry> m_entries;
};

inline bool always(const SActionState&) {
    return true;
}

} // namespace pictarelle
