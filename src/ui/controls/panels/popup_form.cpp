/*
 * Shows a grid of pictures in a popup dialog and records which cell is pressed. Pressing a cell
 * does not close it: the choice can change until the pointer leaves the tolerance area, a press
 * lands outside, the right button is pressed alone or a key arrives. Each of these calls accept(),
 * and done() works out the real result from m_chosen. The tolerance is kept in window coordinates,
 * so it has to be adjusted when the window is pushed back onto the screen.
 */
#include "ui/controls/panels/popup_form.h"

#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/platform/screen.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace pictarelle {
namespace {

constexpr int kBorder = 3;
constexpr QPoint kGridOrigin{kBorder, kBorder};

} // namespace

// There must be at least one item and one column. The cell size is read from m_items, which is
// declared earlier and so already holds the moved items.
TPopupForm::TPopupForm(QWidget* opener, QPoint origin, std::vector<SPopupItem> items, int columns)
    : QDialog(opener, Qt::Popup), m_items(std::move(items)), m_columns(columns),
      m_cellSize(m_items.front().selected.deviceIndependentSize().toSize()), m_origin(origin) {
    // Rounds up: 9 items in 4 columns need (9 + 3) / 4 = 3 rows.
    const int rows = (static_cast<int>(m_items.size()) + columns - 1) / columns;
    setFixedSize(columns * m_cellSize.width() + 2 * kBorder, rows * m_cellSize.height() + 2 * kBorder);
    m_tolerance = rect();
    // Without tracking, moves would arrive only while a button is held, and neither hovering nor
    // leaving would be noticed.
    setMouseTracking(true);
    placeAtCell({});
}

void TPopupForm::placeAtCell(QPoint cellOffset) {
    // Counted from the origin, not the present position, so it undoes an earlier moveBy. Taking
    // off the border puts the cell, not the frame, on the origin.
    move(m_origin + QPoint(cellOffset.x() * m_cellSize.width(), cellOffset.y() * m_cellSize.height()) - kGridOrigin);
}

bool TPopupForm::setCurrent(int index) {
    if (index < 0 || index >= std::ssize(m_items)) return false;
    m_current = index;
    update();
    return true;
}

QRect TPopupForm::cellRect(int index) const {
    // Index 5 in 4 columns lies in column 1 of row 1.
    const QPoint corner(index % m_columns * m_cellSize.width(), index / m_columns * m_cellSize.height());
    return {kGridOrigin + corner, m_cellSize};
}

std::optional<int> TPopupForm::cellAt(QPoint point) const {
    // Cells without a picture are passed over, so they can be neither hovered nor chosen.
    for (int index = 0; index < std::ssize(m_items); ++index)
        if (cellRect(index).contains(point) && !m_items[index].selected.isNull()) return index;
    return std::nullopt;
}

void TPopupForm::done(int) {
    // The argument is ignored, so accept() serves as a plain close and still gives Rejected when
    // nothing was chosen.
    QDialog::done(m_chosen ? Accepted : Rejected);
}

void TPopupForm::setVisible(bool visible) {
    if (visible) {
        // The pointer stays on the opener's button when the screen's edge pushes the picker aside.
        const QRect wanted = m_tolerance.translated(pos());
        clampWindowToScreen(*this);
        // Brings the area wanted on the screen back into window coordinates. If the window was
        // pushed 40 pixels left, that area now starts 40 pixels further right, and both are
        // tolerated.
        m_tolerance |= wanted.translated(-pos());
    }
    QDialog::setVisible(visible);
}

void TPopupForm::drawCell(QPainter& painter, int index) const {
    constexpr int kDimming = 96;
    const SPopupItem& item = m_items[index];
    const QRect cell = cellRect(index);
    if (item.selected.isNull()) return;

    const bool isCurrent = index == m_current;
    painter.drawPixmap(cell.topLeft(), isCurrent || item.normal.isNull() ? item.selected : item.normal);
    // Darkens the selected picture where it stands in for a missing normal one.
    if (!isCurrent && item.normal.isNull()) painter.fillRect(cell, withCoverage(Qt::black, kDimming));
    if (index == m_hovered) frameRect(painter, cell, Qt::red);
}

void TPopupForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    frameRect(painter, rect(), theme::kInk);
    for (int index = 0; index < std::ssize(m_items); ++index) drawCell(painter, index);
}

void TPopupForm::mousePressEvent(QMouseEvent* event) {
    const bool rightAlone = event->buttons().testFlag(Qt::RightButton) && !event->buttons().testFlag(Qt::LeftButton);
    // A popup also receives presses made outside it.
    if (rightAlone || !rect().contains(event->pos())) return accept();

    const std::optional<int> cell = cellAt(event->pos());
    // Pressing the current cell changes nothing, so it does not count as a choice. Once set,
    // m_chosen stays true, even if the user goes back to the first cell.
    if (cell && cell != m_current) m_chosen = setCurrent(*cell);
}

void TPopupForm::mouseMoveEvent(QMouseEvent* event) {
    if (!m_tolerance.contains(event->pos())) return accept();
    m_hovered = cellAt(event->pos());
    update();
}

// The picker opens by itself where the pointer rests, and a key is meant for whatever the user was doing. Posted, it
// arrives once the picker's run has ended.
void TPopupForm::keyPressEvent(QKeyEvent* event) {
    // Qt owns the event being handled, while postEvent takes ownership of what it is given, hence
    // the clone.
    if (QWidget* opener = parentWidget()) QCoreApplication::postEvent(opener, event->clone());
    accept();
}

} // namespace pictarelle
