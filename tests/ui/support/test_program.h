// The whole program, started in the test's own process, with a user who answers its boxes.
#pragma once

#include "engine/core/geometry.h"
#include "engine/workspace/settings/command_line.h"
#include "engine/workspace/workspace.h"
#include "engine/workspace/workspace_prompts.h"
#include "ui/app/main_form.h"
#include "ui/controls/windows/tool_window.h"
#include "ui/platform/settings_files.h"
#include "ui/support/input.h"

#include <deque>

class QFileDialog;
class QMessageBox;

namespace pictarelle {

// Closes the dialog. An empty path cancels it.
void chooseFile(QFileDialog& dialog, const std::string& path);
// Also shows the tool windows that it lies inside.
void showWithItsHosts(TToolWindow& tool);

// While it lives, every message box is noted and closed.
class CBoxAnswerer : public QObject {
public:
    CBoxAnswerer();

    // The texts, in order, with '\n' between lines. Taking them empties the list.
    QStringList takeTexts() { return std::exchange(m_texts, {}); }

    // For the next questions; Yes also stands for OK. A question without an answer is cancelled, and fails the test.
    std::deque<eAnswer> answers;
    // For the next file dialogs; an empty path cancels. With none left, a dialog is the test's to close.
    std::deque<std::string> files;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    void answer(QMessageBox& box);

    QStringList m_texts;
};

// It has started when the constructor returns. The settings are those of the test's home folder.
class CTestProgram {
public:
    explicit CTestProgram(const SCommandLine& commandLine = {});

    TMainForm& main() const { return *m_main; }
    CWorkspace& workspace() const { return m_main->workspace(); }
    // Of the active picture, which must exist.
    TDrawWindow& window() const { return *m_main->activeChild(); }
    CDocument& document() const { return *m_main->activeDocument(); }
    TPaper& paper() const { return *m_main->activePaper(); }

    // White and opaque, made without the dialog. Its window has the keyboard.
    TDrawWindow& newPicture(SSize size = {200, 150});
    // As a menu would, after which waiting events are handled. False when the action is not enabled.
    bool run(std::string_view name);
    // In its present state.
    QAction& action(std::string_view name);

    // It is shown, in front of the other tabs of its dock site, and has the keyboard.
    TToolWindow& showToolWindow(eToolWindow id);
    template <class Window> Window& show(eToolWindow id) { return dynamic_cast<Window&>(showToolWindow(id)); }

    // Ends the program without a question, saving its settings, and starts it again.
    void restart(const SCommandLine& commandLine = {});

    CBoxAnswerer boxes;

private:
    void start(const SCommandLine& commandLine);

    CSettingsFiles m_store;
    std::unique_ptr<TMainForm> m_main;
};

} // namespace pictarelle
