// The shape tools that use the inside of their shape: one fills it, the other selects it.
#pragma once

#include "ui/canvas/tools/shape_tool.h"

namespace pictarelle {

class CDragTool;

class CFillShapeTool : public CShapeTool {
public:
    using CShapeTool::CShapeTool;

private:
    eShape currentShape() const override;
    void apply(const SShape& shape) override;
};

class CSelectTool : public CShapeTool {
public:
    CSelectTool(IToolHost& host, CDragTool& mover) : CShapeTool(host), m_mover(mover) {}

    // A plain click beside the selection drops it.
    void release(SPoint point) override;
    // The cursor keys move it.
    bool keyDown(int key) override;

private:
    eShape currentShape() const override;
    void apply(const SShape& shape) override;
    SPoint snap(SPoint point) const override;
    // Where there is a selection, Ctrl subtracts from it instead.
    bool isConstrained() const override;

    CDragTool& m_mover;
};

} // namespace pictarelle
