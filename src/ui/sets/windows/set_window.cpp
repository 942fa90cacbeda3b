/*
 * Joins a tool window to the set model it owns: each change of the set goes first to the subclass
 * and then to the action states.
 */
#include "ui/sets/windows/set_window.h"

#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "ui/controls/frame.h"
#include "ui/controls/windows/tool_frame.h"

namespace pictarelle {

// The files are built on the model, and the subscription comes last, when the actions it updates
// already exist.
TSetWindow::TSetWindow(IFrame& frame, eToolWindow id, std::unique_ptr<CSetModel> model)
    : TToolWindow(id, frame.mainWidget(), frame.workspace().profile().place(id)), m_frame(frame),
      m_model(std::move(model)), m_files(*m_model), m_subscription(m_model->subscribe([this](const SChange& change) {
          onSetChanged(change.index);
          m_actions.update();
      })) {
    setSizeable(true);
}

QRect TSetWindow::boundsOfWindow(eToolWindow id) const {
    const TToolWindow* other = m_frame.toolWindow(id);
    return other ? other->floatingFrame().geometry() : QRect(mainClientRect().bottomRight(), QSize(1, 1));
}

} // namespace pictarelle
