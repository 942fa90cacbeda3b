#include "ui/app/docking/tab_pages.h"

#include "ui/controls/look/theme.h"
#include "ui/controls/windows/tool_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace pictarelle {
namespace {

constexpr int kTabHeight = 19, kTabPadding = 7;

} // namespace

void CTabPages::add(TToolWindow& client) {
    m_clients.push_back(&client);
    client.moveInto(*this, TToolWindow::eHosting::Docked);
    activate(&client);
}

void CTabPages::remove(TToolWindow& client) {
    std::erase(m_clients, &client);
    activate(m_active == &client ? nullptr : m_active);
}

void CTabPages::activate(TToolWindow* client) {
    if (!client || !client->isShown()) {
        const auto first = std::ranges::find_if(m_clients, &TToolWindow::isShown);
        client = first == m_clients.end() ? nullptr : *first;
    }
    m_active = client;
    arrange();
    for (TToolWindow* each : m_clients) each->setVisible(each == m_active);
    emit activated();
}

std::vector<CTabPages::STab> CTabPages::layOutTabs() const {
    std::vector<STab> tabs;
    QPoint corner;
    for (TToolWindow* client : m_clients) {
        if (!client->isShown()) continue;
        const int tabWidth = fontMetrics().horizontalAdvance(client->tabText()) + 2 * kTabPadding;
        if (corner.x() > 0 && corner.x() + tabWidth > width()) corner = {0, corner.y() + kTabHeight};
        tabs.push_back({client, {corner, QSize(tabWidth, kTabHeight)}});
        corner.rx() += tabWidth;
    }
    return tabs;
}

QRect CTabPages::tabRect(const TToolWindow& client) const {
    for (const STab& tab : layOutTabs())
        if (tab.client == &client) return tab.rect;
    return {};
}

int CTabPages::headerHeight() const {
    const std::vector<STab> tabs = layOutTabs();
    return tabs.empty() ? 0 : tabs.back().rect.bottom() + 1;
}

void CTabPages::arrange() {
    update();
    if (!m_active) return;
    setMinimumSize(m_active->minimumSize() + QSize(0, headerHeight()));
    m_active->setGeometry(rect().adjusted(0, headerHeight(), 0, 0));
}

void CTabPages::paintEvent(QPaintEvent*) {
    constexpr int kMarkHeight = 2;
    QPainter painter(this);
    painter.fillRect(0, 0, width(), headerHeight(), theme::kStrip);
    for (const auto& [client, area] : layOutTabs()) {
        if (client == m_active) {
            painter.fillRect(area, theme::kFace);
            painter.fillRect(area.left(), area.top(), area.width(), kMarkHeight, theme::kAccent);
        }
        painter.drawText(area.adjusted(0, 1, 0, 0), Qt::AlignCenter | Qt::TextSingleLine, client->tabText());
    }
}

void CTabPages::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    for (const STab& tab : layOutTabs()) {
        if (!tab.rect.contains(event->pos())) continue;
        m_pressPoint = event->globalPosition().toPoint();
        activate(tab.client);
    }
}

void CTabPages::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressPoint) return;
    const QPoint point = event->globalPosition().toPoint();
    m_dragging |= (point - *m_pressPoint).manhattanLength() >= QApplication::startDragDistance();
    if (!m_dragging) return;
    setCursor(Qt::ClosedHandCursor);
    emit tabDraggedTo(m_active, point);
}

void CTabPages::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_pressPoint.reset();
    setCursor(Qt::ArrowCursor);
    if (std::exchange(m_dragging, false)) emit tabDroppedAt(m_active, event->globalPosition().toPoint());
}

} // namespace pictarelle
