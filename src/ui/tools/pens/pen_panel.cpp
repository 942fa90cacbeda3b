/*
 * Keeps a list of drawn elements and routes the mouse to them. Input finds its target through
 * elementAt, which answers nothing while the panel is greyed, so hints, presses and pickers all
 * stop there and a double click switches the pen mode. A press on a bar may leave a follow
 * function for later moves or a repeat running on the timer, and endPress ends both. Toggles and
 * bars ask for their state each time they are drawn, so a change in the workspace needs no more
 * than a repaint.
 */
#include "ui/tools/pens/pen_panel.h"

#include "engine/document/paper.h"
#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/pens/pen_box.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "ui/controls/frame.h"
#include "ui/controls/hints.h"
#include "ui/controls/look/theme.h"
#include "ui/controls/panels/popup_form.h"
#include "ui/controls/panels/toggles.h"

#include <QMouseEvent>
#include <QPainter>

namespace pictarelle {
namespace {

constexpr int kFontPixels = 11;
constexpr int kGreying = 160;
constexpr int kRepeatDelayMs = 500, kRepeatIntervalMs = 250;

// An element with no function for this counts as enabled.
bool holds(const std::function<bool()>& enabled) {
    return !enabled || enabled();
}

// Built anew for each paint and each press, so a bar's range and value are as fresh as what its
// load function reads.
CImageBar loadedBar(const SPanelBar& bar) {
    CImageBar loaded(bar.kind, bar.position);
    bar.load(loaded);
    return loaded;
}

} // namespace

// The range is fixed here, but the value is asked for at each load. Both are held by copy, because
// the function outlives this call.
std::function<void(CImageBar&)> barShowing(SRange range, std::function<int()> value) {
    return [range, value = std::move(value)](CImageBar& bar) {
        bar.setRange(range.low, range.high, 1);
        bar.setValue(value());
    };
}

// The place in the array is the slot: A gives 0, G gives 4, and any other key gives nothing.
// Reordering the array moves the slots.
std::optional<int> slotOfKey(int key) {
    constexpr std::array kKeys{Qt::Key_A, Qt::Key_S, Qt::Key_D, Qt::Key_F, Qt::Key_G};
    const auto found = std::ranges::find(kKeys, key);
    return found == kKeys.end() ? std::nullopt : std::optional(static_cast<int>(found - kKeys.begin()));
}

std::optional<int> stepOfKey(int key) {
    if (key != Qt::Key_E && key != Qt::Key_R) return std::nullopt;
    return key == Qt::Key_E ? -1 : 1;
}

TPenPanel::TPenPanel(IFrame& frame, eToolWindow id)
    : TToolWindow(id, frame.mainWidget(), frame.workspace().profile().place(id)), m_frame(frame), m_veil(theme::kFace) {
    // Without tracking, Qt sends moves only while a button is held, and the hint and the cursor
    // would not follow a free pointer.
    setMouseTracking(true);
    using enum eChange;
    m_subscription = workspace().changes().subscribe(
        {Pen, PenMode, PenSlot, ReplayPen, EditState, View, ActiveDocument}, [this](const SChange&) { update(); });
    connect(this, &TToolWindow::captionDoubleClicked, this, [this] { pen().togglePenMode(); });
    // The first timeout swaps the long delay for the shorter interval, so a held button repeats
    // 500, 750 and 1000 ms after the press, and so on.
    connect(&m_repeatTimer, &QTimer::timeout, this, [this] {
        m_repeatTimer.setInterval(kRepeatIntervalMs);
        m_repeat();
    });
    connect(&frame.notifier(), &CFrameSignals::ticked, this, &TPenPanel::checkAutoPopup);
}

CWorkspace& TPenPanel::workspace() const {
    return m_frame.workspace();
}

CCurrentPen& TPenPanel::pen() const {
    return workspace().pen();
}

float TPenPanel::zoom() const {
    const TPaper* paper = m_frame.activePaper();
    return paper ? paper->view().getZoomScale() : 1;
}

// Both sides are true for the pen window in the pen-method mode, and both are false for another
// panel outside it. These are the two cases in which a panel is greyed.
bool TPenPanel::isGreyed() const {
    return isPenMethodMode(workspace()) == (id() == eToolWindow::Pen);
}

void TPenPanel::setOrigin(QPoint origin) {
    m_origin = origin;
    update();
}

// The functions hold copies of the toggle and its image, since they are called long after this
// method returns.
void TPenPanel::addToggle(const SPanelToggle& toggle) {
    const TOnOffClickImage image(toggle.image, toggle.position);
    addElement({.rect = image.rect(),
                .draw =
                    [=](QPainter& painter) {
                        holds(toggle.enabled) ? image.draw(painter, toggle.isOn()) : image.drawDisabled(painter);
                    },
                .enabled = toggle.enabled,
                .hint = [hint = toggle.hint] { return hint; },
                .press = [invert = toggle.invert](const SPanelPress&) { invert(); }});
}

void TPenPanel::addBar(const SPanelBar& bar) {
    const auto draw = [bar](QPainter& painter) {
        // A disabled bar is drawn without being loaded, so its load function is not called for
        // drawing while there may be nothing to show.
        if (!holds(bar.enabled)) return CImageBar(bar.kind, bar.position).drawDisabled(painter);
        const CImageBar shown = loadedBar(bar);
        shown.draw(painter);
        if (bar.drawTexts) bar.drawTexts(painter, shown);
    };
    addElement({.rect = {bar.position, CImageBar::barSize(bar.kind)},
                .draw = draw,
                .enabled = bar.enabled,
                .hint = bar.hint,
                .press = [this, bar](const SPanelPress& press) { pressBar(bar, press.point); }});
}

// The click is tried on a temporary bar that holds the present value, and the part that it hits
// decides what follows. The pen itself changes only through the bar's own functions.
void TPenPanel::pressBar(const SPanelBar& bar, QPoint point) {
    CImageBar pressed = loadedBar(bar);
    const auto [part, changed] = pressed.click(point);
    if (part == eBarPart::None) return;
    if (part == eBarPart::Track) {
        bar.set(pressed.value());
        // The drag keeps the bar as it was at the press, so its range does not shift under the
        // pointer. Points off the bar are skipped unless it follows anywhere, and the drag resumes
        // when the pointer returns.
        return startDrag([bar, pressed](QPoint to) {
            if (holds(bar.enabled) && (bar.followsAnywhere || pressed.contains(to))) bar.set(pressed.valueAtX(to.x()));
        });
    }
    const int direction = part == eBarPart::Increase ? 1 : -1;
    // A step function runs even if the click left the bar's value as it was, for instance at the
    // end of the track. Without one, only a changed value is set.
    if (bar.step)
        bar.step(direction);
    else if (changed)
        bar.set(pressed.value());
    // Asked at every repeat, because the bar may become disabled while its button is held. The
    // timer runs on until endPress.
    if (bar.repeat) startRepeat([bar, direction] { holds(bar.enabled) ? bar.repeat(direction) : void(); });
}

void TPenPanel::startRepeat(std::function<void()> repeat) {
    m_repeat = std::move(repeat);
    // Starting with the delay also undoes the shorter interval that an earlier repeat left in the
    // timer.
    m_repeatTimer.start(kRepeatDelayMs);
}

void TPenPanel::endPress() {
    m_follow = {};
    m_repeatTimer.stop();
}

// The row opens to the left, away from the panel, unless the window is at the edge of the screen.
std::optional<int> TPenPanel::runPicker(const QRect& beside, const std::vector<QPixmap>& pictures,
                                        std::optional<int> current) {
    constexpr int kNearEdge = 40, kGap = 3;
    std::vector<SPopupItem> items;
    for (const QPixmap& picture : pictures) items.push_back({picture, current ? QPixmap() : picture});
    const int count = static_cast<int>(items.size());
    const bool toTheLeft = window()->x() > kNearEdge;
    const QPoint shift((toTheLeft ? -1 : 1) * (beside.width() + kGap), 0);

    TPopupForm popup(this, mapToGlobal(m_origin + beside.topLeft()), std::move(items), count);
    // To the left, 5 pictures start at cell -4, so that the last one lies at the rectangle. The
    // shift then moves the row clear of it, by 31 pixels for a rectangle 28 wide.
    popup.placeAtCell({toTheLeft ? 1 - count : 0, 0});
    popup.moveBy(shift);
    popup.widenTolerance(-shift);
    if (current) popup.setCurrent(*current);
    return m_frame.showModalForm(popup) ? popup.getCurrent() : std::nullopt;
}

void TPenPanel::checkAutoPopup() {
    if (!workspace().profile().useAutoPopup) return;
    const std::optional<QPoint> point = idlePointerIn(*this);
    const SPanelElement* element = point ? elementAt(*point) : nullptr;
    // The resting test stands first in the condition below, so that it also hears of ticks without
    // a picker under the pointer.
    const bool onPicker = element && element->openPicker;
    // Queued, so that the main window's timer goes on while the picker is open.
    if (m_rest.hasRested(onPicker ? point : std::nullopt, workspace().now()) && onPicker)
        QMetaObject::invokeMethod(this, element->openPicker, Qt::QueuedConnection);
}

bool TPenPanel::takesKey(const QKeyEvent& event) const {
    return !isGreyed() && !(event.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
}

bool TPenPanel::isStrokeOpen() const {
    const TPaper* paper = m_frame.activePaper();
    return paper && paper->isStrokeOpen();
}

// The answer points into the vector, so it must not be kept across a call of addElement.
const SPanelElement* TPenPanel::elementAt(QPoint widgetPoint) const {
    if (isGreyed()) return nullptr;
    const auto found = std::ranges::find_if(m_elements, [&](const SPanelElement& element) {
        return element.rect.contains(widgetPoint - m_origin) && holds(element.enabled);
    });
    return found == m_elements.end() ? nullptr : &*found;
}

void TPenPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont small = font();
    small.setPixelSize(kFontPixels);
    painter.setFont(small);
    for (const SPanelElement& element : m_elements) {
        if (!element.draw) continue;
        // Saved and restored around each element, so that a colour, clip or shift set by one does
        // not reach the next.
        painter.save();
        painter.translate(m_origin);
        element.draw(painter);
        painter.restore();
    }
    if (isGreyed()) painter.fillRect(rect(), withCoverage(m_veil, kGreying));
}

void TPenPanel::mousePressEvent(QMouseEvent* event) {
    // A second button pressed during a drag or a repeat ends it before anything new begins.
    endPress();
    const SPanelElement* element = elementAt(event->pos());
    if (!element) return;
    if (element->press) element->press({event->pos() - m_origin, event->button()});
    // Where resting opens pickers, a press does not. The middle button never does, though the
    // element's press function still gets it.
    if (element->openPicker && !workspace().profile().useAutoPopup && event->button() != Qt::MiddleButton)
        element->openPicker();
    update();
}

void TPenPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (isGreyed()) return pen().togglePenMode();
    if (const SPanelElement* element = elementAt(event->pos()); element && element->doubleClick)
        return element->doubleClick();
    // Qt sends this event in place of the second press, so without this call quick clicks on a
    // bar's button would lose every other step.
    mousePressEvent(event);
}

void TPenPanel::mouseMoveEvent(QMouseEvent* event) {
    // The release may have gone to a window that opened meanwhile.
    if (!event->buttons()) endPress();
    if (m_follow) return m_follow(event->pos() - m_origin);
    updateHint(event->pos());
}

void TPenPanel::mouseReleaseEvent(QMouseEvent* event) {
    endPress();
    // The hint and the cursor stood still during a drag, so they are brought up to date here.
    updateHint(event->pos());
    update();
}

void TPenPanel::updateHint(QPoint widgetPoint) {
    const SPanelElement* element = elementAt(widgetPoint);
    setCursor(element ? element->cursor : Qt::ArrowCursor);
    setHint(*this, element && element->hint ? element->hint() : QString());
}

} // namespace pictarelle
