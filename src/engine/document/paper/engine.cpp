// What a picture paints with: the paint context, the engine levels and the gradation's evaluator.
#include "engine/document/masks/select_mng.h"
#include "engine/document/paper.h"
#include "engine/document/paper_history.h"
#include "engine/document/paper_observer.h"
#include "engine/paint/gradation/grad_mngr.h"
#include "engine/paint/gradation/gradation.h"
#include "engine/paint/stroke/stroke_mngr.h"

namespace pictarelle {

// The gradation evaluator keeps its own stops, so they are handed over with each new context. Its
// points and mode are set separately.
void TPaper::setPaintContext(const SPaintContext& context) {
    m_context = context;
    m_gradation->setStops(context.stops);
}

// The target mostly holds pointers into the working image, the layer, the mask and the gradation,
// and owns none of them, so it must not outlive them.
SPaintTarget TPaper::strokeTarget(const CLayerData& layer) {
    // Without a selection the mask stays null, even if there is a current one. The mask offset is
    // made relative to the layer: a mask at (50, 40) over a layer at (20, 10) gives (30, 30).
    const CMaskData* mask = hasSelection() ? getCurMask() : nullptr;
    return {.image = &m_flow.pixels(),
            .coverage = &m_flow.strokeCoverage(),
            .layerPixels = &layer.image,
            .offset = layer.offset,
            .size = layer.imageSize(),
            .neutralColor = getLayerModeBaseColor(layer.blend.mode),
            .alphaLocked = layer.lockAlpha,
            .mask = mask ? &mask->image : nullptr,
            .maskOffset = mask ? mask->offset - layer.offset : SPoint{},
            .tones = m_context.tones,
            .gradation = m_gradation.get(),
            .penShape = m_context.penShape,
            .level = engineLevel(),
            .replaying = m_context.replaying,
            // Pens go by the version of the log's format, not by that of the program which recorded it.
            .logVersion = events().log().version()};
}

// Differs from strokeTarget only in the coverage it writes to. The index must be valid, as it is
// not checked here.
SPaintTarget TPaper::paintTarget(int layer) {
    SPaintTarget target = strokeTarget(layers().getLayer(layer));
    target.coverage = &m_flow.coverage();
    return target;
}

// Moves between modern levels only; the segment drawer is entered through
// selectStrokeSegmentDrawer and left through liftToModernEngine.
bool TPaper::selectPaintEngine(eEngineLevel level) {
    if (!isModernEngine() || level == eEngineLevel::SegmentDrawer || level > highestEngine()) return false;
    // A running stroke must end under the level it began with, so this precedes the assignment.
    // Choosing the same level again leaves the stroke running.
    if (level != engineLevel()) strokeEnd();
    m_state.engineLevel = level;
    m_observer->engineChanged();
    return true;
}

void TPaper::selectStrokeSegmentDrawer() {
    // The stroke ends while the undo manager still exists.
    strokeEnd();
    m_state.engineLevel = eEngineLevel::SegmentDrawer;
    m_history->freeUndoMngr();
    m_observer->engineChanged();
}

void TPaper::liftToModernEngine(eEngineLevel level) {
    if (isModernEngine()) return;
    strokeEnd();
    // Set before createStrokeMngr, since selectPaintEngine refuses any level while the engine is
    // not modern. If the requested level is refused, this one remains.
    m_state.engineLevel = eEngineLevel::DabStepper;
    m_history->createUndoMngr();
    clearAllUndo();
    m_selectSlots.reset();
    for (const auto& layer : layers()) {
        layer->setAlpha(255);
        layer->renderThumbnail();
    }
    // The working image needs the same opaque alpha, or a later commit would write the former
    // values back into a layer.
    m_flow.pixels().setAlpha(255);
    updateAll();
    createStrokeMngr(level);
    m_observer->engineChanged();
}

// Does nothing if there is already a manager, so the level is not applied then either.
void TPaper::createStrokeMngr(eEngineLevel level) {
    if (m_strokeMngr) return;
    m_strokeMngr = std::make_unique<CStrokeMngr>();
    selectPaintEngine(level);
    refreshStrokeMngr();
}

void TPaper::freeStrokeMngr() {
    if (!m_strokeMngr) return;
    strokeEnd();
    m_strokeMngr.reset();
    // PenMethod is not kept without a stroke manager; other levels stay as they are.
    if (engineLevel() == eEngineLevel::PenMethod) m_state.engineLevel = eEngineLevel::DabStepper;
    m_observer->engineChanged();
}

// During a replay the manager keeps its state, and the current stroke and pen settings are not
// pushed into it.
void TPaper::refreshStrokeMngr() {
    if (m_strokeMngr && !m_context.replaying) m_strokeMngr->applyStrokeState(getStroke(), getPenRender());
}

void TPaper::setGradationPoints(SPoint start, SPoint end) {
    m_gradation->setPoints({intToFix(start.x), intToFix(start.y)}, {intToFix(end.x), intToFix(end.y)});
}

void TPaper::setGradationMode(const SGradRepeat& mode) {
    m_gradation->setMode(mode);
}

void TPaper::loadGradationSettings() {
    // With no gradations or no work copy, the evaluator keeps its present mode.
    if (const CGradObj* current = m_context.gradations ? m_context.gradations->workCopy() : nullptr)
        setGradationMode(current->repeat());
}

} // namespace pictarelle
