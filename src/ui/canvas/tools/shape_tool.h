// How a shape is built, by a drag or point by point. What becomes of it is left to the three groups of shape tools.
#pragma once

#include "ui/canvas/input/tool_handler.h"

#include <vector>

namespace pictarelle {

enum class eShape { Box, Polygon, Ellipse, Line, Polyline, Free };

// Its points are the canvas's, so that it stays on the picture whatever happens to the view meanwhile.
struct SShape {
    eShape kind;
    std::vector<SPointF> points; // That of the press, then those clicked, or those passed that shape the line.
    SPointF end;                 // Follows the pointer.
    bool constrained = false;    // To a square, a circle or a multiple of 15 degrees.
    bool moved = false;

    SPointF start() const { return points.front(); }
    bool isPointByPoint() const { return kind == eShape::Polygon || kind == eShape::Polyline; }
    bool isClosed() const { return kind == eShape::Box || kind == eShape::Polygon || kind == eShape::Ellipse; }
    // The end as the constraint has it.
    SPointF constrainedEnd() const;
    // The points, and the end unless it repeats the last.
    std::vector<SPointF> path() const;
};

class CShapeTool : public CToolHandler {
public:
    using CToolHandler::CToolHandler;

    void press(SPoint point) override;
    void drag(SPoint point) override;
    void release(SPoint point) override;
    bool doubleClick(SPoint point) override;
    void rightPress(SPoint point) override;
    void hover(SPoint point) override;
    bool keyDown(int key) override;
    bool paintOverlay(QPainter& painter) const override;
    bool isPreviewing() const override { return m_shape && m_shape->moved; }
    bool isActionOpen() const override { return m_shape.has_value(); }
    void deactivate() override;

    // A shape is being clicked together point by point.
    bool isBuilding() const { return m_shape && m_shape->isPointByPoint(); }

protected:
    virtual eShape currentShape() const = 0;
    virtual void apply(const SShape& shape) = 0;
    // The point that the tool takes for that of the pointer.
    virtual SPoint snap(SPoint point) const { return point; }
    virtual bool isConstrained() const { return host().keys().ctrl; }

    const std::optional<SShape>& shape() const { return m_shape; }
    // The line that the overlay shows, and the outline tools draw.
    std::vector<SPointF> outlineOf(const SShape& shape) const;

private:
    std::vector<SPointF> ellipsePoints(const SShape& shape) const;
    void moveEnd(SPoint point);
    void showReadout() const;
    void finishShape();
    void removeLastPoint(SPoint point);

    std::optional<SShape> m_shape;
};

} // namespace pictarelle
