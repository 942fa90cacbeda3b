// The tool windows by number, and showing and hiding them together with the dock sites that hold them.
#pragma once

#include "engine/workspace/window_place.h"

#include <array>
#include <vector>

class QWidget;

namespace pictarelle {

class TToolWindow;

class CTwinStatus {
public:
    void add(TToolWindow& window);

    // Null for a number that is no window's.
    TToolWindow* toolWindowByIndex(int index) const;
    TToolWindow* find(eToolWindow id) const { return toolWindowByIndex(static_cast<int>(id)); }
    // In the order of their numbers.
    std::vector<TToolWindow*> windows() const;
    // The innermost tool window that is, or holds, the widget.
    static TToolWindow* findToolWindowOf(QWidget* widget);

    // Hides every frame and site, and later brings back exactly those that the user wants shown.
    void hideAll() const;
    void showAgain() const;

private:
    std::array<TToolWindow*, kToolWindowCount> m_windows{};
};

bool isDockable(eToolWindow id);

// Whether the window is on the screen, if only as a tab.
bool isToolWindowVisible(const TToolWindow& window);
// Answers the new state. A hidden dock site comes back with the window, and goes with its last tab.
bool toggleToolWindow(TToolWindow& window);

} // namespace pictarelle
