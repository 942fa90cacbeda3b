/*
 * Brings a tool window into a floating frame or a dock site at a fixed place, and sizes it with
 * the mouse. dockAlone builds on floatAlone, and each step that moves or sizes a window ends by
 * waiting for the window manager, so that later geometry can be relied on.
 */
#include "ui/support/hosting.h"

#include "ui/app/docking/tab_dock_site.h"
#include "ui/support/input.h"

#include <QGuiApplication>
#include <QWindow>

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

constexpr QPoint kPlace{150, 100};

} // namespace

// It serves requests in their order, so all earlier ones have been answered when one more window is on the screen.
void awaitWindowManager() {
    if (QGuiApplication::platformName() != "xcb") return;
    QWindow marker;
    // The marker must not take the focus, or the window under test would lose its activation.
    marker.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    marker.setGeometry(0, 0, 1, 1);
    marker.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&marker));
}

void floatAlone(TToolWindow& window) {
    window.setChildMode(false);
    // A window that shares a dock site has to be taken out before its floating frame can be
    // placed.
    if (TTabDockSite* site = hostTabDockSite(window)) site->floatAll();
    window.floatingFrame().move(kPlace);
    window.setShown(true);
    showAndActivate(window);
    awaitWindowManager();
}

TToolFrame& dockAlone(TToolWindow& window) {
    floatAlone(window);
    auto& site = *new TTabDockSite(*window.floatingFrame().parentWidget());
    site.setGeometry({kPlace, QSize(1, 1)});
    site.dock(window);
    showAndActivate(site);
    awaitWindowManager();
    return site;
}

void dragCorner(TToolWindow& window, QPoint distance) {
    // An earlier move must have settled before the corner is read, or the press could miss it.
    awaitWindowManager();
    QWidget& frame = *window.window();
    drag(frame, frame.rect().bottomRight(), frame.rect().bottomRight() + distance);
    awaitWindowManager();
}

} // namespace pictarelle
