// What a window needs of the main window: the active picture, the status bar, modal runs, actions and the keys held.
#pragma once

#include "engine/core/geometry.h"
#include "engine/workspace/window_place.h"
#include "ui/controls/frame_signals.h"
#include "ui/controls/run_filters.h"

#include <functional>
#include <string_view>

class QAction;
class QDialog;

namespace pictarelle {

class CDocument;
class CWorkspace;
class TDrawWindow;
class TPaper;
class TToolWindow;

// It outlives every window that is given it.
class IFrame {
public:
    virtual CWorkspace& workspace() const = 0;
    // The owner of dialogs and tool windows.
    virtual QWidget& mainWidget() = 0;
    virtual CFrameSignals& notifier() = 0;

    // All three are null while no picture is open.
    virtual TDrawWindow* activeChild() const = 0;
    virtual CDocument* activeDocument() const = 0;
    virtual TPaper* activePaper() const = 0;
    // Whether there is an active picture and a command may change it now.
    virtual bool canEditLayer() const = 0;
    // Null until it is made; the windows are made one after another, before `started` is signalled.
    virtual TToolWindow* toolWindow(eToolWindow id) const = 0;

    virtual void setStatusText(const QString& text, eStatusPanel panel) = 0;
    void showZoomStatus(int percent);
    void showAngleStatus(float degrees);
    void showSizeStatus(SSize size);
    // Empties those three panels.
    void clearPictureStatus();

    // Both answer whether the form was accepted, and refuse to show it while another run is active.
    virtual bool showModalForm(QDialog& form) = 0;
    // The form stays on top until it is accepted or rejected. Everything goes on being painted and timers run, but
    // input for another window is swallowed unless the filter lets it pass.
    virtual bool runSemiModal(QDialog& form, TRunFilter filter) = 0;
    virtual bool isSemiModalActive() const = 0;
    // Runs `work` on a thread of its own, and returns when it has ended. Meanwhile the windows paint and boxes that the
    // work opens are answered, but other input is swallowed, the clock's work waits, and no other run may start.
    virtual void runAside(const std::function<void()>& work) = 0;
    virtual bool isWorkingAside() const = 0;

    // The name, such as "actEditUndo", must be one of the main window's. The action can be put into any menu or button.
    virtual QAction& action(std::string_view name) = 0;
    // Runs it if it is enabled at this moment, and answers whether it was.
    virtual bool runAction(std::string_view name) = 0;

    // As of the last input event, whichever window had it. No key is held while another program has the keyboard.
    virtual bool isKeyDown(Qt::Key key) const = 0;
    virtual Qt::KeyboardModifiers currentShiftState() const = 0;

protected:
    ~IFrame() = default;
};

} // namespace pictarelle
