// Moving the layer, the selection or both, by the mouse or the cursor keys; and dragging out a gradation, a crop or a
// cut.
#pragma once

#include "ui/canvas/input/tool_handler.h"
#include "ui/canvas/tools/move_preview.h"

namespace pictarelle {

class CPickerTool;

class CDragTool : public CToolHandler {
public:
    CDragTool(IToolHost& host, CPickerTool& picker) : CToolHandler(host), m_picker(picker) {}

    void press(SPoint point) override;
    void drag(SPoint point) override;
    void release(SPoint point) override;
    void rightPress(SPoint point) override;
    bool keyDown(int key) override;
    bool paintOverlay(QPainter& painter) const override;
    void viewChanged() override;
    bool isPreviewing() const override { return m_move || m_drag; }
    bool isActionOpen() const override { return m_move || m_drag; }
    // Takes a drag back, but keeps what the cursor keys have moved.
    void deactivate() override;

    // For one of the three modes that move, and an arrow key. Returns whether the mode began.
    bool startKeyMoveMode(eDragMode mode, int key);

private:
    struct SDrag {
        eDragMode mode;
        SPointF start; // On the canvas, so that it stays there when the view scrolls.
        std::vector<SPointF> outline = {};
    };
    enum class eEnding { Commit, Cancel };

    SPoint dragVector(const SDrag& drag, SPoint point) const;
    SPointF gradationEnd(const SDrag& drag, SPoint point) const;
    void showMove(SPoint vector);
    void endMove(SPoint vector);
    void commitGradation(const SDrag& drag, SPoint point);
    void commitCrop(const SDrag& drag, SPoint point);
    void cancelDrag();

    bool keyMoveStep(int key);
    void endKeyMoveMode(eEnding ending);

    CPickerTool& m_picker;
    std::optional<SDrag> m_drag;
    std::optional<CMovePreview> m_move;
};

} // namespace pictarelle
