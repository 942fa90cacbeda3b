// The ways in which the program runs a form, modally and semi-modally with a filter, and work on a thread of its own
// under its progress. One runs at a time.
#pragma once

#include "ui/controls/run_filters.h"

#include <functional>

class QDialog;
class QObject;

namespace pictarelle {

class CModalRuns {
public:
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

    QDialog* m_form = nullptr;
    TRunFilter m_filter;
    bool m_aside = false;
};

} // namespace pictarelle
