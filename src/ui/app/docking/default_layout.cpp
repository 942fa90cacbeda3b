/*
 * Puts the tool windows back into their default groups and places. The old sites are dissolved and
 * the windows placed one by one, then CDefaultLayout docks them into groups and lines these up
 * along the edges of the main window. The navigator, colours and layers form the right column, the
 * palettes stand to the left of the layers and the pens in the lower left corner.
 */
#include "ui/app/docking/default_layout.h"

#include "ui/app/docking/dock_site_mngr.h"
#include "ui/app/docking/tab_dock_site.h"
#include "ui/controls/windows/tool_window.h"
#include "ui/platform/screen.h"

namespace pictarelle {
namespace {

constexpr int kGap = 2, kEdgeMargin = 3;
constexpr int kRightColumnWidth = 200;
constexpr QSize kNavigatorClient{kRightColumnWidth, 160}, kLayersClient{kRightColumnWidth, 285}, kPensClient{210, 299};
constexpr QSize kColorsGrowth{10, 8};
// Wide enough for sixteen columns of the built-in palette, whose colours line up only so, and not for a seventeenth.
constexpr QSize kPalettesOuter{186, 252};

class CDefaultLayout {
public:
    // A client area of 1000 by 700 at the origin leaves columns 3 to 996 and rows 3 to 697, as
    // QRect counts its right and bottom edges as inside.
    CDefaultLayout(const QRect& area, const CTwinStatus& status, CDockSiteMngr& sites)
        : m_area(area.adjusted(kEdgeMargin, kEdgeMargin, -kEdgeMargin, -kGap)), m_status(status), m_sites(sites) {}

    // The order of placing matters: below moves down as the navigator and the colours take their
    // room, and the layers then get what is left. A group that could not be made is null and is
    // skipped, and its neighbours close up.
    void arrange() {
        using enum eToolWindow;
        // Index -1 names no tab, so makeDockGroup leaves in front whichever tab docking put there.
        TToolFrame* navigator = group({Navigator, Options}, -1);
        TToolFrame* layers = group({Layers, Selection}, 0);
        TToolFrame* colors = group({Color, Rgb, Hsv}, 0);
        TToolFrame* palettes = group({Palette, Gradation, Tone}, 0);
        TToolFrame* pens = group({PenMethod, PenShape, Pen}, 0);

        QPoint below = m_area.topRight(), bottomRight = m_area.bottomRight();
        if (navigator) {
            enlarge(*navigator, kNavigatorClient);
            below = cornerBelow(place(*navigator, &QRect::moveTopRight, below));
        }
        if (colors) {
            enlarge(*colors, colors->clientRect().size() + kColorsGrowth);
            // Under a navigator, below is a left corner, so the left edges line up. Without one it
            // is still the top right corner of the area.
            below = cornerBelow(place(*colors, navigator ? &QRect::moveTopLeft : &QRect::moveTopRight, below));
        }
        if (layers) {
            // On a low screen the layers give way to the windows above them.
            layers->setClientSize(kLayersClient);
            // The 1 counts the bottom row itself: from row 400 to row 697 there are 298 rows.
            layers->resize(layers->width(), std::min(layers->height(), bottomRight.y() + 1 - below.y()));
            layers->growToFit();
            // Moves the corner for the palettes. If the layers begin at column 800 it becomes 797,
            // which leaves columns 798 and 799 free.
            bottomRight.rx() = place(*layers, &QRect::moveBottomRight, bottomRight).left() - 1 - kGap;
        }
        if (palettes) {
            palettes->resize(palettes->size().expandedTo(kPalettesOuter));
            place(*palettes, &QRect::moveBottomRight, bottomRight);
        }
        if (pens) {
            enlarge(*pens, kPensClient);
            place(*pens, &QRect::moveBottomLeft, m_area.bottomLeft());
        }
    }

private:
    // Windows that do not exist are left out. Fewer than two make no group, and the answer is then
    // null.
    TToolFrame* group(std::initializer_list<eToolWindow> ids, int activeIndex) {
        std::vector<TToolWindow*> windows;
        for (const eToolWindow id : ids)
            if (TToolWindow* window = m_status.find(id)) windows.push_back(window);
        return m_sites.makeDockGroup(windows, activeIndex);
    }

    // Docking has made the frame large enough for each of its tabs, and it stays so.
    static void enlarge(TToolFrame& frame, QSize clientSize) {
        // Width and height are compared separately: 220 by 150 and a wish for 200 by 160 give 220
        // by 160.
        frame.setClientSize(frame.clientRect().size().expandedTo(clientSize));
    }

    static QPoint cornerBelow(const QRect& frame) { return frame.bottomLeft() + QPoint(0, 1 + kGap); }

    // Moves the frame by the chosen corner without changing its size. The geometry is read again
    // after the clamping, so the next group is placed against where this one really stands.
    static QRect place(TToolFrame& frame, void (QRect::*moveCorner)(const QPoint&), QPoint corner) {
        QRect bounds = frame.geometry();
        (bounds.*moveCorner)(corner);
        frame.move(bounds.topLeft());
        clampWindowToScreen(frame);
        return frame.geometry();
    }

    QRect m_area;
    const CTwinStatus& m_status;
    CDockSiteMngr& m_sites;
};

} // namespace

void resetToolWindows(const QWidget& mainWindow, const CTwinStatus& status, CDockSiteMngr& sites) {
    // Must come first, since makeDockGroup refuses windows that are still docked.
    sites.dissolveAll();
    // Child mode is off for the whole set before the first window is placed, and on again before
    // the groups are made.
    for (TToolWindow* window : status.windows()) window->setChildMode(false);
    for (TToolWindow* window : status.windows()) {
        window->placeDefault();
        window->setShown(true);
    }
    for (TToolWindow* window : status.windows()) window->setChildMode(true);
    CDefaultLayout(clientRectOf(mainWindow), status, sites).arrange();
}

} // namespace pictarelle
