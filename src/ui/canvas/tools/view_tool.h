// The drags that leave the picture alone: moving the view, rotating it, and sizing the pen.
#pragma once

#include "ui/canvas/input/tool_handler.h"

namespace pictarelle {

class CViewTool : public CToolHandler {
public:
    using CToolHandler::CToolHandler;

    void press(SPoint point) override;
    void drag(SPoint point) override;
    void release(SPoint point) override;
    bool keyDown(int key) override;
    void deactivate() override;

private:
    struct SDrag {
        SPoint pressPos;
        SPoint lastPos;
        float startAngle; // In degrees.
        float startSize;
        bool moved = false;
    };

    void rotateDrag(SPoint point);
    void penSizeDrag(SPoint point);

    std::optional<SDrag> m_drag;
};

} // namespace pictarelle
