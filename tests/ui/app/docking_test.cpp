/*
 * Drags, clicks and toggles tool windows and checks how they gather in tabbed dock sites, leave
 * them again, and are hidden, stored and restored. SRun puts together the parts of one program
 * run: a main window, four tool windows, the status object that hides and shows them together, and
 * the manager of the sites. Input is aimed at real window positions, so a drag has to wait until
 * earlier moves have settled. Window places live in the fixture and sites in the settings files,
 * which lets a second run take up what the first one left. The last test uses the full program
 * instead.
 */
#include "ui/app/docking/dock_site_mngr.h"
#include "ui/app/docking/tab_dock_site.h"
#include "ui/controls/look/theme.h"
#include "ui/controls/windows/tool_window.h"
#include "ui/platform/settings_files.h"
#include "ui/support/hosting.h"
#include "ui/support/input.h"
#include "ui/support/test_program.h"

#include <QMenuBar>
#include <QPointer>
#include <QScreen>

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

const std::string kKey = std::string(kSettingsRoot) + "\\docking";

class TSmallWindow : public TToolWindow {
public:
    TSmallWindow(eToolWindow id, QWidget& mainWindow, SWindowPlace& place, const QString& name)
        : TToolWindow(id, mainWindow, place) {
        setCaption(name + " window", name);
        if (name != "selection") addMenu(name + " menu");
        setClientSize({140, 80});
    }

    // The column follows from the id's remainder by 4: x is 40, 210, 380 or 550. The step of 170
    // leaves a gap beside a client width of 140; ids with the same remainder would land on one
    // another.
    void placeDefault() override { moveFrame({40 + 170 * (static_cast<int>(id()) % 4), 100}); }
};

// One run of a program that has three dockable windows and one that is not. The selection window has no menu.
struct SRun {
    // Members are built in the order of their declaration: main before the windows that receive
    // it, and sites filled last, once status knows the windows. Destruction runs backwards, so
    // sites goes first. The places belong to the caller and must outlive the run.
    explicit SRun(std::array<SWindowPlace, 4>& places)
        : tools(*new TSmallWindow(eToolWindow::Tools, main, places[0], "tools")),
          pen(*new TSmallWindow(eToolWindow::Pen, main, places[1], "pen")),
          layers(*new TSmallWindow(eToolWindow::Layers, main, places[2], "layers")),
          selection(*new TSmallWindow(eToolWindow::Selection, main, places[3], "selection")) {
        // This order is also that of the flags in visible(): tools, pen, layers, selection.
        for (TToolWindow* window : {&tools, &pen, &layers, &selection}) {
            window->restoreWindowState();
            status.add(*window);
        }
        sites.emplace(main, status);
        main.setGeometry(20, 40, 760, 500);
    }

    void show() {
        showAndActivate(main);
        status.showAgain();
        settle();
    }

    // Until then a window that was just shown, moved or sized may still be reported at an earlier place or size, and a
    // drag aimed at it misses.
    void settle() const {
        // A hidden window is never exposed, so it is passed over; waiting for it would use up the
        // timeout and fail.
        for (const TToolWindow* window : status.windows())
            EXPECT_TRUE(!window->window()->isVisible() || QTest::qWaitForWindowExposed(window->window()));
        awaitWindowManager();
    }

    // Grabs the floating window at (20, 10) in its frame and lets go 20 pixels below the centre of
    // whatever top-level window holds the target, be it a frame or a dock site. That point is
    // found in screen coordinates and mapped back, because drag() takes both points in the dragged
    // frame's own coordinates.
    void dropOn(TToolWindow& dragged, const TToolWindow& target) const {
        TToolFrame& frame = dragged.floatingFrame();
        const QPoint point = target.window()->geometry().center() + QPoint(0, 20);
        drag(frame, {20, 10}, frame.mapFromGlobal(point));
        settle();
    }

    std::vector<bool> visible() const {
        std::vector<bool> flags;
        for (const TToolWindow* window : status.windows()) flags.push_back(isToolWindowVisible(*window));
        return flags;
    }

    QWidget main;
    TToolWindow &tools, &pen, &layers, &selection;
    CTwinStatus status;
    std::optional<CDockSiteMngr> sites;
};

class Docking : public testing::Test {
protected:
    // Handed to SRun by reference, so a second run in the same test starts from the places that
    // the first one stored.
    std::array<SWindowPlace, 4> m_places;
};

// Needs a site whose active page has a menu: value(0) of an empty list is a null pointer. For the
// page without menus the test looks at actions() instead.
QString menuOf(const TTabDockSite& site) {
    return site.menuBar().actions().value(0)->text();
}

// As the user sees it: the border takes the colour of what is selected.
bool showsDropMark(QWidget& frame) {
    return frame.grab().toImage().pixelColor(1, frame.height() / 2) == theme::kAccent;
}

TEST_F(Docking, ADropMakesTabsWhoseMenuFollowsAndPullingOneOutFloatsBoth) {
    SRun run(m_places);
    run.show();
    // The selection window accepts no drop, so no site comes about. The reverse works: the next
    // test drops it on the layers window.
    run.dropOn(run.tools, run.selection);
    EXPECT_TRUE(run.sites->sites().empty());

    run.dropOn(run.pen, run.layers);
    ASSERT_EQ(run.sites->sites().size(), 1U);
    TTabDockSite& site = *run.sites->sites()[0];
    CTabPages& pages = site.pages();
    EXPECT_EQ(site.clientCount(), 2);
    // The dropped window becomes the active page, so the menu is pen's and not that of layers,
    // which was there first.
    EXPECT_EQ(menuOf(site), "pen menu");
    EXPECT_EQ(run.pen.size(), QSize(140, 80));
    saveShot(site, "dock_site");

    click(pages, pages.tabRect(run.layers).center());
    EXPECT_EQ(menuOf(site), "layers menu");
    EXPECT_EQ(site.windowTitle(), "layers window");
    EXPECT_FALSE(run.pen.isVisible());

    // Both drags start on pen's tab while layers is the active page. Ending at y 60 does not pull
    // the tab out; ending at y 250 does, and the site, left with one window, dissolves so that
    // layers floats again too.
    drag(pages, pages.tabRect(run.pen).center(), {30, 60});
    EXPECT_EQ(site.clientCount(), 2);
    drag(pages, pages.tabRect(run.pen).center(), {30, 250});
    EXPECT_TRUE(run.sites->sites().empty());
    for (const TToolWindow* window : {&run.pen, &run.layers})
        EXPECT_TRUE(window->floatingFrame().isVisible() && window->isVisible());
}

TEST_F(Docking, APageWithoutMenusKeepsTheTabsWhereTheyAre) {
    SRun run(m_places);
    run.show();
    run.dropOn(run.selection, run.layers);
    ASSERT_EQ(run.sites->sites().size(), 1U);
    TTabDockSite& site = *run.sites->sites()[0];
    CTabPages& pages = site.pages();
    // The corner of the tab control within the site. If the empty menu bar gave up its height, the
    // tabs would move up and slip away from under the pointer.
    const QPoint tabs = pages.mapTo(&site, QPoint());

    click(pages, pages.tabRect(run.selection).center());
    EXPECT_EQ(site.windowTitle(), "selection window");
    EXPECT_TRUE(site.menuBar().actions().isEmpty());
    EXPECT_EQ(pages.mapTo(&site, QPoint()), tabs);
    click(pages, pages.tabRect(run.layers).center());
    EXPECT_EQ(menuOf(site), "layers menu");
    EXPECT_EQ(pages.mapTo(&site, QPoint()), tabs);
}

TEST_F(Docking, HidingAllBringsBackExactlyThoseThatWereShown) {
    SRun run(m_places);
    run.show();
    run.dropOn(run.pen, run.layers);
    TTabDockSite& site = *run.sites->sites().at(0);
    click(run.selection.floatingFrame(), run.selection.floatingFrame().closeBoxRect().center());
    // toggleToolWindow returns the new state, here hidden. pen was the active page after the drop,
    // so layers has to take its place.
    EXPECT_FALSE(toggleToolWindow(run.pen));
    EXPECT_EQ(site.activeClient(), &run.layers);

    run.status.hideAll();
    EXPECT_EQ(run.visible(), std::vector(4, false));
    run.status.showAgain();
    // tools and layers come back; selection and pen were hidden one by one before hideAll and stay
    // so.
    EXPECT_EQ(run.visible(), (std::vector{true, false, true, false}));

    // With pen already hidden, this takes away the last page shown, and the site's frame must not
    // stay behind empty.
    toggleToolWindow(run.layers);
    EXPECT_FALSE(site.isVisible());
    EXPECT_TRUE(toggleToolWindow(run.pen));
    run.settle();
    // Closing the site hides the windows in it for good, not as part of hideAll, so showAgain
    // leaves pen hidden.
    click(site, site.closeBoxRect().center());
    run.status.hideAll();
    run.status.showAgain();
    EXPECT_EQ(run.visible(), (std::vector{true, false, false, false}));
}

TEST_F(Docking, TheLayoutSurvivesARestart) {
    QRect siteBounds;
    QPoint toolsCorner;
    {
        SRun run(m_places);
        run.show();
        run.dropOn(run.pen, run.layers);
        run.dropOn(run.selection, run.layers);
        TTabDockSite& site = *run.sites->sites().at(0);
        const QSize before = site.size();
        // Pulling the corner by (60, 50) resizes the site. The drag of tools below, from (20, 10)
        // to (30, 210), moves its frame by (10, 200), so a second run that merely fell back on the
        // default place would not match.
        drag(site, site.rect().bottomRight(), site.rect().bottomRight() + QPoint(60, 50));
        run.settle();
        EXPECT_EQ(site.size(), before + QSize(60, 50));
        drag(run.tools.floatingFrame(), {20, 10}, {30, 210});
        run.settle();
        // Index 1 is pen, since layers, the window it was dropped on, comes first.
        site.activateClient(1);
        run.selection.setShown(false);
        siteBounds = site.geometry();
        toolsCorner = run.tools.floatingFrame().pos();

        CSettingsFiles store;
        for (TToolWindow* window : run.status.windows()) window->storeWindowState();
        EXPECT_EQ(run.sites->saveAll(store, kKey), 1);
    }
    SRun run(m_places);
    // One site was saved, so asking for 2 restores nothing, and that attempt must not spoil the
    // proper one after it.
    EXPECT_EQ(run.sites->loadAll(CSettingsFiles(), kKey, 2), 0);
    ASSERT_EQ(run.sites->loadAll(CSettingsFiles(), kKey, 1), 1);
    run.show();
    const TTabDockSite& site = *run.sites->sites()[0];
    EXPECT_EQ(site.geometry(), siteBounds);
    EXPECT_EQ(site.clientCount(), 3);
    EXPECT_EQ(site.activeClient(), &run.pen);
    EXPECT_EQ(run.tools.floatingFrame().pos(), toolsCorner);
    // layers counts as visible although its tab lies behind pen's, which is the active one.
    EXPECT_EQ(run.visible(), (std::vector{true, true, true, false}));
}

TEST_F(Docking, ADamagedLayoutIsSkipped) {
    constexpr int kHuge = 2000000000;
    CSettingsFiles store;
    store.writeInt(kKey, "siteCount", kHuge);
    // The lists repeat 3 and 1 within a site, name 2 in two sites and include -1, while
    // clientCount promises far more ids than are stored. Of the three sites one is made, and it
    // holds pen and layers, as tools and selection end up undocked.
    const std::vector<std::vector<int>> stored{{0, 3, 3, 16, -1, 14}, {1, 2, 1}, {2, 3}};
    for (size_t site = 0; site < stored.size(); ++site) {
        const std::string key = kKey + "\\dockSite" + std::to_string(site);
        for (const char* name : {"clientCount", "siteX", "siteW", "siteH", "siteActive"})
            store.writeInt(key, name, kHuge);
        for (size_t tab = 0; tab < stored[site].size(); ++tab)
            store.writeInt(key, "clientID" + std::to_string(tab), stored[site][tab]);
    }
    SRun run(m_places);
    // The count passed equals the stored siteCount, huge as it is; the restart test shows that a
    // count differing from the saved one loads nothing.
    ASSERT_EQ(run.sites->loadAll(store, kKey, kHuge), 1);
    const TTabDockSite& site = *run.sites->sites()[0];
    EXPECT_EQ(site.clientCount(), 2);
    EXPECT_TRUE(site.screen()->availableGeometry().contains(site.frameGeometry()));
    EXPECT_FALSE(run.tools.isDocked() || run.selection.isDocked());
}

// The program takes every window out of its site when it puts them all back in their first places. Nothing deletes a
// docked window but its site, yet a site that outlives one does not pull or drop what is left of it.
TEST_F(Docking, AWindowTakenOutOrDeletedWhileItsTabIsPulledIsLetGo) {
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "taken out");
        // Declared before run, so that it outlives the window that refers to it.
        SWindowPlace place;
        SRun run(m_places);
        auto* colors = new TSmallWindow(eToolWindow::Color, run.main, place, "colours");
        colors->restoreWindowState();
        run.show();
        run.sites->makeDockGroup(std::array<TToolWindow*, 2>{&run.layers, colors}, 1);
        run.settle();
        // Taking the windows out dissolves the site, which may be gone before the button is let go.
        const QPointer<CTabPages> pages = &hostTabDockSite(*colors)->pages();
        TToolFrame& target = run.pen.floatingFrame();
        const QPoint tab = pages->tabRect(*colors).center();
        const QPoint over = pages->mapFromGlobal(target.geometry().center() + QPoint(0, 20));

        // A press and two moves without a release leave the pull in progress, and the mark on
        // pen's frame proves that letting go now would drop there.
        press(*pages, tab);
        moveTo(*pages, (tab + over) / 2);
        moveTo(*pages, over);
        EXPECT_TRUE(showsDropMark(target));
        if (deleted)
            delete colors;
        else
            run.sites->dissolveAll();
        EXPECT_FALSE(showsDropMark(target));
        // Null if the site has gone and taken its pages along. If they remain, further movement
        // and the release must neither bring the mark back nor dock anything on pen.
        if (pages) {
            moveTo(*pages, over + QPoint(10, 10));
            release(*pages, over + QPoint(10, 10));
        }
        EXPECT_FALSE(showsDropMark(target));
        EXPECT_FALSE(run.pen.isDocked());
    }
}

// Ctrl+2 shows and hides the control window, which shares a dock site with the navigator (Ctrl+3). A window that goes
// out of sight while it is being pulled away is let go: nothing else is pulled or dropped in its place, the mark on
// the window below goes, and the window comes back where it was.
TEST_F(Docking, AWindowHiddenWhileItIsPulledAwayIsLetGo) {
    const struct {
        const char* name;
        bool navigatorShown, floating;
    } cases[]{{"its tab, the only one shown", false, false},
              {"its tab, beside another", true, false},
              {"its own frame, by the caption", true, true}};
    for (const auto& [name, navigatorShown, floating] : cases) {
        SCOPED_TRACE(name);
        CTestProgram program;
        TMainForm& main = program.main();
        TToolWindow& options = program.showToolWindow(eToolWindow::Options);
        TToolWindow& navigator = *main.toolWindow(eToolWindow::Navigator);
        if (floating) floatAlone(options);
        // Ctrl+3 toggles, so it is pressed just when the navigator is not yet in the wanted state.
        if (navigator.isShown() != navigatorShown) QTest::keyClick(&main, Qt::Key_3, Qt::ControlModifier);
        ASSERT_EQ(navigator.isShown(), navigatorShown);
        awaitWindowManager();

        // Null in the floating case, which decides the grip: the tabs of the site, or the window's
        // own frame held by its caption.
        TTabDockSite* const site = hostTabDockSite(options);
        QWidget& grip = site ? static_cast<QWidget&>(site->pages()) : options.floatingFrame();
        const QPoint from =
            site ? site->pages().tabRect(options).center() : options.floatingFrame().captionRect().center();
        TToolFrame& target = *hostTabDockSite(*main.toolWindow(eToolWindow::Layers));
        // Kept in screen coordinates and converted by pointerAt at the moment of each move; a
        // local point worked out beforehand would shift along with a floating frame.
        const QPoint start = grip.mapToGlobal(from), over = target.mapToGlobal(target.clientRect().center());
        // The frame moves with the pointer.
        const auto pointerAt = [&](QPoint point) { return grip.mapFromGlobal(point); };

        press(grip, from);
        moveTo(grip, pointerAt((start + over) / 2));
        moveTo(grip, pointerAt(over));
        EXPECT_TRUE(showsDropMark(target));
        // The key goes to the main window while the button is still held on the grip, so the
        // window is hidden in the middle of the pull.
        QTest::keyClick(&main, Qt::Key_2, Qt::ControlModifier);
        EXPECT_FALSE(options.isShown());
        EXPECT_FALSE(showsDropMark(target));
        moveTo(grip, pointerAt(over + QPoint(10, 10)));
        EXPECT_FALSE(showsDropMark(target));
        release(grip, pointerAt(over + QPoint(10, 10)));

        // Membership is unchanged: both windows have the same site as before, or none in the
        // floating case.
        EXPECT_EQ(hostTabDockSite(options), site);
        EXPECT_EQ(hostTabDockSite(navigator), site);
        EXPECT_FALSE(showsDropMark(target));
        QTest::keyClick(&main, Qt::Key_2, Qt::ControlModifier);
        EXPECT_TRUE(isToolWindowVisible(options));
        if (site) {
            EXPECT_EQ(site->activeClient(), &options);
        }
    }
}

} // namespace
} // namespace pictarelle
