// The navigator: the whole of the active picture, with a red outline around what its window shows. Dragging in it
// moves that view.
#pragma once

#include "engine/workspace/changes.h"
#include "ui/controls/windows/tool_window.h"

#include <QImage>

#include <optional>

namespace pictarelle {

class IFrame;
class TPaper;

class TPreviewWindow : public TToolWindow {
public:
    explicit TPreviewWindow(IFrame& frame);

    // Where the picture is shown; empty without one.
    QRect imageRect() const;

    void placeDefault() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void follow(const SChange& change);
    void requestRefit();
    void fitToClient(TPaper& paper);
    QPolygonF viewOutline(const TPaper& paper) const;
    void drawViewRect(QPainter& painter, const QPolygonF& outline) const;
    static void drawViewQuad(QPainter& painter, const QPolygonF& outline);

    IFrame& m_frame;
    // Null when it is to be rendered at the next paint.
    QImage m_image;
    // Reducing a large picture is slow, so painting shows only once the picture has been left alone for a moment.
    bool m_pixelsChanged = false;
    std::optional<QPoint> m_dragPoint;
    CSubscription m_subscription;
};

} // namespace pictarelle
