// The inside of a dock site: rows of tabs above the one tool window that is in front.
#pragma once

#include <QWidget>

#include <optional>
#include <vector>

namespace pictarelle {

class TToolWindow;

// A client that is not shown has no tab. The minimum size is kept at what the client in front needs.
class CTabPages : public QWidget {
    Q_OBJECT

public:
    const std::vector<TToolWindow*>& clients() const { return m_clients; }
    void add(TToolWindow& client);
    void remove(TToolWindow& client);

    TToolWindow* activeClient() const { return m_active; }
    // A client that is not shown gives way to the first that is.
    void activate(TToolWindow* client);

    QRect tabRect(const TToolWindow& client) const;
    int headerHeight() const;
    // After a change of a client's caption or size.
    void arrange();

signals:
    void activated();
    // A tab is being pulled away. The points are the pointer's, on the screen.
    void tabDraggedTo(pictarelle::TToolWindow* client, QPoint point);
    void tabDroppedAt(pictarelle::TToolWindow* client, QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent*) override { arrange(); }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct STab {
        TToolWindow* client;
        QRect rect;
    };

    std::vector<STab> layOutTabs() const;

    std::vector<TToolWindow*> m_clients;
    TToolWindow* m_active = nullptr;
    std::optional<QPoint> m_pressPoint;
    bool m_dragging = false;
};

} // namespace pictarelle
