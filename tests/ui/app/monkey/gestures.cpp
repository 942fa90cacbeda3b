// What the monkey does. The chances are set so that most dialogs are accepted and most strokes meet the picture.

#include "engine/document/paper.h"
#include "engine/workspace/tools/tool_box.h"
#include "ui/app/docking/twin_status.h"
#include "ui/app/main_form.h"
#include "ui/app/monkey/monkey.h"
#include "ui/app/tool_windows.h"
#include "ui/canvas/draw_window.h"
#include "ui/platform/qt_bridge.h"
#include "ui/support/test_program.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

namespace pictarelle {
namespace {

// Return is listed twice, which doubles its share in an even draw.
constexpr Qt::Key kSpecialKeys[] = {
    Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Return,    Qt::Key_Return,
    Qt::Key_Escape, Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Tab,      Qt::Key_Backspace, Qt::Key_Home,
    Qt::Key_End,    Qt::Key_F2,     Qt::Key_PageUp, Qt::Key_PageDown,
};
// Qt's codes for these keys equal the characters' own codes with letters in upper case, so hitKey
// can cast them directly.
constexpr std::string_view kPrintingKeys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0159 +-[],.<>";
constexpr Qt::Key kHeldKeys[] = {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Space};
// Hard cases for number fields, such as 99999999999, which exceeds 32 bits, and for code that
// would read markup or a placeholder in the text.
constexpr const char* kOddTexts[] = {"", "0", "-1", "0.5", ".", "1e9", "99999999999", "-40000", "画图 &<b>%1", "Wj"};

QString nameOf(const QWidget& widget) {
    // Both arguments are filled in by one call, so a "%1" within a window title is left as it is.
    return QString("%1 in \"%2\"").arg(QString(typeid(widget).name()), widget.window()->windowTitle());
}

// In the order of their making, which is the same on every run.
template <class Kind> QList<Kind*> shownIn(QWidget& window) {
    QList<Kind*> widgets = window.findChildren<Kind*>();
    // findChildren also descends into dialogs that have this window as parent; their widgets
    // belong to another window and are dropped.
    widgets.removeIf([&](const Kind* widget) { return widget->window() != &window || !widget->isVisible(); });
    return widgets;
}

void collectEntries(QMenu& menu, QList<QAction*>& entries) {
    // Menus may fill themselves or set their entries on this signal, so it is sent although the
    // menu is never shown.
    emit menu.aboutToShow();
    for (QAction* action : menu.actions()) {
        // A disabled submenu is skipped here together with its entries.
        if (!action->isEnabled() || !action->isVisible() || action->isSeparator()) continue;
        if (action->menu())
            collectEntries(*action->menu(), entries);
        else
            entries << action;
    }
    emit menu.aboutToHide();
}

// A step that is left out when its object has gone meanwhile.
template <class Object> std::function<void()> with(Object& object, auto act) {
    // The pointer is taken when the step is planned and tested when it runs. A step whose object
    // has gone still counts but does nothing.
    return [alive = QPointer(&object), act] {
        if (alive) act(*alive);
    };
}

} // namespace

// Plans one activity by running totals: a choice of 40 is past 32 but below 52, so a tool window
// gets its 20 in 100. A branch may plan nothing, in which case a later pass decides again.
void CMonkey::useProgram() {
    // Staying with one window for a while gets further into it.
    if (m_lastTool && m_lastTool->isVisible() && percent(50)) return useWindow(*m_lastTool->window());
    m_lastTool = nullptr;
    const int choice = below(100);
    if (choice < 24) return useCanvas();
    if (choice < 32) return tryTool();
    if (choice < 52) return useToolWindow();
    if (choice < 71) return chooseFromMenus(m_main);
    if (choice < 77) return undoAndRedo();
    if (choice < 88) return withHeldKeys([this] { hitKey(); });
    if (choice < 91) return hitShortcut();
    if (choice < 95) return useWindow(m_main);
    if (choice < 98) return planWait(between(20, 700));
    disturb();
}

void CMonkey::tryTool() {
    // The pen gets a quarter of the draws outright, besides its share of the rest.
    const auto tool = percent(25) ? eTool::Pen : static_cast<eTool>(below(kToolCount));
    const int variant = below(std::ssize(toolVariants(tool)));
    plan(QString("tool %1, variant %2").arg(static_cast<int>(tool)).arg(variant), [=, this] {
        // Asked when the step runs, since a dialog may have come up after it was planned.
        if (!frontForm()) m_main.workspace().tools().setVariant(tool, variant);
    });
    for (int times = between(1, 4); times > 0; --times) useCanvas();
}

void CMonkey::undoAndRedo() {
    for (const char* name : {"actEditUndo", "actEditRedo"})
        for (int times = below(4); times > 0; --times)
            plan(name, [this, name] {
                if (!frontForm()) m_main.runAction(name);
            });
}

// Qt's own dialogs are only answered.
void CMonkey::useForm(QWidget& form) {
    // One time in ten the form is left unanswered: mostly the clock moves on, and once in a
    // hundred something disturbs it.
    if (percent(10)) return percent(10) ? disturb() : planWait(between(20, 700));
    if (auto* dialog = qobject_cast<QFileDialog*>(&form)) return answerFileDialog(*dialog);
    // Sets the colour while planning, not as a step, and goes on to leave the dialog below.
    if (auto* dialog = qobject_cast<QColorDialog*>(&form)) dialog->setCurrentColor(QColor::fromRgb(m_random()));
    const bool isQtsOwn = qobject_cast<QColorDialog*>(&form) || qobject_cast<QMessageBox*>(&form);
    if (isQtsOwn || percent(20)) return leaveForm(form, percent(80));
    // Aims past the form on purpose: seldom with a modal one, which blocks other windows, more
    // often with one that leaves them usable.
    if (percent(form.isModal() ? 3 : 25)) return percent(50) ? useCanvas() : useToolWindow();
    useWindow(form);
}

// A message box gets any of its visible buttons, whatever accepting says. Other forms get their
// default button when accepting; without one, or when not accepting, they are closed.
void CMonkey::leaveForm(QWidget& form, bool accepting) {
    QList<QPushButton*> buttons = shownIn<QPushButton>(form);
    const auto* box = qobject_cast<QMessageBox*>(&form);
    if (!box) buttons.removeIf([&](const QPushButton* button) { return !accepting || !button->isDefault(); });
    if (buttons.isEmpty()) return plan("close " + nameOf(form), with(form, [](QWidget& it) { it.close(); }));
    QPushButton& button = *oneOf(buttons);
    plan(button.text() + " to " + (box ? box->text().simplified() : nameOf(form)),
         with(button, [](QPushButton& it) { it.click(); }));
}

void CMonkey::answerFileDialog(QFileDialog& dialog) {
    QStringList names;
    if (dialog.acceptMode() == QFileDialog::AcceptSave) {
        // This box belongs to Qt's own dialog and not to a native one, so the program has to run
        // with Qt's. A change of kind comes before the default suffix is read for the step's
        // description.
        QComboBox& kinds = *dialog.findChild<QComboBox*>("fileTypeCombo");
        if (percent(50)) kinds.setCurrentIndex(below(kinds.count()));
        // The names are few and repeat, so later saves often meet a file that is already there;
        // the last one lies in a subfolder.
        names = QStringList{"a", "b", "a", "b", "a.odd", "missing/a"};
    } else {
        const QString suitable = dialog.nameFilters().join(u' ');
        const bool any = percent(10);
        for (const std::string& name : m_folder.names())
            if (any || suitable.contains("*." + QFileInfo(toQString(name)).suffix())) names << toQString(name);
    }
    // The test for an empty list comes first, as there would be nothing to draw from.
    const QString name = names.isEmpty() || percent(10) ? QString() : oneOf(names);
    const std::string path = name.isEmpty() ? "" : pathOf(name.toStdString());
    plan("choose the file \"" + name + "\" as " + dialog.defaultSuffix(),
         with(dialog, [path](QFileDialog& it) { chooseFile(it, path); }));
}

void CMonkey::useCanvas() {
    const TDrawWindow* window = m_main.activeChild();
    if (!window || !window->surface().isVisible()) return useWindow(m_main);
    const CPaperView& view = window->paper().view();
    const SSize size = window->paper().canvasSize();
    const QRect picture =
        QRect::span(toQt(view.canvasToWindow({0, 0})), toQt(view.canvasToWindow({size.width, size.height})));
    // Eight pixels beyond the picture let strokes start just outside its edge. If it is scrolled
    // out of sight, the intersection is empty and the whole surface serves.
    const QRect all = window->surface().rect(), near = picture.adjusted(-8, -8, 8, 8) & all;
    usePointer(window->surface(), near.isEmpty() || percent(10) ? all : near);
}

void CMonkey::useToolWindow() {
    TToolWindow& tool = *oneOf(m_main.toolWindows().status().windows());
    // Remembered even while hidden: once the step below has shown it, useProgram can return to it.
    m_lastTool = &tool;
    if (tool.isVisible()) return useWindow(*tool.window());
    if (frontForm()) return;
    plan("show " + nameOf(tool), [this, &tool] {
        m_main.toolWindows().setShown(true);
        showWithItsHosts(tool);
    });
}

void CMonkey::useWindow(QWidget& window) {
    // With another form in front, this window's menus could not be reached.
    if (percent(10) && (!frontForm() || frontForm() == &window)) return chooseFromMenus(window);
    if (const QList<QLineEdit*> fields = shownIn<QLineEdit>(window); !fields.isEmpty() && percent(20))
        return typeInto(*oneOf(fields));
    if (percent(15)) {
        // Done at once and not as a step, so the window has been entered before the first of the
        // keys is sent.
        m_devices.enter(window, CDevices::ePointer::Mouse);
        return withHeldKeys([this] { hitKey(); });
    }
    // The window itself is added, so there is something to draw from even without visible
    // children.
    QWidget& widget = *oneOf(shownIn<QWidget>(window) << &window);
    usePointer(widget, widget.rect());
}

QPointF CMonkey::pointIn(const QRect& area) {
    constexpr int kFineness = 4096;
    // Two separate initialisers fix the order of the draws; as arguments of one call they could be
    // swapped by the compiler, and a seed would no longer give the same run.
    const double x = below(kFineness), y = below(kFineness);
    // The fraction stays below one: with a width of 200, a draw of 2048 gives 100 and the highest,
    // 4095, about 199.95, so the right edge is not reached.
    return area.topLeft() + QPointF(x * area.width(), y * area.height()) / kFineness;
}

void CMonkey::usePointer(QWidget& widget, const QRect& area) {
    using enum CDevices::ePointer;
    // The devices take screen points. They are fixed now, so later steps aim at the same place
    // even if the widget moves.
    const QRect onScreen = area.translated(widget.mapToGlobal(QPoint()));
    const QPointF start = pointIn(onScreen);
    // About 70 in 100 are mouse, 25 tip and 5 eraser.
    const auto pointer = percent(70) ? Mouse : percent(85) ? Tip : Eraser;
    // Pushed directly because plan would count it as an input.
    m_plan.push_back({"over " + nameOf(widget),
                      with(*widget.window(), [=, this](QWidget& window) { m_devices.enter(window, pointer); }), false});
    if (percent(4)) {
        // Moves the real cursor without m_devices, whose own point stays where it was.
        plan("rest the pointer", [start] { QCursor::setPos(start.toPoint()); });
        for (const int milliseconds : {40, 40, 700}) planWait(milliseconds);
        return;
    }
    // Capturing by reference works because withHeldKeys calls this before it returns; the steps
    // planned inside keep copies.
    withHeldKeys([&, this] {
        planMove(start);
        if (percent(6)) return interrupt();
        const Qt::MouseButton button = percent(85) ? Qt::LeftButton : percent(70) ? Qt::RightButton : Qt::MiddleButton;
        // An extra click at the same point. Steps are 8 ms apart on the clock, so the next press
        // follows this one by 16 ms and makes a double click.
        if (percent(10))
            for (const bool down : {true, false}) planButton(button, down);
        planButton(button, true);
        // Four in ten are plain clicks without a drag.
        for (int moves = percent(40) ? 0 : between(1, 5); moves > 0; --moves) {
            // Some moves go up to 300 pixels beyond the widget, while the drag still belongs to
            // the window where it began.
            planMove(pointIn(percent(93) ? onScreen : onScreen.adjusted(-300, -300, 300, 300)));
            if (percent(10)) interrupt();
        }
        // Planned whatever happened in between, as decide counts on no button being held once the
        // plan is empty.
        planButton(button, false);
    });
}

void CMonkey::planMove(QPointF point) {
    // Now and then a stylus touches without pressure; otherwise it lies between 0.01 and 1.
    const double pressure = percent(5) ? 0 : between(1, 100) / 100.0;
    plan(QString("move to %1, %2").arg(point.x()).arg(point.y()), [=, this] { m_devices.moveTo(point, pressure); });
}

void CMonkey::planButton(Qt::MouseButton button, bool down) {
    plan(QString("button %1 %2").arg(button).arg(down ? "down" : "up"),
         [=, this] { m_devices.setButton(button, down); });
}

// What can happen while the pointer is at work.
void CMonkey::interrupt() {
    const int choice = below(100);
    if (choice < 25) return withHeldKeys([this] { hitKey(); });
    if (choice < 45) return hitShortcut();
    if (choice < 60) return planWait(between(20, 700));
    if (choice < 65) return disturb();
    if (choice < 80) {
        const Qt::MouseButton button = percent(70) ? Qt::RightButton : Qt::MiddleButton;
        // If the drag uses the same button, setButton ignores this press, the release ends the
        // drag early, and the drag's own release is then ignored.
        for (const bool down : {true, false}) planButton(button, down);
        return;
    }
    // Works in half notches: a draw of 3 gives 180, and the range is -240 to 240.
    const int angle = between(-4, 4) * QWheelEvent::DefaultDeltasPerStep / 2;
    plan(QString("wheel %1").arg(angle), [=, this] { m_devices.turnWheel(angle); });
}

void CMonkey::hitKey() {
    const bool prints = percent(65);
    const Qt::Key key = prints ? static_cast<Qt::Key>(oneOf(kPrintingKeys)) : oneOf(kSpecialKeys);
    // The text is lower case even while Shift is held, since the keys are planned without knowing
    // the modifiers.
    const QString text = prints ? QString(QChar(key).toLower()) : QString();
    planKey(key, true, text);
    // Repeats are further presses without a release between them, as from a key held down.
    for (int repeats = percent(10) ? between(1, 3) : 0; repeats > 0; --repeats) planKey(key, true, text, true);
    planKey(key, false, text);
}

void CMonkey::hitShortcut() {
    QList<QKeySequence> shortcuts;
    for (const QAction* action : m_main.actions()) shortcuts << action->shortcuts();
    // Takes the first combination of a shortcut that may have several.
    const QKeyCombination combination = oneOf(shortcuts)[0];
    QList<Qt::Key> keys;
    if (combination.keyboardModifiers().testFlag(Qt::ControlModifier)) keys << Qt::Key_Control;
    if (combination.keyboardModifiers().testFlag(Qt::ShiftModifier)) keys << Qt::Key_Shift;
    keys << combination.key();
    // Ctrl+Z becomes Control down, Z down, Control up, Z up: the modifier has to go down first for
    // the key to carry it.
    for (const bool down : {true, false})
        for (const Qt::Key key : keys) planKey(key, down);
}

void CMonkey::planKey(Qt::Key key, bool down, const QString& text, bool repeated) {
    plan(QKeySequence(key).toString() + (down ? " down" : " up"),
         [=, this] { m_devices.setKey(key, down, text, repeated); });
}

// Puts the presses before and the releases after whatever planRest adds to the plan, so no key
// stays down when the plan runs out. Often no key is drawn, and then planRest stands alone.
void CMonkey::withHeldKeys(const std::function<void()>& planRest) {
    QList<Qt::Key> held;
    if (percent(30))
        for (const Qt::Key key : kHeldKeys)
            if (percent(key == Qt::Key_Shift || key == Qt::Key_Control ? 45 : 20)) held << key;
    for (const Qt::Key key : held) planKey(key, true);
    planRest();
    for (const Qt::Key key : held) planKey(key, false);
}

void CMonkey::typeInto(QLineEdit& field) {
    // Three in four texts are numbers, mostly up to 40, so that many fields accept them.
    const QString text = percent(75) ? QString::number(between(1, percent(70) ? 40 : 300)) : oneOf(kOddTexts);
    plan("select the text of " + nameOf(field), with(field, [this](QLineEdit& it) {
             m_devices.enter(*it.window(), CDevices::ePointer::Mouse);
             // Keys are sent to the window, which passes them to its focus widget, so the field
             // needs the focus first.
             it.setFocus();
             it.selectAll();
         }));
    // Deletes the selection, so the field passes through being empty before the new text arrives.
    for (const bool down : {true, false}) planKey(Qt::Key_Backspace, down);
    for (const QChar letter : text)
        for (const bool down : {true, false}) planKey(static_cast<Qt::Key>(letter.toUpper().unicode()), down, letter);
}

void CMonkey::chooseFromMenus(QWidget& window) {
    QList<QAction*> entries;
    // Comes before the entries are collected, because collectEntries goes by what is enabled and
    // visible.
    m_main.actionList().update();
    // By the entry, long menus would crowd out the others; by the menu, their own entries would seldom come up.
    const bool fromOneMenu = percent(50);
    for (const QMenuBar* bar : shownIn<QMenuBar>(window)) {
        QList<QAction*> titles = bar->actions();
        // Leaves titles that have a menu, so the loop below can dereference it.
        titles.removeIf([](const QAction* title) { return !title->menu() || !title->isVisible(); });
        if (fromOneMenu && !titles.isEmpty()) titles = {oneOf(titles)};
        for (const QAction* title : titles) collectEntries(*title->menu(), entries);
    }
    if (entries.isEmpty()) return;
    QAction& entry = *oneOf(entries);
    // The form in front is noted while planning. If another has come up by the time the step runs,
    // the entry could not be reached by a user and is left alone.
    plan("choose " + entry.text() + " of " + nameOf(window), with(entry, [this, front = frontForm()](QAction& it) {
             if (frontForm() == front) it.trigger();
         }));
}

// What comes from outside the program, whatever the user is in the middle of.
void CMonkey::disturb() {
    if (percent(30)) return plan("another program takes the keyboard", [this] { m_otherProgram.activateWindow(); });
    const std::vector<std::string> names = m_folder.names();
    // With files in the folder, about 28 in 100 disturbances resize the window and 42 hand it a
    // file; with none, the resize takes both shares.
    if (names.empty() || percent(40)) {
        const QSize size{between(300, 1000), between(200, 700)};
        return plan("resize the main window", [this, size] { m_main.resize(size); });
    }
    const std::string name = oneOf(names);
    plan("receive " + toQString(name), [this, name] { m_main.receiveFiles({toQString(pathOf(name))}); });
}

} // namespace pictarelle
