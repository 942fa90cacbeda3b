#include "ui/app/input/modal_runs.h"

#include "ui/platform/arrow_cursor.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QScopedValueRollback>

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

// A box that opens during the run must be answerable, whoever owns it.
bool CModalRuns::belongsToRun(const QObject& object) const {
    const QWidget* modal = QApplication::activeModalWidget();
    for (const QObject* owner = &object; owner; owner = owner->parent())
        if (owner == m_form || owner == modal) return true;
    return false;
}

bool CModalRuns::swallows(QObject& receiver, QEvent& event) const {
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
