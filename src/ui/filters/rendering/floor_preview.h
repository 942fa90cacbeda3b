// The floor dialog's preview: the part of the layer that lies on the canvas, with arrows that turn the camera.
#pragma once

#include "ui/filters/base/preview_boxes.h"

#include <optional>

namespace pictarelle {

class TFloorPreview : public TPreviewBox {
    Q_OBJECT

public:
    explicit TFloorPreview(const CFlt4Core& core);

    void showFiltered(const TFilterParams& params);
    bool isTurning() const { return m_turning.has_value(); }

signals:
    // A pair of arrows was dragged up, or left, by that many pixels. The last step is that of the release.
    void turned(Qt::Orientation arrows, int steps, bool last);

private:
    QPoint middle() const;
    void takeHold(QPoint point);
    void turnTo(QPoint point, bool last);
    void drawArrows(QPainter& painter) const;

    const CFlt4Core& m_core;
    SSize m_shownSize;
    TMTC m_copy;
    SRect m_window; // The canvas within the copy.
    std::optional<Qt::Orientation> m_turning;
    QPoint m_lastPoint;
};

} // namespace pictarelle
