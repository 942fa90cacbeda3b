/*
 * Turns test actions into Qt input. The mouse helpers all end in send(), which posts to the native
 * window so that Qt itself picks the receiving widget. CExpectedDialog answers a modal dialog or
 * popup from a timer while the code that opened it is still waiting, and CEventWatch shows a
 * callback the events of the application. The rest locates style-drawn buttons, sends wheel turns,
 * saves pictures of widgets and prints Qt geometry in test messages.
 */
#include "ui/support/input.h"

#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

void send(QTest::MouseAction action, QWidget& widget, QPoint point, SButton how) {
    QWidget& window = *widget.window();
    const QPoint inWindow = widget.mapTo(&window, point);
    // QTest warns of a drag that leaves the window.
    const QtMessageHandler handler =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QTest::mouseEvent(action, window.windowHandle(), how.button, how.modifiers, inWindow);
    // The handler is global, so it has to be put back at once; until then, messages from the code
    // that handles the event are swallowed too.
    qInstallMessageHandler(handler);
}

QWidget* frontDialog() {
    // A popup comes first, since a menu opened from a dialog lies in front of it.
    return QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
}

} // namespace

void showAndActivate(QWidget& widget) {
    QWidget& window = *widget.window();
    window.show();
    window.activateWindow();
    // A window counts as active also while one of its tool windows has the keyboard.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
}

void press(QWidget& widget, QPoint point, SButton how) {
    send(QTest::MousePress, widget, point, how);
}

void moveTo(QWidget& widget, QPoint point, Qt::KeyboardModifiers modifiers) {
    send(QTest::MouseMove, widget, point, {Qt::NoButton, modifiers});
}

void release(QWidget& widget, QPoint point, SButton how) {
    send(QTest::MouseRelease, widget, point, how);
}

void click(QWidget& widget, QPoint point, SButton how) {
    send(QTest::MouseClick, widget, point, how);
}

void click(QWidget& widget) {
    constexpr int kInsideCheckBox = 8;
    // A check box may react just on its mark and text, and the middle of a wide one can miss both.
    // A width of 300 gives x = 8, a width of 10 gives 5.
    click(widget, {std::min(kInsideCheckBox, widget.width() / 2), widget.height() / 2});
}

void doubleClick(QWidget& widget, QPoint point, SButton how) {
    send(QTest::MouseDClick, widget, point, how);
}

// Where the style puts them, as the window itself asks it when it paints them.
void clickTitleBarButton(QMdiSubWindow& window, QStyle::SubControl button) {
    QStyleOptionTitleBar option;
    option.initFrom(&window);
    // The style places the buttons by window state and flags, so the option has to carry both for
    // the rectangle to match what is painted.
    option.titleBarState = static_cast<int>(window.windowState());
    option.titleBarFlags = window.windowFlags();
    option.subControls = QStyle::SC_All;
    option.rect.setSize({window.width(), window.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &window)});
    click(window, window.style()->subControlRect(QStyle::CC_TitleBar, &option, button, &window).center());
    QApplication::processEvents();
}

QPoint menuBarButtonPoint(const QMenuBar& bar, QStyle::SubControl button) {
    QWidget* buttons = bar.cornerWidget(Qt::TopRightCorner);
    EXPECT_TRUE(buttons && buttons->isVisible()) << "no window is maximised";
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded above
    // and an empty point returned.
    if (!buttons) return {};
    QStyleOptionComplex option;
    option.initFrom(buttons);
    option.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    return buttons->mapTo(&bar,
                          buttons->style()->subControlRect(QStyle::CC_MdiControls, &option, button, buttons).center());
}

void clickMenuBarButton(QMenuBar& bar, QStyle::SubControl button) {
    QWidget* buttons = bar.cornerWidget(Qt::TopRightCorner);
    ASSERT_TRUE(buttons && buttons->isVisible()) << "no window is maximised";
    // The point is in the menu bar's coordinates and has to be mapped back to the widget that
    // holds the buttons.
    click(*buttons, buttons->mapFrom(&bar, menuBarButtonPoint(bar, button)));
    QApplication::processEvents();
}

void drag(QWidget& widget, QPoint from, QPoint to, SButton how) {
    // Kept as screen positions, because the widget may move or grow under the pointer. Each is
    // mapped back just before use, so the pointer still travels the intended distance.
    const QPoint middle = widget.mapToGlobal((from + to) / 2), end = widget.mapToGlobal(to);
    press(widget, from, how);
    moveTo(widget, widget.mapFromGlobal(middle), how.modifiers);
    moveTo(widget, widget.mapFromGlobal(end), how.modifiers);
    release(widget, widget.mapFromGlobal(end), how);
}

// Goes straight to this widget. wheelOver sends to the window instead, so Qt finds the receiver
// under the point.
void wheel(QWidget& widget, QPoint point, int notches, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(point, widget.mapToGlobal(point), {}, {0, notches * QWheelEvent::DefaultDeltasPerStep},
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

void wheelOver(QWidget& widget, QPoint point, int notches) {
    QWindow& window = *widget.window()->windowHandle();
    const QPointF global = widget.mapToGlobal(QPointF(point));
    QWheelEvent event(window.mapFromGlobal(global), global, {}, {0, notches * QWheelEvent::DefaultDeltasPerStep},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&window, &event);
}

// Create it before the action that opens the dialog; the timer keeps firing in the dialog's own
// event loop. What is in front now is remembered as `before`, so it is not mistaken for the new
// dialog. The callback holds `this`, so the object must stay where it is.
CExpectedDialog::CExpectedDialog(std::function<void(QWidget&)> use) {
    auto timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout,
                     [this, use = std::move(use), before = QPointer(frontDialog()), watcher = timer.get()] {
                         QWidget* dialog = frontDialog();
                         if (!dialog || dialog == before) return;
                         // Stopped before `use`, which may run the event loop itself and would
                         // otherwise be called again for the same dialog.
                         watcher->stop();
                         m_came = true;
                         use(*dialog);
                     });
    timer->start(1);
    m_watcher = std::move(timer);
}

CExpectedDialog::~CExpectedDialog() {
    EXPECT_TRUE(m_came) << "The expected dialog did not open.";
}

CEventWatch::CEventWatch(std::function<void(QObject& receiver, QEvent& event)> see) : m_see(std::move(see)) {
    // A filter on the application sees events before their receivers do, whichever object they are
    // for.
    qApp->installEventFilter(this);
}

CEventWatch::~CEventWatch() {
    qApp->removeEventFilter(this);
}

bool CEventWatch::eventFilter(QObject* receiver, QEvent* event) {
    m_see(*receiver, *event);
    // False lets the event go on to its receiver, so watching changes nothing.
    return false;
}

void saveShot(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("PICTARELLE_SHOTS");
    // Without the environment variable, or if the folder cannot be made, nothing is saved and the
    // test goes on.
    if (!folder.isEmpty() && QDir().mkpath(folder)) widget.grab().save(folder + "/" + name + ".png");
}

} // namespace pictarelle

// GoogleTest finds PrintTo through the namespace of its argument, so these have to be in Qt's,
// which a build of Qt may have renamed.
QT_BEGIN_NAMESPACE
void PrintTo(const QPoint& point, std::ostream* out) {
    *out << '(' << point.x() << ", " << point.y() << ')';
}

void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << " x " << size.height();
}

// A rectangle prints as "30 x 20 at (5, 7)".
void PrintTo(const QRect& rect, std::ostream* out) {
    PrintTo(rect.size(), out);
    *out << " at ";
    PrintTo(rect.topLeft(), out);
}
QT_END_NAMESPACE
