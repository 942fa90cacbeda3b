#include "ui/support/canvas_test.h"

#include <QMenu>
#include <QMenuBar>

namespace pictarelle {
namespace {

// A picture moved by the cursor keys holds its window as it is until the move ends.
class WindowState : public CCanvasTest {
protected:
    WindowState() { choose(eTool::MoveLayer); }

    QMenuBar& menus() const { return *main().menuBar(); }

    // The window's own menu, as the icon at the left of the menu bar opens it while the window is maximised. An entry
    // that is greyed out leaves the menu open, and it is then closed.
    void chooseInWindowMenu(const QString& entry) const {
        const CExpectedDialog chosen([&](QWidget& popup) {
            auto& menu = dynamic_cast<QMenu&>(popup);
            for (QAction* action : menu.actions())
                if (action->text().startsWith(entry)) click(menu, menu.actionGeometry(action).center());
            if (menu.isVisible()) menu.close();
        });
        QWidget* icon = menus().cornerWidget(Qt::TopLeftCorner);
        ASSERT_TRUE(icon && icon->isVisible());
        click(*icon, icon->rect().center());
        QTest::qWait(1);
        QApplication::processEvents();
    }
};

TEST_F(WindowState, NoButtonNorEntryChangesItUntilTheMoveEnds) {
    const struct {
        const char* way;
        bool maximised;
        std::function<void()> use;
        Qt::WindowState then;
    } cases[]{
        {"menu bar restore", true, [&] { clickMenuBarButton(menus(), QStyle::SC_MdiNormalButton); }, Qt::WindowNoState},
        {"menu bar minimise", true, [&] { clickMenuBarButton(menus(), QStyle::SC_MdiMinButton); }, Qt::WindowMinimized},
        {"window menu restore", true, [&] { chooseInWindowMenu("&Restore"); }, Qt::WindowNoState},
        {"window menu minimise", true, [&] { chooseInWindowMenu("Mi&nimize"); }, Qt::WindowMinimized},
        {"title bar maximise", false, [&] { clickTitleBarButton(window(), QStyle::SC_TitleBarMaxButton); },
         Qt::WindowMaximized},
        {"title bar minimise", false, [&] { clickTitleBarButton(window(), QStyle::SC_TitleBarMinButton); },
         Qt::WindowMinimized},
        {"title bar double click", false,
         [&] {
             doubleClick(window(), {window().width() / 2, 8});
         },
         Qt::WindowMaximized},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.way);
        each.maximised ? window().showMaximized() : window().showNormal();
        QApplication::processEvents();
        const Qt::WindowStates before = window().windowState();
        const QRect placed = window().geometry();
        const bool childWinMax = profile().childWinMax;

        hitKey(Qt::Key_Right);
        ASSERT_TRUE(document().isKeyMoveMode());
        each.use();
        EXPECT_EQ(window().windowState(), before);
        EXPECT_EQ(window().geometry(), placed);
        EXPECT_EQ(profile().childWinMax, childWinMax);
        EXPECT_TRUE(document().isKeyMoveMode());

        hitKey(Qt::Key_Escape);
        ASSERT_FALSE(document().isKeyMoveMode());
        each.use();
        EXPECT_EQ(window().windowState() & ~Qt::WindowActive, each.then);
    }
}

// The platform without a screen gives the keyboard to a menu that opens, which ends the move, so the list's entry is
// chosen as the menu would choose it.
TEST_F(WindowState, NeitherTheWindowListNorCtrlF6BringsAnotherPictureOverAMaximisedOne) {
    const auto chooseFirstPicture = [&] {
        constexpr int kWindowMenu = 6;
        QMenu& menu = *menus().actions()[kWindowMenu]->menu();
        emit menu.aboutToShow();
        for (QAction* entry : menu.actions())
            if (entry->text().startsWith("&1 ")) entry->trigger();
        QApplication::processEvents();
    };
    TDrawWindow& behind = window();
    TDrawWindow& front = newPicture({100, 80});
    ASSERT_TRUE(front.isMaximized());
    hitKey(Qt::Key_Right);
    ASSERT_TRUE(document().isKeyMoveMode());

    chooseFirstPicture();
    hitKey(Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(main().activeChild(), &front);
    EXPECT_TRUE(front.isMaximized());
    EXPECT_FALSE(main().close()) << "closing would raise the others to ask about them";
    EXPECT_TRUE(document().isKeyMoveMode());

    hitKey(Qt::Key_Return);
    chooseFirstPicture();
    EXPECT_EQ(main().activeChild(), &behind);
    EXPECT_TRUE(behind.isMaximized());
    EXPECT_FALSE(front.isMaximized());
}

} // namespace
} // namespace pictarelle
