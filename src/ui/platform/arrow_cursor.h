// For boxes and dialogs that open in the middle of long work.
#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace pictarelle {

// Shows the arrow in place of the busy cursor, if that is up, for as long as it lives.
class CArrowCursor {
public:
    CArrowCursor() {
        if (m_replaces) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~CArrowCursor() {
        if (m_replaces) QGuiApplication::restoreOverrideCursor();
    }
    CArrowCursor(const CArrowCursor&) = delete;
    CArrowCursor& operator=(const CArrowCursor&) = delete;

private:
    const bool m_replaces = QGuiApplication::overrideCursor() != nullptr;
};

} // namespace pictarelle
