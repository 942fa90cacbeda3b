/*
 * Paints the two colour boxes and turns left clicks into colour swaps. Which box holds the drawing
 * colour is a flag in the workspace's colour manager, so painting and clicking both go there for
 * it.
 */
#include "ui/tools/color/color_swatch.h"

#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/workspace.h"
#include "ui/controls/look/drawing.h"
#include "ui/platform/qt_bridge.h"

#include <QMouseEvent>
#include <QPainter>

namespace pictarelle {
namespace {

constexpr QRect kPlace{6, 70, 40, 40};
constexpr QRect kUpperLeft{0, 0, 30, 25}, kLowerRight{10, 15, 30, 25};
constexpr QColor kBackgroundFrame{0x55, 0x55, 0x55}, kDrawingFrame{255, 0, 0};

} // namespace

CColorSwatch::CColorSwatch(CWorkspace& workspace, QWidget& window) : QWidget(&window), m_colors(workspace.colors()) {
    setObjectName("swatch");
    setGeometry(kPlace);
    m_subscription =
        workspace.changes().subscribe({eChange::Foreground, eChange::Background}, [this](const SChange&) { update(); });
}

void CColorSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const auto drawBox = [&](bool lowerRight, uint32_t color, const QColor& frame) {
        const QRect box = lowerRight ? kLowerRight : kUpperLeft;
        painter.fillRect(box, toQColor(color));
        frameRect(painter, box, frame);
    };
    // The background's box goes first, so that the drawing colour's box covers it where the two
    // overlap.
    drawBox(!m_colors.drawBoxLowerRight, m_colors.background(), kBackgroundFrame);
    drawBox(m_colors.drawBoxLowerRight, m_colors.foreground(), kDrawingFrame);
}

void CColorSwatch::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // With the drawing colour at the upper left, a click at (35, 35) moves the flag to the lower
    // right and then swaps, so the clicked box keeps its colour but now holds the drawing colour.
    // A click outside both boxes only swaps.
    if (kLowerRight.contains(event->pos()))
        m_colors.drawBoxLowerRight = true;
    else if (kUpperLeft.contains(event->pos()))
        m_colors.drawBoxLowerRight = false;
    m_colors.swapColors();
    update();
}

} // namespace pictarelle
