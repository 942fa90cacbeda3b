// Lines and the outlines of shapes, drawn as one stroke of the current pen.
#pragma once

#include "ui/canvas/tools/shape_tool.h"

namespace pictarelle {

class COutlineTool : public CShapeTool {
public:
    using CShapeTool::CShapeTool;

private:
    eShape currentShape() const override;
    void apply(const SShape& shape) override;
};

} // namespace pictarelle
