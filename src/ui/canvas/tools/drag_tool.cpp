/*
 * Keeps one action at a time in two optionals: m_drag lives from press to release of the mouse,
 * m_move for as long as a move is previewed, by mouse or by keys. A running drag shows itself
 * through the preview or the overlay. The paper gets its command at the end, after cancelDrag has
 * destroyed the preview and with it the trial offsets. Moves by keys have no m_drag; the
 * document's key move flag marks them, and endKeyMoveMode commits or cancels them.
 */
#include "ui/canvas/tools/drag_tool.h"

#include "engine/document/paper.h"
#include "engine/document/user_prompts.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/tools/mode_mngr.h"
#include "ui/canvas/tools/click_tools.h"
#include "ui/canvas/view/canvas_view.h"
#include "ui/canvas/view/view_points.h"
#include "ui/controls/frame.h"
#include "ui/platform/keys.h"

#include <algorithm>
#include <array>

namespace pictarelle {
namespace {

struct SMoveMode {
    eDragMode byMouse;
    eDragMode byKeys;
    SMoveParts parts;
};

// A mode that is missing here is treated by press and drag as one that draws an outline. The
// search goes by byMouse, so a byKeys mode is not found.
constexpr std::array<SMoveMode, 3> kMoveModes{{
    {eDragMode::Layer, eDragMode::LayerByKeys, {.layer = true}},
    {eDragMode::Selection, eDragMode::SelectionByKeys, {.selection = true}},
    {eDragMode::Both, eDragMode::BothByKeys, {.layer = true, .selection = true}},
}};

// Null for a mode that moves nothing.
const SMoveMode* findMoveMode(eDragMode byMouse) {
    const auto* found = std::ranges::find(kMoveModes, byMouse, &SMoveMode::byMouse);
    return found == kMoveModes.end() ? nullptr : found;
}

QString vectorText(SPoint vector) {
    return QString::asprintf("dx : %4d,   dy : %4d", vector.x, vector.y);
}

QString pointText(SPointF point) {
    return QString::asprintf("x : %4.1f,   y : %4.1f", point.x, point.y);
}

} // namespace

void CDragTool::press(SPoint point) {
    if (host().document().isKeyMoveMode()) return host().endAction();

    m_drag = SDrag{modes().dragMode(), toCanvas(point)};
    if (const SMoveMode* move = findMoveMode(m_drag->mode)) {
        m_move.emplace(paper(), move->parts);
        if (move->parts.layer) host().view().suspendSmoothView();
        setInfoLine1(vectorText({}));
    } else if (m_drag->mode == eDragMode::Gradation) {
        setInfoLine1(pointText(m_drag->start));
        setInfoLine2(pointText(m_drag->start));
    } else {
        const SPoint corner = floatPointToInt(rectanglePoints(placing(), m_drag->start, point, false).start);
        setInfoLine1(QString::asprintf("x : %4d,   y : %4d", corner.x, corner.y));
        setInfoLine2(vectorText({}));
    }
}

void CDragTool::drag(SPoint point) {
    if (!m_drag) return;
    if (m_move) {
        showMove(dragVector(*m_drag, point));
    } else if (m_drag->mode == eDragMode::Gradation) {
        m_drag->outline = {m_drag->start, gradationEnd(*m_drag, point)};
        setInfoLine2(pointText(m_drag->outline.back()));
        repaintOverlay();
    } else {
        const SCorners corners = rectanglePoints(placing(), m_drag->start, point, host().keys().ctrl);
        m_drag->outline = corners.outline();
        setInfoLine2(vectorText(floatPointToInt(corners.end) - floatPointToInt(corners.start)));
        repaintOverlay();
    }
    host().autoScrollAt(point);
}

void CDragTool::release(SPoint point) {
    // Taken out before anything else, so that a second release finds no drag. The copy keeps the
    // start for the commits below, which run after cancelDrag.
    const std::optional<SDrag> drag = std::exchange(m_drag, std::nullopt);
    if (!drag) return;
    if (m_move) endMove(dragVector(*drag, point));
    cancelDrag();
    // Compared in view pixels: a drag that ends where it began fills and crops nothing.
    if (point != paperToView(placing(), drag->start)) {
        if (drag->mode == eDragMode::Gradation) commitGradation(*drag, point);
        if (drag->mode == eDragMode::Crop) commitCrop(*drag, point);
    }
    paper().setModified(true);
}

// The outline of a selection goes by whole enlarged pixels.
SPoint CDragTool::dragVector(const SDrag& drag, SPoint point) const {
    // Converted anew at each call, since the view may have scrolled since the press.
    const SPoint start = paperToView(placing(), drag.start);
    if (drag.mode == eDragMode::Layer) return viewDeltaToPaper(placing(), point - start);
    return viewDeltaToPaper(placing(), snapToZoom(placing(), point) - snapToZoom(placing(), start));
}

SPointF CDragTool::gradationEnd(const SDrag& drag, SPoint point) const {
    return host().keys().ctrl ? snapAngle(drag.start, toCanvas(point)) : toCanvas(point);
}

void CDragTool::showMove(SPoint vector) {
    if (vector != m_move->vector()) m_move->show(vector, host().view().visibleRect());
    setInfoLine1(vectorText(vector));
}

void CDragTool::viewChanged() {
    // Goes round showMove, which skips a vector that is already shown: here the vector stays and
    // the visible part changes.
    if (m_move) m_move->show(m_move->vector(), host().view().visibleRect());
}

// Ends a move either way: with a zero vector the preview is taken back and no command follows.
void CDragTool::endMove(SPoint vector) {
    // Copied first, because cancelDrag destroys m_move. That in turn has to come before the
    // commands: until then the layers carry the trial offsets, and a command would start from
    // those.
    const SMoveParts parts = m_move->parts();
    cancelDrag();
    if (vector == SPoint{}) return;
    if (!parts.layer) {
        paper().offsetMask(vector);
        return;
    }
    const int layer = paper().getCurLayerIndex();
    const bool moved = parts.selection ? paper().offsetLayerAndMask(layer, vector) : paper().offsetLayer(layer, vector);
    if (!moved) paper().prompts().showWarning("图层移动失败了！");
}

void CDragTool::commitGradation(const SDrag& drag, SPoint point) {
    const SPointF start = toLayerPointF(paper(), drag.start);
    const SPointF end = toLayerPointF(paper(), gradationEnd(drag, point));
    paper().loadGradationSettings();
    // With Shift the two points are handed to the paper instead of a fill being asked for.
    if (host().keys().shift)
        paper().setGradationPointsF(start, end);
    else
        paper().gradientFillLayer(paper().getCurLayerIndex(), start, end);
}

void CDragTool::commitCrop(const SDrag& drag, SPoint point) {
    const SCorners corners = rectanglePoints(placing(), drag.start, point, host().keys().ctrl);
    const SRect rect = rectFromTwoPoints(floatPointToInt(corners.start), floatPointToInt(corners.end));
    // A rectangle that reaches beyond the canvas is accepted, unless Shift is held.
    if (rect.isEmpty() || (host().keys().shift && !rectInsideSize(rect, paper().canvasSize()))) return;
    paper().resizeCanvas(rect);
}

void CDragTool::cancelDrag() {
    m_drag.reset();
    m_move.reset();
    host().view().restoreSmoothView();
    clearInfoLines();
    repaintOverlay();
}

void CDragTool::deactivate() {
    if (host().document().isKeyMoveMode())
        endKeyMoveMode(eEnding::Commit);
    else if (m_drag)
        cancelDrag();
}

void CDragTool::rightPress(SPoint point) {
    if (host().document().isKeyMoveMode())
        endKeyMoveMode(eEnding::Cancel);
    else if (modes().dragMode() == eDragMode::Gradation)
        m_picker.pickByRightButton(point);
}

bool CDragTool::paintOverlay(QPainter& painter) const {
    // A move by mouse leaves the outline empty, as its preview is on the canvas itself.
    if (m_drag) drawOutline(painter, m_drag->outline, true);
    return m_drag.has_value();
}

bool CDragTool::keyDown(int key) {
    // With a button down every key counts as handled, so that an arrow cannot start a move by keys
    // in the middle of a drag.
    if (host().isButtonHeld()) {
        if (key == Qt::Key_Escape) host().endAction();
        return true;
    }
    return host().document().isKeyMoveMode() ? keyMoveStep(key) : startKeyMoveMode(modes().dragMode(), key);
}

bool CDragTool::startKeyMoveMode(eDragMode mode, int key) {
    const SMoveMode* move = findMoveMode(mode);
    const std::optional<SPoint> step = arrowKeyToStep(key);
    // The host is asked last, only when mode and key fit. If it refuses, nothing has been changed
    // here yet.
    if (!move || !step || !host().enterTempMode(move->byKeys)) return false;
    host().document().setKeyMoveMode(true);
    m_move.emplace(paper(), move->parts);
    if (move->parts.layer) host().view().suspendSmoothView();
    // The key that starts the mode is already the first step, without the longer stride of Shift.
    showMove(*step);
    host().frame().setStatusText("开始光标键移动模式", eStatusPanel::Hint);
    return true;
}

bool CDragTool::keyMoveStep(int key) {
    constexpr int kLongStep = 10;
    if (const std::optional<SPoint> step = arrowKeyToStep(key)) {
        const int length = host().keys().shift ? kLongStep : 1;
        // Added to the vector so far, because the preview counts from the start: at {3, 0}, a step
        // of {0, 1} with Shift gives {3, 10}.
        showMove(m_move->vector() + SPoint{step->x * length, step->y * length});
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        endKeyMoveMode(eEnding::Commit);
    } else if (key == Qt::Key_Escape) {
        endKeyMoveMode(eEnding::Cancel);
    } else {
        return false;
    }
    return true;
}

void CDragTool::endKeyMoveMode(eEnding ending) {
    // The flag goes off first and endMove empties m_move, so that if endAction leads back to
    // deactivate, no move by keys is left to end. Needs m_move, which startKeyMoveMode sets
    // together with the flag.
    host().document().setKeyMoveMode(false);
    endMove(ending == eEnding::Commit ? m_move->vector() : SPoint{});
    host().endAction();
    host().frame().setStatusText("结束光标键移动模式", eStatusPanel::Hint);
}

} // namespace pictarelle
