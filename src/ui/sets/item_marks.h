// The small marks in the corner of a gradation's or a tone's picture.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace pictarelle {

// Cells of a set window have their ring marks in this colour, and list views in black.
inline constexpr QColor kCellMarkColor{0x33, 0x33, 0x33};

// The square of that side whose top-left corner lies `inset` pixels inside the picture's right and bottom edges.
QRect markRect(const QRect& picture, int inset, int side);

// A black square and over it, `shift` pixels further right and down, a white one.
void drawTwoColorsMark(QPainter& painter, const QRect& rect, int shift);
// A dark outline lined with white. The picture shows in the middle.
void drawRingMark(QPainter& painter, const QRect& rect, const QColor& outline);

} // namespace pictarelle
