// The tool windows as a whole, from their making to the storing of their places.
#pragma once

#include "ui/app/docking/twin_status.h"

#include <memory>

namespace pictarelle {

class CDockSiteMngr;
class IFrame;

class CToolWindows {
public:
    explicit CToolWindows(IFrame& frame);
    ~CToolWindows();

    // Makes them in their stored places and dock sites, still hidden.
    void create();
    void deleteWindows();

    const CTwinStatus& status() const { return m_status; }
    CDockSiteMngr& dockSites() const { return *m_sites; }

    // All at once, as the Tab key does. What the user has chosen to show is not changed by it.
    bool areShown() const { return m_shown; }
    void setShown(bool shown);
    // Shows every one in its default place.
    void reset();

    // Asks the set windows about unsaved sets. False when the program must go on.
    bool querySave() const;
    void store() const;

private:
    IFrame& m_frame;
    CTwinStatus m_status;
    std::unique_ptr<CDockSiteMngr> m_sites;
    bool m_shown = false;
};

} // namespace pictarelle
