/*
 * Paints the name bar and the preview of the current item, and reports a left press on the bar.
 * The preview is drawn at the first paint that needs it and then reused, until refresh drops it or
 * its area changes size. Both rectangles are computed anew from the panel's size and the list's
 * width, so painting and hit testing agree.
 */
#include "ui/sets/windows/option_panel.h"

#include "engine/workspace/sets/set_model.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/platform/qt_bridge.h"
#include "ui/sets/windows/cell_grid.h"

#include <QMouseEvent>
#include <QPainter>

namespace pictarelle {

QString nameOrUntitled(const CSetModel& model, int index) {
    const std::string name = model.itemName(index);
    return name.empty() ? "(untitled)" : toQString(name);
}

COptionPanel::COptionPanel(const CSetModel& model) : m_model(model) {}

void COptionPanel::setListWidth(int width) {
    m_listWidth = width;
    update();
}

QRect COptionPanel::nameBarRect() const {
    constexpr int kWidestText = 316;
    return {2, 4, std::min(width() - 4, 2 * scrollBarWidth() + kWidestText), 17};
}

// Centred, and 8 pixels wider than the list if the panel has room. At the least panel height of
// 118 it is 118 - 84 - 4 = 30 pixels high.
QRect COptionPanel::previewRect() const {
    constexpr int kTop = 84, kBottomMargin = 4, kBeyondList = 8;
    const int previewWidth = std::min(m_listWidth + kBeyondList, width() - 2);
    return {(width() - previewWidth) / 2, kTop, previewWidth, height() - kTop - kBottomMargin};
}

void COptionPanel::refresh() {
    // A changed item leaves the size as it was, so the paint code could not tell by itself that
    // the picture is out of date.
    m_preview.reset();
    update();
}

void COptionPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), theme::kFace);
    painter.fillRect(1, 0, m_listWidth - 2, 1, Qt::white);
    painter.fillRect(1, 1, m_listWidth - 2, 1, kDarkEdge);
    drawNameBar(painter);
    drawFramedPreview(painter);
}

void COptionPanel::drawNameBar(QPainter& painter) const {
    constexpr QColor kFrame{0x55, 0x55, 0x55, 200};
    const QRect bar = nameBarRect();
    painter.fillRect(bar, Qt::white);
    frameRect(painter, bar, kFrame);
    const int current = m_model.curIndex();
    const QString name = current < 0 ? "--- no data ---" : nameOrUntitled(m_model, current);
    painter.setPen(theme::kInk);
    painter.drawText(bar, Qt::AlignCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(name, Qt::ElideRight, bar.width() - 4));
}

void COptionPanel::drawFramedPreview(QPainter& painter) {
    constexpr QColor kNoPreview{0x66, 0x66, 0x66};
    const QRect area = previewRect();
    if (area.isEmpty()) return;
    // An empty optional means not drawn yet, a null image means there is nothing to show. The
    // latter is kept too, so drawPreview is not asked again at each paint.
    if (!m_preview || m_previewSize != area.size()) {
        m_previewSize = area.size();
        m_preview = m_model.curIndex() < 0 ? QImage() : drawPreview(m_previewSize);
    }
    if (m_preview->isNull())
        painter.fillRect(area, kNoPreview);
    else
        painter.drawImage(area.topLeft(), *m_preview);
    // The edge lies just outside the picture, which is why previewRect stays 2 pixels narrower
    // than the panel.
    drawRaisedEdge(painter, area.adjusted(-1, -1, 1, 1));
}

void COptionPanel::mousePressEvent(QMouseEvent* event) {
    const QRect bar = nameBarRect();
    if (event->button() == Qt::LeftButton && bar.contains(event->pos()))
        emit nameBarPressed(mapToGlobal(QPoint(bar.center().x(), bar.top())));
}

} // namespace pictarelle
