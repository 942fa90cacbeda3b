// Between the size bars of the tool windows and the pen whose size they show.
#pragma once

namespace pictarelle {

class CCurrentPen;
class CImageBar;
class CPenShapeObj;

// An image tip's bar counts percents; any other stands on the scale of barPosFromPenSize.
void setBarFromPenShape(CImageBar& bar, const CPenShapeObj& shape);
void setBarFromPenSize(CImageBar& bar, float radius);

// These change the shape in brush mode, and otherwise the stroke.
void setSizeFromBarPos(CCurrentPen& pen, int position);
// By a tenth of a pixel, or a whole one for a large pen, or by one percent.
void stepPenSize(CCurrentPen& pen, int direction);

} // namespace pictarelle
