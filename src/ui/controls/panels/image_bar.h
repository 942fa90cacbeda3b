// The value bar of the custom-drawn panels: a track between a decrease and an increase button. It is no widget; its
// panel draws it and hands it the mouse.
#pragma once

#include "ui/controls/look/artwork.h"

#include <QColor>
#include <QRect>

namespace pictarelle {

enum class eBarKind { Long, Short };
enum class eBarPart { None, Decrease, Increase, Track };

class CImageBar {
public:
    static constexpr QColor kFillColor{136, 136, 0, 128};

    struct SClick {
        eBarPart part;
        bool changed;
    };

    explicit CImageBar(eBarKind kind, QPoint position = {});

    static QSize barSize(eBarKind kind);
    QRect rect() const { return m_rect; }
    int trackLength() const;
    void setPosition(QPoint position) { m_rect.moveTopLeft(position); }

    // A bar whose maximum is not above its minimum is drawn empty and takes no input.
    void setRange(int min, int max, int step);
    // -1 until one is set.
    int value() const { return m_value; }
    // Clamps, and answers whether the value changed.
    bool setValue(int value);

    bool contains(QPoint point) const;
    eBarPart hitPart(QPoint point) const;
    // How far along the track the column lies, clamped to the track.
    int trackOffset(int x) const;
    int valueAtX(int x) const;
    SClick click(QPoint point);

    void draw(QPainter& painter) const;
    // For an owner that maps its own value to a length of the track.
    void drawWith(QPainter& painter, int fillLength, const QColor& fill = kFillColor) const;
    void drawDisabled(QPainter& painter) const;

private:
    bool hasRange() const { return m_max > m_min; }

    CArt m_image;
    QRect m_rect;
    int m_min = 0, m_max = 100, m_step = 0;
    int m_value = -1;
};

} // namespace pictarelle
