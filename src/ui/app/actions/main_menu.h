// The menus of the main window.
#pragma once

class QAction;
class QMenu;
class QMenuBar;

namespace pictarelle {

class CActionList;

// Where a list that changes is shown: just before the separator.
struct SMenuSlot {
    QMenu* menu = nullptr;
    QAction* separator = nullptr;
};

struct SMenuSlots {
    SMenuSlot recentFiles;
    SMenuSlot windows;
};

SMenuSlots buildMainMenu(QMenuBar& bar, const CActionList& actions);

} // namespace pictarelle
