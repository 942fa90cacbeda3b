/*
 * Runs the main window inside the test and answers the boxes and file dialogs that it opens.
 * Starting builds the window, shows it and waits until it reports that it has started; a restart
 * saves, destroys it and starts again on the same settings store. The answerer watches the
 * application's events and queues its reply when a dialog is shown. It is a member declared before
 * the main window, so it is there while that window is built and destroyed.
 */
#include "ui/support/test_program.h"

#include "engine/workspace/documents/opening.h"
#include "engine/workspace/settings/app_profile.h"
#include "ui/app/docking/tab_dock_site.h"
#include "ui/canvas/draw_window.h"
#include "ui/platform/qt_bridge.h"
#include "ui/platform/system_facts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

constexpr double kFastMachine = 3e9; // Hertz.

// The deque must not be empty.
template <class T> T takeFirst(std::deque<T>& items) {
    T first = std::move(items.front());
    items.pop_front();
    return first;
}

} // namespace

void chooseFile(QFileDialog& dialog, const std::string& path) {
    if (path.empty()) return dialog.reject();
    // A file that is proposed and exists is selected, and would count before the text.
    dialog.findChild<QListView*>("listView")->clearSelection();
    dialog.findChild<QLineEdit*>("fileNameEdit")->setText(toQString(path));
    // QFileDialog makes accept() protected and QDialog has it public. The call is virtual, so the
    // file dialog's own check of the name still runs.
    static_cast<QDialog&>(dialog).accept();
    // It has refused the name.
    if (dialog.isVisible()) dialog.reject();
}

void showWithItsHosts(TToolWindow& tool) {
    // The walk stops at the first widget that is a window of its own, without showing it;
    // showAndActivate() does that.
    for (QWidget* widget = &tool; !widget->isWindow(); widget = widget->parentWidget())
        if (auto* window = qobject_cast<TToolWindow*>(widget)) window->setShown(true);
}

CBoxAnswerer::CBoxAnswerer() {
    qApp->installEventFilter(this);
}

bool CBoxAnswerer::eventFilter(QObject* receiver, QEvent* event) {
    // Spontaneous show events come from the window system, as when a minimised window returns, and
    // would bring a second reply.
    if (event->type() != QEvent::Show || event->spontaneous()) return false;
    // Answered from the event loop, after the box has finished showing. With the box as context,
    // the timer is dropped if the box goes first.
    if (auto* box = qobject_cast<QMessageBox*>(receiver)) QTimer::singleShot(0, box, [this, box] { answer(*box); });
    // The path leaves the queue at once, so another dialog shown before the timer fires gets the
    // next one.
    if (auto* dialog = qobject_cast<QFileDialog*>(receiver); dialog && !files.empty())
        QTimer::singleShot(0, dialog, [dialog, path = takeFirst(files)] { chooseFile(*dialog, path); });
    return false;
}

void CBoxAnswerer::answer(QMessageBox& box) {
    m_texts << box.text();
    // A box with a single button only informs, and uses up no answer.
    const bool isQuestion = box.buttons().size() > 1;
    if (isQuestion && answers.empty()) ADD_FAILURE() << "Unexpected question: " << box.text().toStdString();
    const eAnswer given = !isQuestion ? eAnswer::Yes : answers.empty() ? eAnswer::Cancel : takeFirst(answers);

    // The second button stands in for a missing first: Cancel on a box with just Yes and No clicks
    // No. One of the two must exist.
    const auto either = [&](QMessageBox::StandardButton first, QMessageBox::StandardButton second) {
        return box.button(first) ? box.button(first) : box.button(second);
    };
    QAbstractButton* button = given == eAnswer::Yes  ? either(QMessageBox::Yes, QMessageBox::Ok)
                              : given == eAnswer::No ? either(QMessageBox::No, QMessageBox::Cancel)
                                                     : either(QMessageBox::Cancel, QMessageBox::No);
    button->click();
}

CTestProgram::CTestProgram(const SCommandLine& commandLine) {
    start(commandLine);
}

void CTestProgram::start(const SCommandLine& commandLine) {
    SSystemFacts system = readSystemFacts();
    // The windows' tests expect the zoom of a fast machine, whatever this one is.
    system.speedFigure = kFastMachine;
    m_main = std::make_unique<TMainForm>(m_store, system, commandLine);
    m_main->show();
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_main->hasStarted(); }));
    showAndActivate(*m_main);
    QApplication::processEvents();
}

void CTestProgram::restart(const SCommandLine& commandLine) {
    m_main->saveOnExit();
    // The old window must be gone before start() builds the next. References taken from it, such
    // as those to the workspace or a picture, end here.
    m_main.reset();
    start(commandLine);
}

TDrawWindow& CTestProgram::newPicture(SSize size) {
    showAndActivate(*m_main);
    // Qualified, because the member function of the same name hides the workspace's.
    EXPECT_TRUE(pictarelle::newPicture(workspace(), {size}));
    QApplication::processEvents();
    return window();
}

bool CTestProgram::run(std::string_view name) {
    QAction& chosen = action(name);
    if (!chosen.isEnabled()) return false;
    chosen.trigger();
    QApplication::processEvents();
    return true;
}

QAction& CTestProgram::action(std::string_view name) {
    m_main->actionList().update();
    return m_main->action(name);
}

TToolWindow& CTestProgram::showToolWindow(eToolWindow id) {
    TToolWindow& tool = *m_main->toolWindow(id);
    showWithItsHosts(tool);
    showAndActivate(tool);
    return tool;
}

} // namespace pictarelle
