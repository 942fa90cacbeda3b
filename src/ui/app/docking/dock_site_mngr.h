// The dock sites: making and dissolving them as windows are dragged, and keeping their layout in the settings.
#pragma once

#include "ui/app/docking/twin_status.h"

#include <QObject>
#include <QPointer>

#include <span>
#include <string>

namespace pictarelle {

class ISettingsStore;
class TTabDockSite;
class TToolFrame;

class CDockSiteMngr : public QObject {
    Q_OBJECT

public:
    // The status must already hold its windows. The main window owns the sites.
    CDockSiteMngr(QWidget& mainWindow, const CTwinStatus& status);

    const std::vector<TTabDockSite*>& sites() const { return m_sites; }

    // A site at the first window's place. Null when one of them is docked already, or there are fewer than two.
    TTabDockSite* makeDockGroup(std::span<TToolWindow* const> windows, int activeIndex);
    void dissolveAll();

    // Both answer the number of sites. Nothing is restored when the stored number is not the expected one.
    int saveAll(ISettingsStore& store, const std::string& key) const;
    int loadAll(const ISettingsStore& store, const std::string& key, int expectedCount);

private:
    TTabDockSite& addSite();
    void dissolve(TTabDockSite& site);
    bool loadSite(const ISettingsStore& store, const std::string& key);

    TToolFrame* dropTargetAt(const TToolWindow& dragged, QPoint point) const;
    void markDropTarget(TToolFrame* target);
    void tabDockOver(TToolWindow* dragged, QPoint point);
    void tabDockDrop(TToolWindow* dragged, QPoint point);

    QWidget& m_mainWindow;
    const CTwinStatus& m_status;
    std::vector<TTabDockSite*> m_sites;
    QPointer<QWidget> m_markedTarget;
};

} // namespace pictarelle
