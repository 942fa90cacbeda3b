// The base of the five tool windows that each show one of the program's sets.
#pragma once

#include "engine/workspace/sets/set_file_flow.h"
#include "ui/controls/state_actions.h"
#include "ui/controls/windows/tool_window.h"

#include <memory>

namespace pictarelle {

class IFrame;

// A subclass ends its constructor with files().loadStartSet(), unless its own base says otherwise.
class TSetWindow : public TToolWindow {
public:
    CSetModel& model() const { return *m_model; }
    CWindowSetFiles& files() { return m_files; }
    const CWindowSetFiles& files() const { return m_files; }
    CStateActions& stateActions() { return m_actions; }

    bool querySave() override { return m_files.querySave(); }

protected:
    TSetWindow(IFrame& frame, eToolWindow id, std::unique_ptr<CSetModel> model);

    IFrame& frame() const { return m_frame; }
    CWorkspace& workspace() const { return m_model->workspace(); }

    // After every change of the set, by whomever. With an index, only that item was selected or looks different.
    virtual void onSetChanged(int onlyIndex) = 0;

    // On the screen: the floating frame of another tool window, or when there is none the bottom-right corner of the
    // main window.
    QRect boundsOfWindow(eToolWindow id) const;

private:
    IFrame& m_frame;
    std::unique_ptr<CSetModel> m_model;
    CWindowSetFiles m_files;
    CStateActions m_actions;
    CSubscription m_subscription;
};

} // namespace pictarelle
