/*
 * A frame that holds several tool windows as tabs and takes on the caption and menus of the one in
 * front. While a window is docked its signals drive the site: a new caption, being shown or
 * hidden, or a wish for more room. The site grows to suit its tabs and is hidden when none of them
 * is shown.
 */
#include "ui/app/docking/tab_dock_site.h"

#include "ui/controls/windows/tool_window.h"

#include <QKeyEvent>

#include <algorithm>

namespace pictarelle {

// Null for a floating window, and also when its top window is not a site.
TTabDockSite* hostTabDockSite(const TToolWindow& window) {
    return window.isDocked() ? qobject_cast<TTabDockSite*>(window.window()) : nullptr;
}

TTabDockSite::TTabDockSite(QWidget& mainWindow) : TToolFrame(mainWindow), m_pages(new CTabPages) {
    constexpr QSize kFirstSize{175, 284};
    setSizeable(true);
    resize(kFirstSize);
    setClient(m_pages);
    connect(m_pages, &CTabPages::activated, this, &TTabDockSite::mergeClientMenu);
    // Closing hides the site and leaves its windows docked, so it can come back with the same
    // tabs.
    connect(this, &TToolFrame::closeRequested, this, [this] { setShown(false); });
    connect(this, &TToolFrame::captionDoubleClicked, this, [this] {
        if (activeClient()) emit activeClient()->captionDoubleClicked();
    });
}

// Callers may pass an index out of range, such as -1, and get null.
TToolWindow* TTabDockSite::client(int index) const {
    return index >= 0 && index < clientCount() ? m_pages->clients()[index] : nullptr;
}

int TTabDockSite::indexOfClient(const TToolWindow* window) const {
    const auto& clients = m_pages->clients();
    const auto found = std::ranges::find(clients, window);
    return found == clients.end() ? -1 : static_cast<int>(found - clients.begin());
}

int TTabDockSite::visibleClientCount() const {
    return static_cast<int>(std::ranges::count_if(m_pages->clients(), &TToolWindow::isShown));
}

void TTabDockSite::dock(TToolWindow& window) {
    // The connections are made before the window is added, so that requests it makes while being
    // added reach the site.
    connect(&window, &TToolWindow::captionChanged, this, &TTabDockSite::refreshCaption);
    connect(&window, &TToolWindow::shownChanged, this, [this, &window] { onClientShownChanged(window); });
    connect(&window, &TToolWindow::clientSizeWanted, this, &TTabDockSite::growToClient);
    // The menu bar takes its room before the window asks for its own.
    setMenus(window.menus(), hasMenus());
    m_pages->add(window);
}

void TTabDockSite::undock(TToolWindow& window) {
    // Cuts every connection from the window to this site, the lambda's included, since it was made
    // with the site as its context. Done before the removal, so that what the window emits from
    // here on no longer moves the site.
    window.disconnect(this);
    m_pages->remove(window);
    mergeClientMenu();
    if (visibleClientCount() == 0) setShown(false);
}

void TTabDockSite::floatAll() {
    constexpr QPoint kCascade{20, 20};
    // Runs from the last tab to the first, as undock takes the window out of the list being
    // walked. With the site at 100, 100 the tab at index 2 goes to 140, 140 and the first to the
    // site's own place.
    for (int index = clientCount() - 1; index >= 0; --index) {
        TToolWindow& window = *client(index);
        undock(window);
        window.floatingFrame().move(pos() + index * kCascade);
        window.floatAgain();
    }
}

void TTabDockSite::setShown(bool shown) {
    // The wish is kept even when the main window is hidden and the site cannot appear yet.
    m_shown = shown;
    if (shown && parentWidget()->isVisible())
        showOnTop();
    else
        hide();
}

void TTabDockSite::growToClient(QSize size) {
    // The tabs are laid out first, so that the header height added below is the current one.
    m_pages->arrange();
    // Grows and never shrinks: a client area of 200 by 300, a wish for 180 by 310 and a header of
    // 24 give 200 by 334.
    setClientSize(clientRect().size().expandedTo(size + QSize(0, m_pages->headerHeight())));
    growToFit();
}

// While one of the windows has menus, the row stays for those without, and the tabs stay where they are.
bool TTabDockSite::hasMenus() const {
    return std::ranges::any_of(m_pages->clients(),
                               [](const TToolWindow* client) { return !client->menus().isEmpty(); });
}

void TTabDockSite::mergeClientMenu() {
    // Without a window in front the menus are emptied.
    setMenus(activeClient() ? activeClient()->menus() : QList<QMenu*>(), hasMenus());
    refreshCaption();
}

void TTabDockSite::refreshCaption() {
    if (activeClient()) setWindowTitle(activeClient()->caption());
    m_pages->arrange();
    growToFit();
}

// A window that is shown comes to the front and brings the site with it. When one is hidden the
// site stays as long as another is visible.
void TTabDockSite::onClientShownChanged(TToolWindow& window) {
    m_pages->activate(window.isShown() ? &window : activeClient());
    if (window.isShown() || visibleClientCount() == 0) setShown(window.isShown());
}

void TTabDockSite::keyPressEvent(QKeyEvent* event) {
    // A key that came up from the client itself has had its turn.
    const bool cameFromClient = activeClient() && activeClient()->isAncestorOf(focusWidget());
    // The window in front gets the first chance at a key. What it does not handle, or has already
    // seen, goes on to the frame.
    if (!activeClient() || cameFromClient || !activeClient()->handleSiteKey(*event)) TToolFrame::keyPressEvent(event);
}

void TTabDockSite::wheelEvent(QWheelEvent* event) {
    QWidget* front = activeClient();
    // Passes on the wheel when the pointer is outside the window in front, over the tabs for
    // instance. Inside it, the event has come up from that window and would reach it twice. The
    // cast is needed because event() is protected in QWidget but public in QObject.
    if (front && !front->rect().contains(front->mapFromGlobal(event->globalPosition().toPoint())))
        static_cast<QObject*>(front)->event(event);
}

} // namespace pictarelle
