// The ways in which the program runs a form, modally and semi-modally with a filter, and work on a thread of its own
// under its progress. One runs at a time.
#pragma once

#include "ui/controls/run_filters.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QDialog;
class QObject;

namespace pictarelle {

class CModalRuns {
public:
    // Work aside that begins while none of the program's windows has the keyboard is the main window's.
    explicit CModalRuns(QWidget& mainWindow) : m_mainWindow(mainWindow) {}

    // Both answer whether the form was accepted.
    bool showModalForm(QDialog& form);
    bool runSemiModal(QDialog& form, TRunFilter filter);

    // As IFrame::runAside. On another thread, or within such a run, the work runs at once.
    void runAside(const std::function<void()>& work);

    bool isActive() const { return m_form != nullptr || m_aside; }
    bool isSemiModal() const { return m_filter != nullptr; }
    bool isAside() const { return m_aside; }
    // Whether a semi-modal run, or work aside, keeps the event from its receiver.
    bool swallows(QObject& receiver, QEvent& event) const;

private:
    bool belongsToRun(const QObject& object) const;

    QWidget& m_mainWindow;
    QDialog* m_form = nullptr;
    TRunFilter m_filter;
    bool m_aside = false;
    // The window that had the keyboard when the work began. The boxes of the work, and those after it, belong to it.
    QPointer<QWidget> m_asideWindow;
};

} // namespace pictarelle
