// The switches of the custom-drawn panels. They are no widgets; their panel draws them and hands them the mouse.
#pragma once

#include "ui/controls/look/artwork.h"

#include <QRect>

namespace pictarelle {

class TOnOffClickImage {
public:
    // Without a picture for the off state, the one picture is shown faded.
    TOnOffClickImage(CArt image, QPoint position, std::optional<CArt> offImage = {});

    QRect rect() const { return m_rect; }
    void setPosition(QPoint position) { m_rect.moveTopLeft(position); }
    bool hit(QPoint point) const { return m_rect.adjusted(0, 0, 1, 1).contains(point); }

    void draw(QPainter& painter, bool on) const;
    void drawDisabled(QPainter& painter) const;

private:
    CArt m_image;
    std::optional<CArt> m_offImage;
    QRect m_rect;
};

struct SCheckState {
    bool enabled = true;
    bool ticked = false;
};

// A box of 9 x 9 pixels at the point, framed, with its text to the right.
void drawCheckLabel(QPainter& painter, QPoint at, const QString& text, SCheckState state);

} // namespace pictarelle
