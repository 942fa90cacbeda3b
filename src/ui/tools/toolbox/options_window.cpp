/*
 * Paints the options of the current tool and turns presses and drags on them into changes of the
 * variant, the pen or the view. Both painting and hit testing take their places from m_layout,
 * which showTool() looks up anew when the tool changes, so an element without a place is neither
 * drawn nor pressed. No bar is kept: bar() builds one from the present pen or view whenever it is
 * needed. The window does not repaint after its own edits but waits for the workspace to announce
 * them to the subscription made in the constructor.
 */
#include "ui/tools/toolbox/options_window.h"

#include "engine/core/fixed.h"
#include "engine/document/paper.h"
#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/tools/mode_mngr.h"
#include "engine/workspace/tools/tool_box.h"
#include "engine/workspace/tools/tool_readout.h"
#include "engine/workspace/workspace.h"
#include "ui/canvas/draw_window.h"
#include "ui/controls/frame.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/controls/windows/tool_frame.h"
#include "ui/platform/qt_bridge.h"
#include "ui/platform/screen.h"
#include "ui/tools/pen_size_bar.h"
#include "ui/tools/shown_pen.h"
#include "ui/tools/toolbox/fill_panel.h"
#include "ui/tools/toolbox/tool_pictures.h"
#include "ui/tools/toolbox/view_menus.h"

#include <QMouseEvent>
#include <QPainter>

namespace pictarelle {
namespace {

constexpr int kWidth = 200, kFontPixels = 11;
constexpr QPoint kVariantOrigin{10, 8};
constexpr QSize kColorBoxSize{32, 20}, kZoomBoxSize{95, 16};

// The middle is the vertical centre of the text: the rectangle is 16 high and starts 8 above it,
// so a middle of 18 covers y 10 to 25. Text wider than 132 pixels ends in an ellipsis.
void drawLine(QPainter& painter, std::optional<int> middle, const QString& text) {
    constexpr QRect kLine{62, -8, 132, 16};
    if (!middle) return;
    painter.drawText(kLine.translated(0, *middle), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, kLine.width()));
}

} // namespace

TOptWindow::TOptWindow(IFrame& frame)
    : TToolWindow(eToolWindow::Options, frame.mainWidget(), frame.workspace().profile().place(eToolWindow::Options)),
      m_frame(frame), m_workspace(frame.workspace()), m_panelFill(new CFillPanel(m_workspace.profile(), *this)) {
    QFont small = font();
    small.setPixelSize(kFontPixels);
    setFont(small);
    setCaption("控制");
    // Needed once by hand, because the subscriber below calls it only for a tool that differs from
    // m_tool, and m_layout has no places until then.
    showTool();

    using enum eChange;
    m_subscription = m_workspace.changes().subscribe(
        {Tool, Mode, Readout, Pen, PenMode, ReplayPen, View, ActiveDocument}, [this](const SChange& change) {
            // A Tool change that leaves the tool as it was must not come to showTool(), which
            // would end a drag and resize the window; it only repaints.
            if (change.what == Tool && m_workspace.tools().tool() != m_tool) showTool();
            update();
        });
    // With this window as the context object, Qt drops the connection when the window is
    // destroyed.
    connect(&frame.notifier(), &CFrameSignals::statusPanelClicked, this, [&frame](eStatusPanel panel, QPoint point) {
        if (panel == eStatusPanel::Zoom) popupZoomMenu(frame, point);
        if (panel == eStatusPanel::Angle) popupAngleMenu(frame, point);
    });
}

void TOptWindow::placeDefault() {
    // The navigator must already have its own place. QRect::bottomLeft() is still inside the
    // rectangle, hence the one added: a navigator at y 100 and 150 high ends at 249, and this
    // window starts at 250.
    const QRect navigator = m_frame.toolWindow(eToolWindow::Navigator)->floatingFrame().geometry();
    moveFrame(navigator.bottomLeft() + QPoint(0, 1));
}

void TOptWindow::showTool() {
    m_tool = m_workspace.tools().tool();
    m_layout = findLayout(m_tool);
    // Otherwise a drag begun under the former tool would go on with the same kind of bar in the
    // new layout.
    m_dragged.reset();
    m_panelFill->setVisible(m_layout.fillPanel.has_value());
    if (m_layout.fillPanel) {
        m_panelFill->showFillOptions(m_tool);
        m_panelFill->move(*m_layout.fillPanel);
    }
    setClientSize({kWidth, m_layout.height});
    // The height differs from tool to tool, so a window near the lower edge could grow off the
    // screen.
    clampWindowToScreen(*window());
}

// The view keeps its angle in (-360, 0].
int TOptWindow::shownAngle() const {
    // The sign is turned and the fraction cut: -90.5 is shown as 90, and the result lies in 0 to
    // 359. Without a picture it is 0.
    const TPaper* paper = m_frame.activePaper();
    return paper ? truncToInt(-paper->view().viewAngleDeg()) : 0;
}

std::optional<CImageBar> TOptWindow::bar(eBar which) const {
    // The enumerator serves as the index, so the array must keep the order of eBar.
    const std::optional<QPoint> place =
        std::array{m_layout.sizeBar, m_layout.densityBar, m_layout.angleBar}[static_cast<size_t>(which)];
    if (!place) return std::nullopt;

    CImageBar shown(eBarKind::Long, *place);
    if (which == eBar::Angle) {
        // A full turn is the same angle as 0, so the range ends one before it.
        shown.setRange(0, kFullTurn - 1, 1);
        shown.setValue(shownAngle());
    } else if (which == eBar::Density) {
        shown.setRange(0, 100, 1);
        // The bar stands at 1 even for an opacity of 0. An opacity of 0.29 comes out just under 29
        // and is cut to 28 here, while drawBar() and pressBar() add 0.01 first and get 29.
        shown.setValue(std::max(1, truncToInt(shownPen(m_frame).stroke->getOpacity() * 100.0)));
    } else if (m_workspace.pen().isBrushMode()) {
        setBarFromPenShape(shown, *shownPen(m_frame).penShape);
    } else {
        setBarFromPenSize(shown, shownPen(m_frame).stroke->width());
    }
    return shown;
}

QRect TOptWindow::variantRect(int index) const {
    // Without a column count, index + 1 columns keep each button in row 0. With two columns, index
    // 3 falls in column 1 of row 1, at x 10 + 26 = 36 and y 8 + 22 = 30. When the tool shows no
    // variants the rectangle is empty, so no press can hit it.
    const int columns = m_layout.variantColumns > 0 ? m_layout.variantColumns : index + 1;
    const QPoint cell(index % columns * kToolButtonSize.width(), index / columns * kToolButtonSize.height());
    return m_layout.variants ? QRect(kVariantOrigin + cell, kToolButtonSize) : QRect();
}

void TOptWindow::drawVariants(QPainter& painter) const {
    if (!m_layout.variants) return;
    int index = 0;
    for (const SToolMode mode : toolVariants(m_tool))
        drawToolPicture(painter, variantRect(index++).topLeft(), mode, m_workspace.modes().isMode(mode));
}

void TOptWindow::drawReadout(QPainter& painter) const {
    if (!m_frame.activePaper()) return;
    const SToolReadout& readout = m_workspace.readout();
    // Where a layout gives both the same line, the coordinates give way as soon as the first info
    // line has text. Two absent places compare equal as well, but then drawLine() would draw
    // nothing anyway.
    const bool positionCovered = m_layout.position == m_layout.info1 && !readout.infoLine1.empty();
    if (!positionCovered)
        drawLine(painter, m_layout.position,
                 QString::asprintf("x : %4.1f   y : %4.1f", readout.position.x, readout.position.y));
    drawLine(painter, m_layout.info1, toQString(readout.infoLine1));
    drawLine(painter, m_layout.info2, toQString(readout.infoLine2));
}

void TOptWindow::drawBar(QPainter& painter, eBar which) const {
    constexpr QPoint kLabelOffset{-32, 0}, kValueOffset{104, 0};
    constexpr int kDimming = 100;
    const std::optional<CImageBar> shown = bar(which);
    if (!shown) return;
    shown->draw(painter);

    const SPaintContext pen = shownPen(m_frame);
    const bool brush = m_workspace.pen().isBrushMode();
    QString label, value;
    if (which == eBar::Size) {
        // In brush mode the number is the radius of the pen shape, but for an image tip it is
        // labelled as a scale.
        label = brush && pen.penShape->isImageTip() ? "缩放" : "半径";
        value = QString::asprintf("%3.1f", brush ? pen.penShape->getRadius() : pen.stroke->width());
    } else if (which == eBar::Density) {
        label = "浓度";
        value = QString::asprintf("%3d%%", truncToInt(pen.stroke->getOpacity() * 100.0 + 0.01));
    } else {
        label = "角度";
        value = QString::asprintf("%3d°", shownAngle());
        // Painted over the bar but before the label and the value, so only the bar looks disabled.
        if (!m_frame.activePaper()) painter.fillRect(shown->rect(), withCoverage(theme::kFace, kDimming));
    }
    drawLabel(painter, shown->rect().topLeft() + kLabelOffset, label);
    drawLabel(painter, shown->rect().topLeft() + kValueOffset, value);
}

void TOptWindow::drawColorBox(QPainter& painter) const {
    if (!m_layout.colorBox || !m_frame.activePaper()) return;
    const QRect box(*m_layout.colorBox, kColorBoxSize);
    // Without a colour in the readout the box is only framed.
    if (const std::optional<uint32_t> color = m_workspace.readout().color) painter.fillRect(box, toQColor(*color));
    frameRect(painter, box, theme::kInk);
}

void TOptWindow::drawZoomBox(QPainter& painter) const {
    if (!m_layout.zoomBox) return;
    const QRect box(*m_layout.zoomBox, kZoomBoxSize);
    painter.fillRect(box, Qt::white);
    frameRect(painter, box, theme::kShadow);
    // The box stays on show, empty, while no picture is open.
    if (const TPaper* paper = m_frame.activePaper())
        painter.drawText(box, Qt::AlignCenter,
                         QString::asprintf("%d%%", truncToInt(paper->view().getZoomScale() * 100.0)));
}

void TOptWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawVariants(painter);
    drawReadout(painter);
    for (const eBar which : {eBar::Size, eBar::Density, eBar::Angle}) drawBar(painter, which);
    drawColorBox(painter);
    drawZoomBox(painter);
}

// The way back from bar(): it writes a bar's value to where bar() reads it. A shown angle of 90 is
// handed to the window as 270, the same direction as the -90 of the view, and a shown 0 goes out
// as a full turn.
void TOptWindow::applyBar(eBar which, int value) {
    if (which == eBar::Size)
        setSizeFromBarPos(m_workspace.pen(), value);
    else if (which == eBar::Density)
        m_workspace.pen().setOpacityPct(value);
    else if (TDrawWindow* window = m_frame.activeChild())
        window->setRotation(static_cast<float>(kFullTurn - value));
}

void TOptWindow::pressBar(eBar which, QPoint point) {
    std::optional<CImageBar> pressed = bar(which);
    if (!pressed) return;
    // The bar may stand one below its text, from which a step would go nowhere.
    if (which == eBar::Density) pressed->setValue(truncToInt(m_workspace.pen().opacity() * 100.0 + 0.01));
    const auto [part, changed] = pressed->click(point);
    if (part == eBarPart::None) return;
    // Only the track starts a drag; a press on an arrow is one step, and moving the mouse
    // afterwards does nothing.
    if (part == eBarPart::Track) m_dragged = which;

    // The track gets -1 as well, but the two branches that read the direction leave the track out.
    const int direction = part == eBarPart::Increase ? 1 : -1;
    if (which == eBar::Size && part != eBarPart::Track) {
        // The bar's first position stands for several of the smallest sizes, so it still steps down from there.
        if (changed || direction < 0) stepPenSize(m_workspace.pen(), direction);
    } else if (which == eBar::Angle && part != eBarPart::Track) {
        // The arrows go round where the bar would stop at its end. Adding a full turn keeps the
        // remainder from going negative: down from 0 gives 359, up from 359 gives 0.
        applyBar(which, (shownAngle() + direction + kFullTurn) % kFullTurn);
    } else if (changed) {
        applyBar(which, pressed->value());
    }
}

void TOptWindow::mousePressEvent(QMouseEvent* event) {
    const std::span<const SToolMode> variants = toolVariants(m_tool);
    // A press on the variant already set, or on the button of a tool with just one, changes
    // nothing and falls through to the bars.
    for (int index = 0; index < std::ssize(variants); ++index)
        if (variants.size() > 1 && variantRect(index).contains(event->pos()) &&
            !m_workspace.modes().isMode(variants[index]))
            return m_workspace.tools().setVariant(m_tool, index);

    for (const eBar which : {eBar::Size, eBar::Density, eBar::Angle}) pressBar(which, event->pos());

    if (m_layout.zoomBox && QRect(*m_layout.zoomBox, kZoomBoxSize).contains(event->pos()))
        popupZoomMenu(m_frame, mapToGlobal(*m_layout.zoomBox + QPoint(kZoomBoxSize.width() / 2, 0)));
}

void TOptWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragged) return;
    // Built anew for each move, so the new position is measured against the present value, and a
    // bar that the layout no longer has ends the matter here.
    std::optional<CImageBar> dragged = bar(*m_dragged);
    if (dragged && dragged->setValue(dragged->valueAtX(event->pos().x()))) applyBar(*m_dragged, dragged->value());
}

} // namespace pictarelle
