/*
 * Makes the tool windows from the list of makers, restores their states, and then builds the dock
 * sites over them. m_sites exists only from create to deleteWindows, and reset, store and
 * dockSites all dereference it, so they may be called only between those two.
 */
#include "ui/app/tool_windows.h"

#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "ui/app/docking/default_layout.h"
#include "ui/app/docking/dock_site_mngr.h"
#include "ui/app/tool_window_list.h"
#include "ui/controls/frame.h"
#include "ui/controls/windows/tool_frame.h"
#include "ui/controls/windows/tool_window.h"

namespace pictarelle {

CToolWindows::CToolWindows(IFrame& frame) : m_frame(frame) {}

CToolWindows::~CToolWindows() = default;

void CToolWindows::create() {
    for (const TMakeToolWindow make : toolWindowMakers()) m_status.add(*make(m_frame));
    for (TToolWindow* window : m_status.windows()) window->restoreWindowState();
    m_sites = std::make_unique<CDockSiteMngr>(m_frame.mainWidget(), m_status);
    CWorkspace& workspace = m_frame.workspace();
    // The count and the key match what store writes, so both sides must change together.
    m_sites->loadAll(workspace.store(), CAppProfile::dockingKey(), workspace.profile().dockSiteCount);
}

void CToolWindows::deleteWindows() {
    // The sites were built on m_status, so they go before it is emptied.
    m_sites.reset();
    m_status = {};
    // Direct children only: a frame nested in another would die with its parent and then be
    // deleted a second time.
    qDeleteAll(m_frame.mainWidget().findChildren<TToolFrame*>(Qt::FindDirectChildrenOnly));
}

void CToolWindows::setShown(bool shown) {
    m_shown = shown;
    if (shown)
        m_status.showAgain();
    else
        m_status.hideAll();
}

void CToolWindows::reset() {
    m_shown = true;
    resetToolWindows(m_frame.mainWidget(), m_status, *m_sites);
}

bool CToolWindows::querySave() const {
    using enum eToolWindow;
    // The first refusal ends the questions, and a window that is not found counts as agreeing.
    for (const eToolWindow id : {Palette, Gradation, Tone, PenShapeSet, PenMethodSet})
        if (TToolWindow* window = m_status.find(id); window && !window->querySave()) return false;
    return true;
}

void CToolWindows::store() const {
    CWorkspace& workspace = m_frame.workspace();
    workspace.profile().dockSiteCount = m_sites->saveAll(workspace.store(), CAppProfile::dockingKey());
    for (TToolWindow* window : m_status.windows()) window->storeWindowState();
}

} // namespace pictarelle
