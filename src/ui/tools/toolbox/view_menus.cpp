/*
 * Builds the menus of zoom levels and angles, ticks the present choice and applies the chosen one
 * to the active drawing window. Each entry carries its value as data, so runMenu() serves both
 * menus and leaves the meaning of the number to the function it is given.
 */
#include "ui/tools/toolbox/view_menus.h"

#include "engine/document/paper.h"
#include "ui/canvas/draw_window.h"
#include "ui/controls/frame.h"

#include <QMenu>

namespace pictarelle {
namespace {

void addChoice(QMenu& menu, const QString& caption, int value, bool current) {
    QAction* action = menu.addAction(caption);
    action->setData(value);
    action->setCheckable(true);
    action->setChecked(current);
}

// The picture may have been closed while the menu was open.
template <class Apply> bool runMenu(IFrame& frame, QMenu& menu, QPoint topMiddle, Apply apply) {
    // exec() returns only when the menu has closed, with null if nothing was chosen. Half the
    // width is taken off to centre the menu on the point.
    const QAction* chosen = menu.exec(topMiddle - QPoint(menu.sizeHint().width() / 2, 0));
    if (!chosen || !frame.activeChild()) return false;
    apply(*frame.activeChild(), chosen->data().toInt());
    return true;
}

} // namespace

bool popupZoomMenu(IFrame& frame, QPoint point) {
    const TPaper* paper = frame.activePaper();
    if (!paper) return false;
    QMenu menu(&frame.mainWidget());
    for (int level = kMinZoomLevel; level <= kMaxZoomLevel; ++level)
        addChoice(menu, QString::asprintf("%d%%", truncToInt(zoomLevelScale(level) * 100.0)), level,
                  level == paper->view().zoomLevel());
    return runMenu(frame, menu, point, [](TDrawWindow& window, int level) { window.setZoomLevelCentred(level); });
}

bool popupAngleMenu(IFrame& frame, QPoint point) {
    const TPaper* paper = frame.activePaper();
    if (!paper) return false;
    QMenu menu(&frame.mainWidget());
    for (const int degrees : {0, 90, 180, 270})
        addChoice(menu, QString("%1°").arg(degrees), degrees,
                  paper->view().viewAngleDeg() == static_cast<float>(-degrees));
    // Raised by its own height, the menu ends at the point instead of starting there. The view
    // counts its angles downwards from 0, so the choice of 90 is handed over as -90.
    return runMenu(frame, menu, point - QPoint(0, menu.sizeHint().height()),
                   [](TDrawWindow& window, int degrees) { window.setRotation(static_cast<float>(-degrees)); });
}

} // namespace pictarelle
