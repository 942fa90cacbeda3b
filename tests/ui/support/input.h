// Mouse, wheel and dialog input for window tests. The events enter at the window, as the system's would.
#pragma once

#include <QStyle>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

class QMdiSubWindow;
class QMenuBar;

namespace pictarelle {

struct SButton {
    Qt::MouseButton button = Qt::LeftButton;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Shows the widget's window, and waits until it is on the screen and has the keyboard.
void showAndActivate(QWidget& widget);

// Points are the widget's own.
void press(QWidget& widget, QPoint point, SButton how = {});
void moveTo(QWidget& widget, QPoint point, Qt::KeyboardModifiers modifiers = {});
void release(QWidget& widget, QPoint point, SButton how = {});
void click(QWidget& widget, QPoint point, SButton how = {});
void click(QWidget& widget);
void doubleClick(QWidget& widget, QPoint point, SButton how = {});
// The points are those of the moment of the press, even if the drag moves the widget.
void drag(QWidget& widget, QPoint from, QPoint to, SButton how = {});
// Positive notches turn away from the user.
void wheel(QWidget& widget, QPoint point, int notches, Qt::KeyboardModifiers modifiers = {});
// The same, entering at the window, which gives it to whatever lies under the point and on to its parents.
void wheelOver(QWidget& widget, QPoint point, int notches);

// The buttons of a window in a multiple-document area: those of its title bar, and those that stand for them at the
// right of the menu bar while it is maximised. Waiting events are handled afterwards.
void clickTitleBarButton(QMdiSubWindow& window, QStyle::SubControl button);
void clickMenuBarButton(QMenuBar& bar, QStyle::SubControl button);
// The middle of such a button, in the bar's points.
QPoint menuBarButtonPoint(const QMenuBar& bar, QStyle::SubControl button);

// Waits, while it lives, for the next modal dialog or popup, and hands it to `use`, which must close it. The test
// fails if none comes.
class CExpectedDialog {
public:
    explicit CExpectedDialog(std::function<void(QWidget&)> use);
    ~CExpectedDialog();

private:
    std::unique_ptr<QObject> m_watcher;
    bool m_came = false;
};

// While it lives, `see` is given every event of the program before its receiver is.
class CEventWatch : public QObject {
public:
    explicit CEventWatch(std::function<void(QObject& receiver, QEvent& event)> see);
    ~CEventWatch() override;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    std::function<void(QObject&, QEvent&)> m_see;
};

// For a person to look at: writes NAME.png into the folder that PICTARELLE_SHOTS names, if it is set.
void saveShot(QWidget& widget, const QString& name);

} // namespace pictarelle

QT_BEGIN_NAMESPACE
// For GoogleTest's messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
void PrintTo(const QPoint& point, std::ostream* out);
void PrintTo(const QSize& size, std::ostream* out);
void PrintTo(const QRect& rect, std::ostream* out);
QT_END_NAMESPACE
