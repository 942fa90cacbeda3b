// A floating window that holds several tool windows as tabs. It wears the caption and the menus of the one in front,
// and hands it the keys and the wheel.
#pragma once

#include "ui/app/docking/tab_pages.h"
#include "ui/controls/windows/tool_frame.h"

namespace pictarelle {

class TTabDockSite : public TToolFrame {
    Q_OBJECT

public:
    explicit TTabDockSite(QWidget& mainWindow);

    CTabPages& pages() const { return *m_pages; }
    int clientCount() const { return static_cast<int>(m_pages->clients().size()); }
    TToolWindow* client(int index) const;
    int indexOfClient(const TToolWindow* window) const;
    int visibleClientCount() const;

    TToolWindow* activeClient() const { return m_pages->activeClient(); }
    int activeIndex() const { return indexOfClient(activeClient()); }
    void activateClient(int index) { m_pages->activate(client(index)); }

    void dock(TToolWindow& window);
    // The window is left for the caller to float or to dock elsewhere.
    void undock(TToolWindow& window);
    // Floats every client, each a little further down and right.
    void floatAll();

    // Whether the user wants it shown. The Tab key may hide it all the same.
    bool isShown() const { return m_shown; }
    void setShown(bool shown);

    // Grows until the area below the tabs is that large.
    void growToClient(QSize size);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool hasMenus() const;
    void mergeClientMenu();
    void refreshCaption();
    void onClientShownChanged(TToolWindow& window);

    CTabPages* m_pages;
    bool m_shown = true;
};

// Null for a window that is not docked.
TTabDockSite* hostTabDockSite(const TToolWindow& window);

} // namespace pictarelle
