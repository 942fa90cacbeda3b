/*
 * Keeps a list of tool windows, lays out rows of tabs from it and shows the client in front below
 * them. Adding, removing, deleting and clicking on a tab lead to activate, which settles who is in
 * front, fits it into the area and announces it. Tab rectangles are not stored: painting, hit
 * testing and the header height work them out afresh from the tab texts and the width. A pulled
 * tab is only reported by signals, and moving its client is left to whoever hears them.
 */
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

CTabPages::~CTabPages() {
    // The clients are deleted with the pages, which are past hearing of it by then.
    for (TToolWindow* client : m_clients) client->disconnect(this);
}

void CTabPages::add(TToolWindow& client) {
    m_clients.push_back(&client);
    connect(&client, &QObject::destroyed, this, [this, gone = &client] { forget(gone); });
    client.moveInto(*this, TToolWindow::eHosting::Docked);
    activate(&client);
}

void CTabPages::remove(TToolWindow& client) {
    // Cuts the destroyed connection too, so that a later deletion of the client does not reach
    // forget.
    client.disconnect(this);
    forget(&client);
}

// Only the address of a deleted client is compared.
void CTabPages::forget(const TToolWindow* client) {
    std::erase(m_clients, client);
    // The client may be half destroyed by now, so null stands in for it before activate would call
    // isShown on it.
    activate(m_active == client ? nullptr : m_active);
}

// Null asks for the first shown client, and m_active becomes null if there is none. A pressed
// client is looked up in the list before its isShown is called, since a deleted one is gone from
// the list but still in m_press.
void CTabPages::activate(TToolWindow* client) {
    if (!client || !client->isShown()) {
        const auto first = std::ranges::find_if(m_clients, &TToolWindow::isShown);
        client = first == m_clients.end() ? nullptr : *first;
    }
    m_active = client;
    // A tab whose client is no longer shown here is not there to be pulled, and nothing takes its place.
    if (m_press && (std::ranges::find(m_clients, m_press->client) == m_clients.end() || !m_press->client->isShown()))
        dropPress();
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
        // With a text 50 wide a tab takes 64. In a width of 150 the second ends at 128, and the
        // third would end at 192, so it starts at (0, 19). A tab wider than the whole area stays
        // in a row it begins, or an empty row would be left above it.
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
    // QRect::bottom() is the last row of pixels inside: two rows of tabs end at 37, which gives a
    // height of 38.
    return tabs.empty() ? 0 : tabs.back().rect.bottom() + 1;
}

void CTabPages::arrange() {
    update();
    if (!m_active) return;
    // This can enlarge the pages and come back here through resizeEvent. The header height is
    // worked out again below, as a new width may break the rows differently.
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
        m_press = SPress{tab.client, event->globalPosition().toPoint()};
        activate(tab.client);
    }
}

void CTabPages::mouseMoveEvent(QMouseEvent* event) {
    if (!m_press) return;
    const QPoint point = event->globalPosition().toPoint();
    // Once set, the flag stays set, so a pointer that returns to where it started is still
    // dragging.
    m_press->dragging |= (point - m_press->point).manhattanLength() >= QApplication::startDragDistance();
    if (!m_press->dragging) return;
    setCursor(Qt::ClosedHandCursor);
    emit tabDraggedTo(m_press->client, point);
}

void CTabPages::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The drop may undock the client and dissolve the site, so the press is over before it.
    const std::optional<SPress> press = std::exchange(m_press, std::nullopt);
    setCursor(Qt::ArrowCursor);
    if (press && press->dragging) emit tabDroppedAt(press->client, event->globalPosition().toPoint());
}

void CTabPages::dropPress() {
    const std::optional<SPress> press = std::exchange(m_press, std::nullopt);
    if (!press || !press->dragging) return;
    setCursor(Qt::ArrowCursor);
    emit tabDragCancelled();
}

} // namespace pictarelle
