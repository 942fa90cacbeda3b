// The main window. It owns the workspace and every other window, and wires them to the menus, the keys and the timer.
#pragma once

#include "engine/core/memory.h"
#include "ui/app/actions/action_list.h"
#include "ui/app/input/keys_held.h"
#include "ui/app/input/modal_runs.h"
#include "ui/controls/frame.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>

namespace pictarelle {

class CEraserSwitch;
class CKeyRouter;
class COpenQueue;
class CPeriodicUpdate;
class CToolWindows;
class ISettingsStore;
class IWorkspacePrompts;
class TDrawArea;
class TStatusBar;
struct SCommandLine;
struct SSystemFacts;

class TMainForm : public QMainWindow, public IFrame {
public:
    // Loads the settings. Soon after it is shown, it shows the tool windows and opens the command line's files.
    TMainForm(ISettingsStore& store, const SSystemFacts& system, const SCommandLine& commandLine);
    ~TMainForm() override;

    bool hasStarted() const { return m_started; }
    // Puts the places of the windows into the settings, and those into the store.
    void saveOnExit();
    // From a later start of the program. They are opened as soon as the user is in the middle of nothing.
    void receiveFiles(const QStringList& paths);

    CActionList& actionList() { return m_actions; }
    TDrawArea& drawArea() const { return *m_area; }
    CToolWindows& toolWindows() const { return *m_toolWindows; }
    // Maximises this window and then shows every tool window in its default place, which is measured from the
    // maximised window once the window manager has sized it.
    void resetToolWindows();
    QString statusText(eStatusPanel panel) const;

    CWorkspace& workspace() const override { return *m_workspace; }
    QWidget& mainWidget() override { return *this; }
    CFrameSignals& notifier() override { return m_notifier; }
    TDrawWindow* activeChild() const override;
    CDocument* activeDocument() const override;
    TPaper* activePaper() const override;
    bool canEditLayer() const override;
    TToolWindow* toolWindow(eToolWindow id) const override;
    void setStatusText(const QString& text, eStatusPanel panel) override;
    bool showModalForm(QDialog& form) override { return m_runs.showModalForm(form); }
    bool runSemiModal(QDialog& form, TRunFilter filter) override;
    bool isSemiModalActive() const override { return m_runs.isSemiModal(); }
    void runAside(const std::function<void()>& work) override;
    bool isWorkingAside() const override { return m_runs.isAside(); }
    QAction& action(std::string_view name) override { return m_actions.action(name); }
    bool runAction(std::string_view name) override { return m_actions.run(name); }
    bool isKeyDown(Qt::Key key) const override { return m_keys.isKeyDown(key); }
    Qt::KeyboardModifiers currentShiftState() const override { return m_keys.modifiers(); }

protected:
    bool event(QEvent* event) override;
    // Sees every event of the program before its receiver does.
    bool eventFilter(QObject* receiver, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    SActionState takeActionState() const;
    void buildMenus();
    void restoreWindowState();
    void storeWindowState();
    void resetWhenNoneIsModal();
    void firstActivation();
    bool isUserBusy() const;
    void bringToFront();

    CFrameSignals m_notifier;
    CKeysHeld m_keys;
    CModalRuns m_runs;
    std::unique_ptr<IWorkspacePrompts> m_prompts;
    // Whatever runs short of memory, on this thread or in the work it shares out, tells the user through the prompts.
    COutOfMemorySink m_memoryWarnings;
    std::unique_ptr<CWorkspace> m_workspace;
    CActionList m_actions;
    TStatusBar* m_statusBar = nullptr;
    TDrawArea* m_area = nullptr;
    std::unique_ptr<CToolWindows> m_toolWindows;
    std::unique_ptr<CKeyRouter> m_keyRouter;
    std::unique_ptr<CEraserSwitch> m_eraserSwitch;
    std::unique_ptr<CPeriodicUpdate> m_periodicUpdate;
    std::unique_ptr<COpenQueue> m_openQueue;
    QTimer m_startTimer;
    QTimer m_resetTimer;
    bool m_resetPositionsPending = false;
    bool m_started = false;
    bool m_startingAside = false;
};

} // namespace pictarelle
