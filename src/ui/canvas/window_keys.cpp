// The keys of a drawing window that do not depend on the tool.
#include "engine/document/paper.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/workspace.h"
#include "ui/canvas/draw_window.h"
#include "ui/controls/frame.h"

#include <QKeyEvent>
#include <QMdiArea>

namespace pictarelle {
namespace {

constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// The action that a letter runs with Ctrl and Shift; empty for none.
std::string_view actionOfLetter(int key) {
    switch (key) {
    case Qt::Key_C: return "actEditCopy";
    case Qt::Key_E: return "actSelectEnable";
    case Qt::Key_H: return "actSelectVisible";
    case Qt::Key_I: return "actSelectInvert";
    case Qt::Key_S: return "actFileSaveAs";
    default: return {};
    }
}

bool editKey(IFrame& frame, CDocument& document, const QKeyEvent& event) {
    TPaper& paper = document.paper();
    const int layer = paper.getCurLayerIndex();
    if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) {
        if (document.hasActiveSelection())
            paper.eraseSelection(layer, paper.state().paperColor);
        else
            paper.clearLayer(layer);
        return true;
    }
    if (event.key() == Qt::Key_Insert) {
        paper.fillLayerWhole(layer, document.workspace().colors().foreground());
        return true;
    }
    const std::string_view action = actionOfLetter(event.key());
    if (action.empty() || !event.modifiers().testFlags(kCtrlShift)) return false;
    frame.runAction(action);
    return true;
}

bool viewKey(TDrawWindow& window, const QKeyEvent& event) {
    const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    switch (event.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
        if (!ctrl || window.isMinimized()) return false;
        window.zoomAtCentre(event.key() != Qt::Key_Minus);
        return true;
    case Qt::Key_F5: window.zoomAtCentre(true); return true;
    case Qt::Key_F6:
        if (!ctrl)
            window.zoomAtCentre(false);
        else if (!window.mayGiveWay())
            return true;
        else if (event.modifiers().testFlag(Qt::ShiftModifier))
            window.mdiArea()->activatePreviousSubWindow();
        else
            window.mdiArea()->activateNextSubWindow();
        return true;
    default: return false;
    }
}

} // namespace

bool TDrawWindow::windowShortcut(const QKeyEvent& event) {
    if (event.isAutoRepeat()) return false;
    // A layer that is being dragged is not where the log has it, so no command may run until the button is up.
    const bool mayEdit = !isButtonHeld() && m_document->canEditLayer();
    return (mayEdit && editKey(m_frame, *m_document, event)) || viewKey(*this, event);
}

} // namespace pictarelle
