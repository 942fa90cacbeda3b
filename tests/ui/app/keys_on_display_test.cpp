// Keys and the pointer where a window manager has a say. tests/CMakeLists.txt runs these on an X display too.

#include "ui/support/canvas_test.h"
#include "ui/tools/toolbox/tools_window.h"

#include <QMenu>
#include <QMenuBar>
#include <QProcess>

namespace pictarelle {
namespace {

// The display's own keyboard, pressed as a person would. Whatever happens, the keys are let go at the end.
class CRealKeys {
public:
    CRealKeys() = default;
    CRealKeys(const CRealKeys&) = delete;
    CRealKeys& operator=(const CRealKeys&) = delete;
    ~CRealKeys() {
        for (const QString& name : m_down) send("keyup", name);
    }

    void press(const QString& name) {
        send("keydown", name);
        m_down << name;
    }
    void release(const QString& name) {
        send("keyup", name);
        m_down.removeOne(name);
    }

private:
    static void send(const QString& action, const QString& name) {
        EXPECT_EQ(QProcess::execute("xdotool", {action, name}), 0) << "xdotool " << action.toStdString();
    }

    QStringList m_down;
};

// The display's own pointer clicks at a point of the widget, and the click is awaited until the program has it. A
// popup that the press opens takes the release.
void clickOnDisplay(QWidget& widget, QPoint point) {
    bool released = false;
    const CEventWatch watch([&](QObject& receiver, QEvent& event) {
        released = released || (event.type() == QEvent::MouseButtonRelease && receiver.isWidgetType());
    });
    const QPoint at = widget.mapToGlobal(point);
    const QStringList steps{"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"};
    EXPECT_EQ(QProcess::execute("xdotool", steps), 0) << "xdotool click";
    EXPECT_TRUE(QTest::qWaitFor([&] { return released; }));
    QApplication::processEvents();
}

void typeOnDisplay(const QString& name) {
    EXPECT_EQ(QProcess::execute("xdotool", {"key", name}), 0) << "xdotool key " << name.toStdString();
}

class KeysOnDisplay : public CCanvasTest {
protected:
    // The steps are taken while a dialog of the main window has the keyboard, which closes after them.
    void whileADialogIsUp(const std::function<void()>& steps) {
        QDialog form(&main());
        QTimer::singleShot(0, &form, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
            steps();
            form.reject();
        });
        main().showModalForm(form);
    }
};

TEST_F(KeysOnDisplay, TheKeyboardItselfTellsWhichKeysAreHeld) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "It needs an X display.";
    const struct {
        QString name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[]{{"space", Qt::Key_Space, {}},
              {"Insert", Qt::Key_Insert, {}},
              {"Shift_L", Qt::Key_Shift, Qt::ShiftModifier},
              {"Control_R", Qt::Key_Control, Qt::ControlModifier},
              {"Alt_L", Qt::Key_Alt, Qt::AltModifier}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name.toStdString());
        CRealKeys keyboard;
        // What the windows were told of the keys is forgotten as the dialog closes; the key is held all the same.
        whileADialogIsUp([&] { keyboard.press(each.name); });
        EXPECT_TRUE(main().isKeyDown(each.key));
        EXPECT_EQ(main().currentShiftState(), each.modifiers);

        whileADialogIsUp([&] { keyboard.release(each.name); });
        EXPECT_FALSE(main().isKeyDown(each.key));
        EXPECT_EQ(main().currentShiftState(), Qt::NoModifier);
    }
}

// The picker of the tool's variants opens by itself where the pointer rests after the click, and takes the keyboard
// until it closes. The keyboard is then the tools window's again.
TEST_F(KeysOnDisplay, CursorKeysMoveTheLayerAlsoWhenThePickerOfTheToolHasOpened) {
    const auto type = [](QWidget& window, Qt::Key key) { QTest::keyClick(window.windowHandle(), key); };
    fillBox({20, 20, 10, 10});
    TToolWindow& palette = showToolWindow(eToolWindow::Tools);
    QWidget& tools = *palette.window();
    const QPoint button = TToolsWindow::buttonRect(eTool::MoveLayer).center();
    click(palette, button);

    bool pickerOpened = false;
    const CExpectedDialog picker([&](QWidget& popup) {
        pickerOpened = true;
        type(popup, Qt::Key_Right);
        // Leaving it closes it, had the key not done so.
        QCursor::setPos(main().geometry().center());
    });
    QCursor::setPos(palette.mapToGlobal(button));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pickerOpened && !QApplication::activePopupWidget(); }));
    EXPECT_TRUE(document().isKeyMoveMode());
    for (int press = 1; press < 5; ++press) type(tools, Qt::Key_Right);
    type(tools, Qt::Key_Return);
    EXPECT_FALSE(document().isKeyMoveMode());
    EXPECT_EQ(colourAt({24, 20}), kWhite);
    EXPECT_EQ(colourAt({25, 20}), kRed);
    EXPECT_EQ(colourAt({34, 29}), kRed);
}

// On the display a menu that opens leaves the move going, where the platform without a screen hands it the keyboard.
TEST_F(KeysOnDisplay, APictureMovedByTheKeysHoldsItsWindowAgainstTheClicksOfThePointer) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "It needs an X display.";
    QMenuBar& bar = *main().menuBar();
    const auto clickButton = [&](QStyle::SubControl button) { clickOnDisplay(bar, menuBarButtonPoint(bar, button)); };
    const auto chooseInWindowList = [&](const QString& entry) {
        QAction* menuEntry = nullptr;
        for (QAction* each : bar.actions())
            if (each->text().startsWith("窗口")) menuEntry = each;
        ASSERT_TRUE(menuEntry);
        clickOnDisplay(bar, bar.actionGeometry(menuEntry).center());
        QMenu& list = *menuEntry->menu();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == &list; }));
        for (QAction* each : list.actions())
            if (each->text().startsWith(entry)) clickOnDisplay(list, list.actionGeometry(each).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !list.isVisible(); }));
    };
    TDrawWindow& behind = window();
    TDrawWindow& front = newPicture({100, 80});
    choose(eTool::MoveLayer);
    ASSERT_TRUE(front.isMaximized());
    for (int press = 0; press < 3; ++press) typeOnDisplay("Right");
    ASSERT_TRUE(QTest::qWaitFor([&] { return workspace().readout().infoLine1 == "dx :    3,   dy :    0"; }));

    clickButton(QStyle::SC_MdiNormalButton);
    clickButton(QStyle::SC_MdiMinButton);
    EXPECT_TRUE(front.isMaximized());
    EXPECT_EQ(main().statusText(eStatusPanel::Hint), "开始光标键移动模式");
    // Its entries show their own hints.
    chooseInWindowList("&1 ");
    EXPECT_EQ(main().activeChild(), &front);
    EXPECT_TRUE(front.isMaximized());
    EXPECT_TRUE(document().isKeyMoveMode());
    EXPECT_EQ(workspace().readout().infoLine1, "dx :    3,   dy :    0");

    typeOnDisplay("Return");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !document().isKeyMoveMode(); }));
    clickButton(QStyle::SC_MdiNormalButton);
    EXPECT_EQ(front.windowState() & ~Qt::WindowActive, Qt::WindowNoState);
    chooseInWindowList("&1 ");
    EXPECT_EQ(main().activeChild(), &behind);
}

} // namespace
} // namespace pictarelle
