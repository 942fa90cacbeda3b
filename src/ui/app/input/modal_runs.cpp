#include "ui/app/input/modal_runs.h"

#include "engine/core/memory.h"
#include "engine/core/parallel.h"
#include "ui/platform/arrow_cursor.h"
#include "ui/platform/interface_thread.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <atomic>
#include <exception>
#include <optional>
#include <thread>

namespace pictarelle {
namespace {

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop: return true;
    default: return false;
    }
}

} // namespace

bool CModalRuns::showModalForm(QDialog& form) {
    if (isActive()) return false;
    const QScopedValueRollback<QDialog*> running(m_form, &form);
    const CArrowCursor arrow;
    return form.exec() == QDialog::Accepted;
}

bool CModalRuns::runSemiModal(QDialog& form, TRunFilter filter) {
    if (isActive()) return false;
    const QScopedValueRollback<QDialog*> running(m_form, &form);
    const QScopedValueRollback<TRunFilter> filtering(m_filter, std::move(filter));

    QEventLoop loop;
    QObject::connect(&form, &QDialog::finished, &loop, &QEventLoop::exit);
    form.setModal(false);
    form.show();
    form.raise();
    form.activateWindow();
    // The loop also ends with the program, and the form is still up then.
    const bool accepted = form.isVisible() && loop.exec() == QDialog::Accepted && !form.isVisible();
    form.hide();
    return accepted;
}

namespace {

// On the thread of the work: a shortage is told where the interface thread would tell it, and a gate that a test has
// put up on the interface thread is asked there too.
void runWithCallersMemory(const std::function<void()>& work, const std::function<bool(size_t)>* callersGate) {
    std::optional<CAllocationGate> gate;
    if (callersGate)
        gate.emplace([callersGate](size_t bytes) {
            bool allowed = false;
            askInterfaceThread([&] { allowed = (*callersGate)(bytes); });
            return allowed;
        });
    const COutOfMemorySink sink([](std::string_view text) { askInterfaceThread([&] { warnOutOfMemory(text); }); });
    work();
}

} // namespace

// The interface thread runs an event loop until the work has ended, and only then goes on, since the work uses what
// the caller owns. A loop that the program's end has ended returns at once when it is entered again, so events are
// then taken one batch at a time.
void CModalRuns::runAside(const std::function<void()>& work) {
    if (m_aside || !isInterfaceThread()) return work();
    const QScopedValueRollback<bool> aside(m_aside, true);
    QWidget* active = QApplication::activeWindow();
    const QScopedValueRollback<QPointer<QWidget>> window(m_asideWindow, active ? active : &m_mainWindow);
    const std::function<bool(size_t)>* callersGate = currentAllocationGate();
    std::exception_ptr failure;
    std::atomic<bool> ended = false;
    QEventLoop loop;
    std::thread worker([&] {
        try {
            runWithCallersMemory(work, callersGate);
        } catch (...) {
            failure = std::current_exception();
        }
        ended = true;
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    // A piece of the work may wait for this thread to answer it while the rest hold the pool's threads.
    const CWorkAlone alone;
    while (!ended) {
        loop.exec();
        if (!ended) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    worker.join();
    if (failure) std::rethrow_exception(failure);
}

// A box that opens during the run must be answerable, whoever owns it.
bool CModalRuns::belongsToRun(const QObject& object) const {
    const QWidget* modal = QApplication::activeModalWidget();
    for (const QObject* owner = &object; owner; owner = owner->parent())
        if (owner == m_form || owner == modal) return true;
    return false;
}

bool CModalRuns::swallows(QObject& receiver, QEvent& event) const {
    if (m_aside) {
        // A click that the work swallows still has the window manager give its window the keyboard. It goes back, or
        // the boxes that the work brings up would belong to a window that the user only clicked.
        if (event.type() == QEvent::WindowActivate && m_asideWindow && QApplication::activeWindow() != m_asideWindow &&
            !belongsToRun(receiver))
            m_asideWindow->activateWindow();
        const bool held = event.type() == QEvent::Shortcut || (receiver.isWidgetType() && isInput(event.type()));
        return held && !belongsToRun(receiver);
    }
    if (!isSemiModal()) return false;
    if (event.type() == QEvent::Shortcut) return !belongsToRun(receiver);
    if (!receiver.isWidgetType() || !isInput(event.type()) || belongsToRun(receiver)) return false;
    // The window manager has given the keyboard to the window that was clicked, where no key would pass.
    if (event.type() == QEvent::MouseButtonRelease && !QApplication::activePopupWidget()) m_form->activateWindow();
    if (m_filter(static_cast<QWidget&>(receiver), event)) return false;
    // Left unaccepted, a touch of the stylus comes again as a mouse event, and a drag is refused.
    event.setAccepted(dynamic_cast<QMouseEvent*>(&event) != nullptr);
    return true;
}

} // namespace pictarelle
