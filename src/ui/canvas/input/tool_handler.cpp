/*
 * Implements the helpers that the tools share. Each one reaches the document through the host when
 * it is called, so nothing is cached here. Text for the user goes into the workspace's readout,
 * and a posted change announces it.
 */
#include "ui/canvas/input/tool_handler.h"

#include "engine/document/paper.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/tools/tool_readout.h"
#include "engine/workspace/workspace.h"
#include "ui/canvas/view/canvas_surface.h"
#include "ui/canvas/view/canvas_view.h"
#include "ui/canvas/view/view_points.h"

#include <QPainter>

namespace pictarelle {

CWorkspace& CToolHandler::workspace() const {
    return m_host.document().workspace();
}

CModeMngr& CToolHandler::modes() const {
    return workspace().modes();
}

TPaper& CToolHandler::paper() const {
    return m_host.document().paper();
}

const CPaperView& CToolHandler::placing() const {
    return paper().view();
}

SPointF CToolHandler::toCanvas(SPoint point) const {
    return viewToPaperF(placing(), point);
}

void CToolHandler::repaintOverlay() const {
    m_host.view().surface().update();
}

void CToolHandler::drawOutline(QPainter& painter, std::span<const SPointF> points, bool closed) const {
    QPolygonF line;
    for (const SPointF point : points) line.append({point.x, point.y});
    // A polyline stays open, so the first point is added again to close it. With two points that
    // would only retrace the same segment.
    if (closed && points.size() > 2) line.append(line.first());
    painter.drawPolyline(line);
}

void CToolHandler::setInfoLine1(const QString& text) const {
    // Stored before the change is posted, so that whoever reacts to it reads the new text.
    workspace().readout().infoLine1 = text.toStdString();
    workspace().changes().post(eChange::Readout);
}

void CToolHandler::setInfoLine2(const QString& text) const {
    workspace().readout().infoLine2 = text.toStdString();
    workspace().changes().post(eChange::Readout);
}

void CToolHandler::clearInfoLines() const {
    setInfoLine1({});
    setInfoLine2({});
}

} // namespace pictarelle
