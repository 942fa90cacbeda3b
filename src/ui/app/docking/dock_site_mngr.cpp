/*
 * Makes, fills and dissolves the dock sites as tool windows are dragged, and stores and restores
 * them. Drags of floating frames and of tabs arrive as signals and end in the same two handlers,
 * one that marks the frame under the pointer and one that carries out the drop. A site holds at
 * least two windows; when a drop leaves fewer, it is dissolved and the last window floats again.
 * m_sites lists the living sites, while the main window owns them.
 */
#include "ui/app/docking/dock_site_mngr.h"

#include "engine/io/settings_store.h"
#include "ui/app/docking/tab_dock_site.h"
#include "ui/controls/windows/tool_window.h"
#include "ui/platform/screen.h"

#include <QScreen>

#include <algorithm>

namespace pictarelle {
namespace {

// Site 2 under the key "layout" is stored at "layout\dockSite2".
std::string siteKey(const std::string& key, int number) {
    return key + "\\dockSite" + std::to_string(number);
}

std::string clientName(int number) {
    return "clientID" + std::to_string(number);
}

void saveSite(const TTabDockSite& site, ISettingsStore& store, const std::string& key) {
    store.writeInt(key, "siteX", site.x());
    store.writeInt(key, "siteY", site.y());
    store.writeInt(key, "siteW", site.width());
    store.writeInt(key, "siteH", site.height());
    store.writeInt(key, "siteActive", site.activeIndex());
    store.writeBool(key, "siteVis", site.isShown());
    // The windows are written in tab order, which loadSite restores by docking them in the same
    // order. Entries left from a longer list do no harm, as clientCount bounds the reading.
    for (int index = 0; index < site.clientCount(); ++index)
        store.writeInt(key, clientName(index), static_cast<int>(site.client(index)->id()));
    store.writeInt(key, "clientCount", site.clientCount());
}

// A size too large for the screen on which the site opens is cut to it.
QRect loadBounds(const TTabDockSite& site, const ISettingsStore& store, const std::string& key) {
    // The corner is held within the whole desktop, over all its screens, and must be known before
    // the size, whose limit is the free area at that corner.
    const QRect desktop = site.screen()->virtualGeometry();
    const auto read = [&](const char* name, int otherwise, int low, int high) {
        return std::clamp(store.readInt(key, name).value_or(otherwise), low, high);
    };
    const QPoint corner(read("siteX", site.x(), desktop.left(), desktop.right()),
                        read("siteY", site.y(), desktop.top(), desktop.bottom()));
    const QSize room = availableAreaAt(corner).size();
    // With 1920 columns of room a stored width of 3000 becomes 1920 and one of 0 becomes 1. A
    // missing value falls back on the site's present size.
    return {corner,
            QSize(read("siteW", site.width(), 1, room.width()), read("siteH", site.height(), 1, room.height()))};
}

// The point is in screen coordinates and is mapped into the frame. Hidden frames never count.
bool holdsPoint(const TToolFrame& frame, QPoint point) {
    return frame.isVisible() && frame.clientRect().contains(frame.mapFromGlobal(point));
}

} // namespace

CDockSiteMngr::CDockSiteMngr(QWidget& mainWindow, const CTwinStatus& status)
    : m_mainWindow(mainWindow), m_status(status) {
    // Windows that are not dockable get no connections here, so dragging their frames neither
    // marks a target nor docks them.
    for (TToolWindow* window : status.windows()) {
        if (!isDockable(window->id())) continue;
        const TToolFrame* frame = &window->floatingFrame();
        connect(frame, &TToolFrame::draggedTo, this, [this, window](QPoint point) { tabDockOver(window, point); });
        connect(frame, &TToolFrame::droppedAt, this, [this, window](QPoint point) { tabDockDrop(window, point); });
        connect(frame, &TToolFrame::dragCancelled, this, [this] { markDropTarget(nullptr); });
    }
}

// The new site is empty and in the list at once; the caller docks windows, sets its bounds and
// shows it. Its tab signals are joined to the handlers that also serve the floating frames.
TTabDockSite& CDockSiteMngr::addSite() {
    TTabDockSite& site = *m_sites.emplace_back(new TTabDockSite(m_mainWindow));
    connect(&site.pages(), &CTabPages::tabDraggedTo, this, &CDockSiteMngr::tabDockOver);
    connect(&site.pages(), &CTabPages::tabDroppedAt, this, &CDockSiteMngr::tabDockDrop);
    connect(&site.pages(), &CTabPages::tabDragCancelled, this, [this] { markDropTarget(nullptr); });
    return site;
}

// The windows are floated before the site goes, so that none is destroyed with it. The site leaves
// the list immediately, although the object itself lives until control returns to the event loop.
void CDockSiteMngr::dissolve(TTabDockSite& site) {
    site.floatAll();
    std::erase(m_sites, &site);
    // It may be in the middle of the drop that emptied it.
    site.deleteLater();
}

// Each pass removes the last site from the list, which is what ends the loop.
void CDockSiteMngr::dissolveAll() {
    while (!m_sites.empty()) dissolve(*m_sites.back());
}

TTabDockSite* CDockSiteMngr::makeDockGroup(std::span<TToolWindow* const> windows, int activeIndex) {
    if (windows.size() < 2 || std::ranges::any_of(windows, &TToolWindow::isDocked)) return nullptr;
    TTabDockSite& site = addSite();
    // The first window's frame is read before docking takes the window out of it.
    site.setGeometry(windows.front()->floatingFrame().geometry());
    for (TToolWindow* window : windows) site.dock(*window);
    // client() answers null for an index out of range, so -1 leaves the front tab as it is.
    if (site.client(activeIndex)) site.activateClient(activeIndex);
    clampWindowToScreen(site);
    site.setShown(true);
    return &site;
}

// Sites are searched before floating windows. The site that holds the dragged window is left out,
// and so is the dragged window itself, so neither can be its own target.
TToolFrame* CDockSiteMngr::dropTargetAt(const TToolWindow& dragged, QPoint point) const {
    for (TTabDockSite* site : m_sites)
        if (site != dragged.window() && holdsPoint(*site, point)) return site;
    for (const TToolWindow* window : m_status.windows())
        if (window != &dragged && isDockable(window->id()) && holdsPoint(window->floatingFrame(), point))
            return &window->floatingFrame();
    return nullptr;
}

void CDockSiteMngr::markDropTarget(TToolFrame* target) {
    // Called for every movement of a drag, so nothing is redrawn while the target stays the same.
    if (m_markedTarget == target) return;
    // m_markedTarget is a QPointer and turns null if the marked frame is destroyed in the
    // meantime; the cast then gives null and there is nothing to unmark.
    if (auto* marked = qobject_cast<TToolFrame*>(m_markedTarget)) marked->setDropTarget(false);
    m_markedTarget = target;
    if (target) target->setDropTarget(true);
}

void CDockSiteMngr::tabDockOver(TToolWindow* dragged, QPoint point) {
    markDropTarget(dropTargetAt(*dragged, point));
}

// Ends a drag. The window leaves its old site, if it had one, and then joins a site, forms a new
// group with a floating window, or stays where it was dropped.
void CDockSiteMngr::tabDockDrop(TToolWindow* dragged, QPoint point) {
    markDropTarget(nullptr);
    TTabDockSite* source = hostTabDockSite(*dragged);
    // A drop within its own site changes nothing.
    if (source && source->geometry().contains(point)) return;
    // Looked up before undocking, while the dragged window still belongs to its site and that site
    // is therefore not taken for a target.
    TToolFrame* target = dropTargetAt(*dragged, point);

    if (source) {
        TToolFrame& frame = dragged->floatingFrame();
        source->undock(*dragged);
        // Brings the middle of the caption under the pointer: a drop at 500, 300 with the caption
        // centre at 80, 10 puts the frame at 420, 290.
        frame.move(point - frame.captionRect().center());
        dragged->floatAgain();
        // The site dissolved here cannot be the target, which dropTargetAt has kept apart from it.
        if (source->clientCount() < 2) dissolve(*source);
    }
    // Sites are frames too, so this case is tested first. A plain frame holds one window, which
    // becomes the first tab of the new group, with the dragged one second and in front.
    if (auto* site = qobject_cast<TTabDockSite*>(target))
        site->dock(*dragged);
    else if (target)
        makeDockGroup(std::array{target->findChild<TToolWindow*>(), dragged}, 1);
    else
        clampWindowToScreen(dragged->floatingFrame());
}

int CDockSiteMngr::saveAll(ISettingsStore& store, const std::string& key) const {
    int saved = 0;
    // The count serves as the number in the key, so sites are numbered from 0 without gaps.
    for (const TTabDockSite* site : m_sites) saveSite(*site, store, siteKey(key, saved++));
    store.writeInt(key, "siteCount", saved);
    return saved;
}

// Restores one site and answers whether it did. The stored list is checked in full before a site
// is made, so a refused entry leaves nothing behind.
bool CDockSiteMngr::loadSite(const ISettingsStore& store, const std::string& key) {
    std::vector<TToolWindow*> clients;
    // Bounds the loop whatever number is stored; a negative one means no passes.
    const int count = std::min(store.readInt(key, "clientCount").value_or(0), kToolWindowCount);
    for (int number = 0; number < count; ++number) {
        TToolWindow* window = m_status.toolWindowByIndex(store.readInt(key, clientName(number)).value_or(-1));
        // Skips unknown windows, those docked by an earlier site and repeats. Stored ids 2, 2, 5
        // give two windows if both can dock; 2, 2 gives one, and the site is refused.
        if (window && isDockable(window->id()) && !window->isDocked() && std::ranges::count(clients, window) == 0)
            clients.push_back(window);
    }
    if (clients.size() < 2) return false;

    TTabDockSite& site = addSite();
    // Read before docking, so missing values fall back on the place and size of a new site.
    const QRect bounds = loadBounds(site, store, key);
    for (TToolWindow* window : clients) site.dock(*window);
    site.activateClient(store.readInt(key, "siteActive").value_or(-1));
    // The stored bounds are set after docking, which may itself enlarge the site. Growing and
    // clamping then correct bounds that no longer fit.
    site.setGeometry(bounds);
    site.growToFit();
    clampWindowToScreen(site);
    // A site whose windows are all hidden stays hidden, whatever was stored.
    site.setShown(store.readBool(key, "siteVis").value_or(true) && site.visibleClientCount() > 0);
    return true;
}

// An entry that cannot be restored is passed over and the next one tried, so the answer can be
// smaller than expectedCount.
int CDockSiteMngr::loadAll(const ISettingsStore& store, const std::string& key, int expectedCount) {
    if (store.readInt(key, "siteCount").value_or(0) != expectedCount) return 0;
    int restored = 0;
    for (int number = 0; number < std::min(expectedCount, kToolWindowCount); ++number)
        restored += loadSite(store, siteKey(key, number)) ? 1 : 0;
    return restored;
}

} // namespace pictarelle
