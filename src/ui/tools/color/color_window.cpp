/*
 * Shows the drawing colour as a marker in a field of shades and an arrow on a hue bar, and picks a
 * new one from either by mouse. A colour change only marks the field as stale and asks for a
 * repaint; the field is redrawn, and the marker searched for, when a paint or a pick next needs
 * them. A press chooses the field or the bar, and moves and the release then go to that one until
 * the drag ends.
 */
#include "ui/tools/color/color_window.h"

#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "ui/controls/frame.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/controls/windows/tool_frame.h"
#include "ui/platform/qt_bridge.h"
#include "ui/tools/color/color_swatch.h"

#include <QMouseEvent>
#include <QPainter>

namespace pictarelle {
namespace {

constexpr int kLastHue = 359;
constexpr int kLastHueRow = TGColWindow::kHueBar.height() - 1;

} // namespace

TGColWindow::TGColWindow(IFrame& frame)
    : TToolWindow(eToolWindow::Color, frame.mainWidget(), frame.workspace().profile().place(eToolWindow::Color)),
      m_frame(frame), m_colors(frame.workspace().colors()), m_field(fromQt(kField.size())) {
    setCaption("颜色 窗口", "Color");
    setClientSize(kColorWindowSize);
    new CColorSwatch(frame.workspace(), *this);
    // A new background colour also brings the hue back to the drawing colour's own.
    m_subscription = frame.workspace().changes().subscribe({eChange::Foreground, eChange::Background},
                                                           [this](const SChange&) { updateColor(); });
}

// Two pixels to the left of the navigator's frame, or of the main window's top-right corner when
// there is no navigator.
void TGColWindow::placeDefault() {
    constexpr int kGap = 2;
    const TToolWindow* navigator = m_frame.toolWindow(eToolWindow::Navigator);
    const QPoint corner = navigator ? navigator->floatingFrame().pos() : mainClientRect().topRight();
    moveFrame(corner - QPoint(frameSize().width() + kGap, 0));
}

void TGColWindow::updateColor() {
    // A colour picked in the field leaves the marker under the pointer, though other places may be as near to it.
    if (m_colors.lastSource() != eColorSource::Field) m_fieldStale = true;
    update();
}

// Picking calls this as well as painting, since a press can come before the repaint and must not
// read shades of the previous hue. The flag is cleared by the same step that tests it, so a second
// call does nothing.
void TGColWindow::refreshField() {
    if (!std::exchange(m_fieldStale, false)) return;
    drawField();
    findColorInField();
}

// Each row is blended between its two ends. The left end fades from white to black going down and
// the right end from the pure hue to black, so the whole bottom row is black.
void TGColWindow::drawField() {
    const int lastRow = m_field.height() - 1, lastColumn = m_field.width() - 1;
    for (int y = 0; y <= lastRow; ++y) {
        const uint32_t left = lerpColour(kRgbMask, 0, lastRow, y);
        const uint32_t right = lerpColour(m_colors.pureHueColor(), 0, lastRow, y);
        for (int x = 0; x <= lastColumn; ++x) m_field.setPixel(x, y, lerpColour(left, right, lastColumn, x));
    }
}

// A nearer pixel replaces the best one and an equal one does not, so among equals the first from
// the top left wins: for black, the left end of the bottom row. An exact match ends the search
// after its row. If nothing is nearer than the starting limit, the marker stays where it was.
void TGColWindow::findColorInField() {
    constexpr int kFarthest = 10000;
    const uint32_t color = m_colors.foreground();
    int best = kFarthest;
    for (int y = 0; y < m_field.height() && best > 0; ++y) {
        for (int x = 0; x < m_field.width(); ++x) {
            const int distance = colorDistSq(m_field.getPixel(x, y), color);
            if (distance >= best) continue;
            best = distance;
            m_marker = {x, y};
        }
    }
}

void TGColWindow::drawHueBar(QPainter& painter) const {
    for (int y = 0; y <= kLastHueRow; ++y) {
        // The division gives whole degrees: row 0 is hue 0, row 52 is 52 * 359 / 105 = 177, and
        // row 105 is 359.
        const uint32_t hue = hsvToPixel({intToFix(y * kLastHue / kLastHueRow), kFullComponent, kFullComponent});
        painter.fillRect(kHueBar.left(), kHueBar.top() + y, kHueBar.width(), 1, toQColor(hue));
    }
}

// A dark outline on a white one shows on any colour.
void TGColWindow::drawMarkers(QPainter& painter) const {
    constexpr qreal kRadius = 4;
    constexpr QPointF kPixelCenter{0.5, 0.5};
    const QPointF spot = kField.topLeft() + toQt(m_marker) + kPixelCenter;
    // The reverse of the bar's scale: hue 180 gives 180 * 105 / 359 = row 52. A negative hue, as a
    // grey can have, is raised to 0 first.
    const int hueRow = std::max(fixToInt(m_colors.hue()), 0) * kLastHueRow / kLastHue;
    const QPointF base = kHueBar.topLeft() + QPoint(0, hueRow) + kPixelCenter;
    const QPolygonF arrow({base - QPointF(0, kRadius), base + QPointF(kRadius + 1, 0), base + QPointF(0, kRadius)});

    painter.setRenderHint(QPainter::Antialiasing);
    // The wide white pen must come first, or it would cover the dark line.
    for (const QPen& pen : {QPen(Qt::white, 2.5), QPen(theme::kInk, 1)}) {
        painter.setPen(pen);
        painter.drawEllipse(spot, kRadius, kRadius);
        painter.drawPolygon(arrow);
    }
}

void TGColWindow::paintEvent(QPaintEvent*) {
    constexpr QPoint kFirstLabel{4, 8}, kLabelStep{0, 19};
    refreshField();
    QPainter painter(this);
    const SRgb rgb = pixelToRgb(m_colors.foreground());
    drawLabel(painter, kFirstLabel, QString::asprintf("R: %03d", rgb.red));
    drawLabel(painter, kFirstLabel + kLabelStep, QString::asprintf("G: %03d", rgb.green));
    drawLabel(painter, kFirstLabel + 2 * kLabelStep, QString::asprintf("B: %03d", rgb.blue));

    drawRaster(painter, kField.topLeft(), m_field);
    drawHueBar(painter);
    // The frames lie one pixel outside, so they hide no shade that can be picked.
    for (const QRect& box : {kField, kHueBar}) frameRect(painter, box.adjusted(-1, -1, 1, 1), theme::kShadow);
    drawMarkers(painter);
}

// A drag that leaves the field goes on along its edge, because the point is clamped. Staying on
// the marker sets nothing. The source given with the colour is what keeps updateColor() from
// searching again and moving the marker away from the pointer.
void TGColWindow::pickFieldAt(SPoint point) {
    refreshField();
    clampPointToPixels(point, m_field.size());
    if (!m_field.isValid() || point == m_marker) return;
    m_marker = point;
    m_colors.setForeground(m_field.getPixel(point.x, point.y), eColorSource::Field);
}

// Saturation and value come from the drawing colour and only the hue is replaced, here with its
// fraction: row 52 gives about 177.8. The hue is passed beside the pixel because a grey pixel is
// the same for every hue.
void TGColWindow::pickHueAt(int y) {
    SHsvColor hsv = pixelToHsv(m_colors.foreground());
    hsv.hue = fixRatio(std::clamp(y, 0, kLastHueRow) * kLastHue, kLastHueRow);
    if (hsv.hue != m_colors.hue()) m_colors.setHsvColor(hsv, hsvToPixel(hsv));
}

void TGColWindow::pickAt(const QMouseEvent& event) {
    // The area pressed first decides, not the one now under the pointer, so a drag from the field
    // across the bar still picks from the field.
    if (m_drag == eDrag::Field) pickFieldAt(fromQt(event.pos() - kField.topLeft()));
    if (m_drag == eDrag::HueBar) pickHueAt(event.pos().y() - kHueBar.top());
}

void TGColWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_drag = kField.contains(event->pos())    ? eDrag::Field
             : kHueBar.contains(event->pos()) ? eDrag::HueBar
                                              : eDrag::None;
    pickAt(*event);
}

void TGColWindow::mouseReleaseEvent(QMouseEvent* event) {
    // The last position is picked before the drag is cleared, as without a drag pickAt() does
    // nothing.
    pickAt(*event);
    m_drag = eDrag::None;
}

} // namespace pictarelle
