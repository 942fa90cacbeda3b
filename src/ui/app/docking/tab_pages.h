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
    ~CTabPages() override;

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
    // A tab is being pulled away. The points are the pointer's, on the screen. The client is never null.
    void tabDraggedTo(pictarelle::TToolWindow* client, QPoint point);
    void tabDroppedAt(pictarelle::TToolWindow* client, QPoint point);
    // The tab being pulled went away before the button was let go: its client was hidden, taken out or deleted, or
    // the pages were hidden. Nothing is dropped.
    void tabDragCancelled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent*) override { arrange(); }
    // Hidden pages hear nothing of the button's release.
    void hideEvent(QHideEvent*) override { dropPress(); }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct STab {
        TToolWindow* client;
        QRect rect;
    };

    // The left button went down on the client's tab and is still down. It lasts only while the tab is there.
    struct SPress {
        TToolWindow* client;
        QPoint point;
        bool dragging = false;
    };

    std::vector<STab> layOutTabs() const;
    void forget(const TToolWindow* client);
    void dropPress();

    std::vector<TToolWindow*> m_clients;
    TToolWindow* m_active = nullptr;
    std::optional<SPress> m_press;
};

} // namespace pictarelle
