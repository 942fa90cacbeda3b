// The pictures by which the windows show pen methods and pen shapes.
#pragma once

#include <QColor>
#include <QRect>

#include <span>

class QPainter;

namespace pictarelle {

class CPenShapeObj;
class TMTC;
struct SPenMode;

// The method's own icon, or without one its pen mode's, stretched to the rectangle.
void drawMethodIcon(QPainter& painter, const QRect& rect, const TMTC* icon, const SPenMode& mode);

struct SShownDab {
    // As a multiple of the shape's own size.
    float scale = 1;
    uint32_t color = 0;
};

// Dabs of the shape, one over the other, in the middle of a grey rectangle. Without the profile they are solid.
void drawShapeDabs(QPainter& painter, const QRect& rect, const CPenShapeObj& shape, std::span<const SShownDab> dabs,
                   bool useProfile);
// One black dab, as the shape paints it.
void drawShapeItem(QPainter& painter, const QRect& rect, const CPenShapeObj& shape);

} // namespace pictarelle
