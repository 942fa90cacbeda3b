// The small window that floats above the main window around a tool window or a dock site: a slim caption strip, a
// menu bar when there are menus, and a border that sizes it.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QMenu;
class QMenuBar;

namespace pictarelle {

class TToolFrame : public QWidget {
    Q_OBJECT

public:
    explicit TToolFrame(QWidget& mainWindow);

    // The client fills the frame below the menu bar and is not sized below its minimum size. Null takes it out.
    void setClient(QWidget* client);
    // The frame keeps its size, unless the client no longer fits. With keepRow an empty menu bar keeps its room, so
    // that the client does not move.
    void setMenus(const QList<QMenu*>& menus, bool keepRow = false);
    QMenuBar& menuBar() const { return *m_menuBar; }

    bool isSizeable() const { return m_sizeable; }
    void setSizeable(bool sizeable);
    // Answers the client size to take for one that the user asks for.
    void setSizeSnap(std::function<QSize(QSize)> snap) { m_snap = std::move(snap); }

    QRect clientRect() const { return rect().marginsRemoved(chrome()); }
    void setClientSize(QSize size) { resize(size.grownBy(chrome())); }
    // Grows until the client has its minimum size.
    void growToFit();

    QRect captionRect() const;
    QRect closeBoxRect() const;

    // Marks the frame as the place where the dragged window would dock.
    void setDropTarget(bool isTarget);
    // Above the other tool windows, without taking the keyboard.
    void showOnTop();

signals:
    void captionDoubleClicked();
    void closeRequested();
    // The frame is being moved by its caption. The points are the pointer's, on the screen.
    void draggedTo(QPoint point);
    void droppedAt(QPoint point);
    // The frame was hidden while it was being moved, and is not dropped.
    void dragCancelled();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent*) override { arrange(); }
    void closeEvent(QCloseEvent* event) override;
    // A hidden frame hears nothing of the button's release, and would follow the pointer once it is shown again.
    void hideEvent(QHideEvent* event) override;
    // A key that none of its controls took goes on to the main window, as it would from a child of it.
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct SDrag {
        // None for a move.
        Qt::Edges edges;
        QPoint pressPoint;
        QRect startGeometry;
        bool moved = false;
    };

    QMargins chrome() const;
    int menuHeight() const;
    void arrange();
    Qt::Edges edgesAt(QPoint point) const;
    void sizeBy(const SDrag& drag, QPoint offset);

    QMenuBar* m_menuBar;
    QWidget* m_client = nullptr;
    std::function<QSize(QSize)> m_snap;
    std::optional<SDrag> m_drag;
    bool m_hasMenuRow = false;
    bool m_sizeable = false;
    bool m_isDropTarget = false;
};

} // namespace pictarelle
