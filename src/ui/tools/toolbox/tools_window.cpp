/*
 * Paints the palette of tool buttons and turns clicks, keys and a resting pointer into a tool, a
 * variant or a zoom. The order of kButtons settles every place: buttonRect() derives a button's
 * rectangle from its index, and both painting and hit testing go through it. The current tool and
 * the variants are held by the tool box, and its Tool change brings the repaint. The setting
 * useAutoPopup decides whether the picker of variants opens by a click or by resting on the button
 * of the current tool, never both.
 */
#include "ui/tools/toolbox/tools_window.h"

#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/tools/tool_box.h"
#include "engine/workspace/workspace.h"
#include "ui/canvas/draw_window.h"
#include "ui/controls/frame.h"
#include "ui/controls/hints.h"
#include "ui/controls/look/theme.h"
#include "ui/controls/panels/popup_form.h"
#include "ui/platform/qt_bridge.h"
#include "ui/tools/toolbox/tool_pictures.h"

#include <QMouseEvent>
#include <QPainter>

namespace pictarelle {
namespace {

// Two columns of 26 with 1 pixel before, between and after make 55. Nine rows of 23, 1 pixel on
// top and two gaps of 3 make 214. A change to kButtons, the button size or the gaps must be
// followed here.
constexpr QSize kClientSize{55, 214};
constexpr int kColumns = 2;

// Row by row.
constexpr std::array kButtons{
    eTool::Pen,    eTool::MoveLayer, eTool::Outline,   eTool::FilledShape, eTool::Bucket, eTool::Gradation,
    eTool::Line,   eTool::Text,      eTool::SelectBox, eTool::SelectFree,  eTool::Wand,   eTool::SelectText,
    eTool::Picker, eTool::Crop,      eTool::MoveView,  eTool::RotateView,  eTool::ZoomIn, eTool::ZoomOut,
};

// The selection tools, and those that do not paint, are set off by a gap.
constexpr std::array kRowsAfterGap{4, 6};
constexpr int kGap = 3;

bool isZoom(eTool tool) {
    return tool == eTool::ZoomIn || tool == eTool::ZoomOut;
}

} // namespace

TToolsWindow::TToolsWindow(IFrame& frame)
    : TToolWindow(eToolWindow::Tools, frame.mainWidget(), frame.workspace().profile().place(eToolWindow::Tools)),
      m_frame(frame), m_tools(frame.workspace().tools()) {
    setCaption("工具");
    setClientSize(kClientSize);
    // Without tracking, Qt reports moves only while a button is held, and the hints would not
    // appear.
    setMouseTracking(true);
    m_subscription = frame.workspace().changes().subscribe({eChange::Tool}, [this](const SChange&) { update(); });
    connect(&frame.notifier(), &CFrameSignals::ticked, this, &TToolsWindow::autoPopupTick);
}

void TToolsWindow::placeDefault() {
    constexpr QPoint kMargin{3, 3};
    moveFrame(mainClientRect().topLeft() + kMargin);
}

QRect TToolsWindow::buttonRect(eTool tool) {
    const auto found = std::ranges::find(kButtons, tool);
    if (found == kButtons.end()) return {};
    const int index = static_cast<int>(found - kButtons.begin()), row = index / kColumns;
    // Counts the gaps at or above the row. Crop has index 13, so it stands in row 6, column 1,
    // below two gaps: x is 1 + 27 = 28 and y is 1 + 6 * 23 + 2 * 3 = 145.
    const auto gaps = static_cast<int>(std::ranges::count_if(kRowsAfterGap, [&](int first) { return row >= first; }));
    return {QPoint(1 + index % kColumns * (kToolButtonSize.width() + 1),
                   1 + row * (kToolButtonSize.height() + 1) + gaps * kGap),
            kToolButtonSize};
}

// A point in the spaces between the buttons belongs to no tool.
std::optional<eTool> TToolsWindow::toolAtPoint(QPoint point) {
    for (const eTool tool : kButtons)
        if (buttonRect(tool).contains(point)) return tool;
    return std::nullopt;
}

void TToolsWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), theme::kStrip);
    // The variant is used as an index without a check, so the tool box must keep it within the
    // list of its tool.
    for (const eTool tool : kButtons)
        drawToolPicture(painter, buttonRect(tool).topLeft(), toolVariants(tool)[m_tools.variantOf(tool)],
                        tool == m_tools.tool());
}

bool TToolsWindow::zoomsAtOnce(eTool tool) const {
    return isZoom(tool) && m_frame.workspace().profile().zoomToolAsButton;
}

void TToolsWindow::clickButton(eTool tool) {
    // Asked first, so that a zoom button under this setting zooms even when its tool is the
    // current one, and is never selected by a click.
    if (zoomsAtOnce(tool)) {
        if (TDrawWindow* window = m_frame.activeChild()) window->zoomAtCentre(tool == eTool::ZoomIn);
    } else if (tool == m_tools.tool()) {
        popupOnClick(tool);
    } else {
        m_tools.selectPenTool(tool);
    }
}

// The zoom buttons reset the zoom whatever the setting says. The others offer their variants even
// when they are not the current tool.
void TToolsWindow::rightClickButton(eTool tool) {
    if (!isZoom(tool))
        popupOnClick(tool);
    else if (TDrawWindow* window = m_frame.activeChild())
        window->zoomResetCentred();
}

void TToolsWindow::popupOnClick(eTool tool) {
    if (!m_frame.workspace().profile().useAutoPopup) runVariantsPopup(tool);
}

void TToolsWindow::autoPopupTick() {
    if (!m_frame.workspace().profile().useAutoPopup) return;
    std::optional<QPoint> point = idlePointerIn(*this);
    // Only the button of the current tool counts; over another button or a gap the pointer is
    // treated as absent, and hasRested() is told so.
    if (point && toolAtPoint(*point) != m_tools.tool()) point.reset();
    // Queued, so that the timer goes on while the picker is open.
    if (m_rest.hasRested(point, m_frame.workspace().now()))
        QMetaObject::invokeMethod(
            this, [this] { runVariantsPopup(m_tools.tool()); }, Qt::QueuedConnection);
}

// The picker opens on the side of the palette on which the button stands.
void TToolsWindow::runVariantsPopup(eTool tool) {
    // The width of a button, 26, and 3 more.
    constexpr int kBesideButton = 29;
    const int count = static_cast<int>(toolVariants(tool).size());
    if (count < 2) return;

    std::vector<SPopupItem> items;
    for (const SToolMode mode : toolVariants(tool))
        items.push_back({toolPicture(mode, true, devicePixelRatio()), toolPicture(mode, false, devicePixelRatio())});
    const QRect button = buttonRect(tool);
    // A button in the left column has its right edge at x 26, below 55 / 2 = 27; one in the right
    // column has it at 53.
    const bool toTheLeft = button.right() < kClientSize.width() / 2;
    const QPoint shift(toTheLeft ? -kBesideButton : kBesideButton, 0);

    TPopupForm popup(this, mapToGlobal(button.topLeft()), std::move(items), count);
    // To the left the cell is counted back by the other variants: with three of them it is -2, so
    // that the last one, not the first, comes next to the button.
    popup.placeAtCell({toTheLeft ? 1 - count : 0, 0});
    popup.moveBy(shift);
    // The popup was moved away from the button, so its tolerance is stretched by the same distance
    // back towards it.
    popup.widenTolerance(-shift);
    popup.setCurrent(m_tools.variantOf(tool));
    // The current item is read only once the form was accepted, and an accepted form must have
    // one.
    if (m_frame.showModalForm(popup)) m_tools.setVariant(tool, *popup.getCurrent());
}

void TToolsWindow::mousePressEvent(QMouseEvent* event) {
    const std::optional<eTool> tool = toolAtPoint(event->pos());
    if (tool && event->button() == Qt::LeftButton) clickButton(*tool);
    if (tool && event->button() == Qt::RightButton) rightClickButton(*tool);
}

void TToolsWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    const std::optional<eTool> tool = toolAtPoint(event->pos());
    // Qt sends the second press of a quick pair as a double click. Passing it on lets fast clicks
    // on a zoom button each count. A left double click on another tool is dropped, or its second
    // half would open the picker of the tool that the first has just selected.
    if (tool && (isZoom(*tool) || event->button() != Qt::LeftButton)) mousePressEvent(event);
}

void TToolsWindow::mouseMoveEvent(QMouseEvent* event) {
    const std::optional<eTool> tool = toolAtPoint(event->pos());
    if (!tool) return;
    QString hint = toQString(toolCaption(*tool));
    // The key is put in front of the bar character, which stays in the text.
    if (zoomsAtOnce(*tool)) hint.replace("|", tool == eTool::ZoomIn ? "(F5)|" : "(F6)|");
    setHint(*this, hint);
}

bool TToolsWindow::handleKey(const QKeyEvent& event, const QWidget&) {
    // Auto-repeat is refused, since a key held down would run through the variants. Keys with Ctrl
    // or Alt are left to others, while Shift makes no difference.
    if (event.isAutoRepeat() || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    const std::optional<eTool> tool = toolOfKey(event.key());
    const TDrawWindow* window = m_frame.activeChild();
    // No tool changes by key while the active window is busy. Without a window it may.
    if (!tool || (window && window->isBusy())) return false;
    m_tools.selectOrCycle(*tool);
    return true;
}

} // namespace pictarelle
