// The two ways in which the program runs a form: modally, and semi-modally with a filter. One runs at a time.
#pragma once

#include "ui/controls/run_filters.h"

class QDialog;
class QObject;

namespace pictarelle {

class CModalRuns {
public:
    // Both answer whether the form was accepted.
    bool showModalForm(QDialog& form);
    bool runSemiModal(QDialog& form, TRunFilter filter);

    bool isActive() const { return m_form != nullptr; }
    bool isSemiModal() const { return m_filter != nullptr; }
    // Whether a semi-modal run keeps the event from its receiver.
    bool swallows(QObject& receiver, QEvent& event) const;

private:
    bool belongsToRun(const QObject& object) const;

    QDialog* m_form = nullptr;
    TRunFilter m_filter;
};

} // namespace pictarelle
