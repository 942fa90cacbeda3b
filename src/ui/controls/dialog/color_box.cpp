/*
 * Runs the colour dialog and draws the swatch that opens it. A click, double click or Space leads
 * to chooseColor, which asks through askColor and hands a chosen colour to setColor; that repaints
 * and emits colorChanged. The custom colours are global to QColorDialog, so askColor swaps a
 * caller's own row in and out around the dialog.
 */
#include "ui/controls/dialog/color_box.h"

#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/platform/dialog_frame.h"
#include "ui/platform/qt_bridge.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace pictarelle {
namespace {

// The colour dialogs share one row of custom colours.
TCustomColors exchangeCustomColors(const TCustomColors& colors) {
    TCustomColors before{};
    // Each slot is read before it is overwritten, so passing the result to a second call undoes
    // the first and returns what the slots held in between.
    for (int i = 0; i < std::min(QColorDialog::customCount(), static_cast<int>(colors.size())); ++i) {
        before[i] = QColorDialog::customColor(i).rgb();
        QColorDialog::setCustomColor(i, QColor::fromRgb(colors[i]));
    }
    return before;
}

} // namespace

std::optional<uint32_t> askColor(QWidget* owner, uint32_t initial, TCustomColors* custom) {
    const TCustomColors shared = custom ? exchangeCustomColors(*custom) : TCustomColors{};
    QColorDialog dialog(toQColor(initial), owner);
    dialog.setWindowFlags(kDialogFrame);
    dialog.setWindowTitle("颜色");
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // The dialog may be closed by Cancel after a colour was added.
    if (custom) *custom = exchangeCustomColors(shared);
    if (!chosen) return std::nullopt;
    return toPixel(dialog.selectedColor());
}

TColorBox::TColorBox(uint32_t color, QSize size, QWidget* parent) : QWidget(parent), m_color(color) {
    setFixedSize(size);
    setFocusPolicy(Qt::StrongFocus);
}

void TColorBox::setColor(uint32_t color) {
    // A slot that sets the same colour again ends here, without another signal.
    if (color == m_color) return;
    m_color = color;
    update();
    emit colorChanged(color);
}

void TColorBox::chooseColor() {
    // Cancel gives an empty result, which leaves the colour alone and emits nothing.
    if (const std::optional<uint32_t> color = askColor(this, m_color, m_customColors)) setColor(*color);
}

void TColorBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), isEnabled() ? toQColor(m_color) : theme::kFace);
    frameRect(painter, rect().adjusted(1, 1, -1, -1), Qt::white);
    frameRect(painter, rect(), !isEnabled() ? theme::kShadow : hasFocus() ? theme::kAccent : theme::kInk);
}

void TColorBox::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that was pressed, so dragging off the box before letting
    // go cancels the click.
    if (m_opensOnClick && event->button() == Qt::LeftButton && rect().contains(event->pos())) chooseColor();
}

void TColorBox::mouseDoubleClickEvent(QMouseEvent*) {
    if (!m_opensOnClick) chooseColor();
}

void TColorBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space)
        chooseColor();
    else
        QWidget::keyPressEvent(event);
}

} // namespace pictarelle
