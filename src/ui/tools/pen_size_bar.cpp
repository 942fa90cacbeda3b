/*
 * Loads a size bar from a radius or a shape, and writes a bar position or a step back to the pen.
 * In brush mode the size is an integer, in percent for an image tip and otherwise in hundredths of
 * a pixel; outside it the stroke's width is a float.
 */
#include "ui/tools/pen_size_bar.h"

#include "engine/workspace/painting/current_pen.h"
#include "ui/controls/panels/image_bar.h"

namespace pictarelle {

void setBarFromPenSize(CImageBar& bar, float radius) {
    bar.setRange(0, kSizeBarLength, 1);
    bar.setValue(barPosFromPenSize(kSizeBarLength, radius));
}

void setBarFromPenShape(CImageBar& bar, const CPenShapeObj& shape) {
    if (!shape.isImageTip()) return setBarFromPenSize(bar, shape.getRadius());
    bar.setRange(shape.sizeRange().low, shape.sizeRange().high, 1);
    bar.setValue(shape.sizePct());
}

void setSizeFromBarPos(CCurrentPen& pen, int position) {
    if (!pen.isBrushMode())
        pen.editStroke([&](TStroke& stroke) { stroke.setWidth(penSizeFromBarPos(position)); });
    else
        pen.setSizeValue(pen.shape().isImageTip() ? position : truncToInt(penSizeFromBarPos(position) * 100.0));
}

void stepPenSize(CCurrentPen& pen, int direction) {
    constexpr int kLargeShapeX100 = 2000;
    constexpr float kLargeStroke = 30;
    if (!pen.isBrushMode()) {
        const float step = pen.stroke().width() > kLargeStroke ? 1 : 0.1F;
        return pen.editStroke([&](TStroke& stroke) { stroke.addWidth(step * static_cast<float>(direction)); });
    }
    const int size = pen.getSizeValue();
    // A radius of 12.34 is 1234 and steps to 1244. At exactly 2000 the step is still 10; from 2001
    // on it is 100.
    pen.setSizeValue(size + direction * (pen.shape().isImageTip() ? 1 : size > kLargeShapeX100 ? 100 : 10));
}

} // namespace pictarelle
