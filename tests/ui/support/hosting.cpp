#include "ui/support/hosting.h"

#include "ui/app/docking/tab_dock_site.h"
#include "ui/support/input.h"

namespace pictarelle {
namespace {

constexpr QPoint kPlace{150, 100};

} // namespace

void floatAlone(TToolWindow& window) {
    window.setChildMode(false);
    if (TTabDockSite* site = hostTabDockSite(window)) site->floatAll();
    window.floatingFrame().move(kPlace);
    window.setShown(true);
    showAndActivate(window);
}

TToolFrame& dockAlone(TToolWindow& window) {
    floatAlone(window);
    auto& site = *new TTabDockSite(*window.floatingFrame().parentWidget());
    site.setGeometry({kPlace, QSize(1, 1)});
    site.dock(window);
    showAndActivate(site);
    return site;
}

void dragCorner(TToolWindow& window, QPoint distance) {
    QWidget& frame = *window.window();
    drag(frame, frame.rect().bottomRight(), frame.rect().bottomRight() + distance);
}

} // namespace pictarelle
