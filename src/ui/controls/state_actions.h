// The actions of a window whose enabled and checked states are worked out from whatever they act on.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

class QAction;
class QMenu;

namespace pictarelle {

struct SStateAction {
    QString caption;
    QString hint;
    std::function<void()> execute;
    // Without the first it is always enabled; without the second it has no check mark.
    std::function<bool()> enabled = {};
    std::function<bool()> checked = {};
};

// The states are brought up to date whenever a menu filled here opens, and after any of the actions has run.
class CStateActions : public QObject {
    Q_OBJECT

public:
    // It runs only if it is enabled at that moment.
    QAction* add(SStateAction description);
    // A null entry is a separator.
    void fill(QMenu& menu, std::initializer_list<QAction*> entries);
    void update();

private:
    struct SEntry {
        QAction* action;
        std::function<bool()> enabled;
        std::function<bool()> checked;
    };

    std::vector<SEntry> m_entries;
};

} // namespace pictarelle
