// The pen: strokes from the mouse, at full pressure, and from the stylus.
#pragma once

#include "ui/canvas/input/stroke_input.h"
#include "ui/canvas/input/tool_handler.h"

namespace pictarelle {

class CPickerTool;

class CPenTool : public CToolHandler {
public:
    CPenTool(IToolHost& host, CPickerTool& picker);

    void press(SPoint point) override;
    void drag(SPoint point) override;
    void release(SPoint point) override;
    // A stroke that begins right after another is a stroke all the same.
    bool doubleClick(SPoint /*point*/) override { return false; }
    void rightPress(SPoint point) override;
    void deactivate() override { m_stroke.endAtLastPoint(); }

    // No pressure ends the stroke. Returns whether one is open afterwards.
    bool stylusAt(SPointF point, float pressure);

private:
    void strokePoint(SPointF point, float pressure);

    CPickerTool& m_picker;
    CStrokeInput m_stroke;
    // The echo of a stylus can still move after the stylus has been lifted.
    bool m_pressedByMouse = false;
};

} // namespace pictarelle
