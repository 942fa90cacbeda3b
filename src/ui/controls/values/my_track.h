// The base of the bars and dials that hold their own value.
#pragma once

#include <QWidget>

namespace pictarelle {

class TMyTrack : public QWidget {
    Q_OBJECT

public:
    bool inDragging() const { return m_inDragging; }

signals:
    void pressed();
    void dragged();
    void released();

protected:
    explicit TMyTrack(QWidget* parent) : QWidget(parent) { setContextMenuPolicy(Qt::PreventContextMenu); }

    // Whether the press starts a drag.
    virtual bool takeHold(const QMouseEvent& press) = 0;
    // Moves whatever is held to the point.
    virtual void dragTo(QPoint point) = 0;
    virtual void letGo() {}

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_inDragging = false;
};

} // namespace pictarelle
