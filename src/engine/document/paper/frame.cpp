// The frame in which every command runs, and undo and redo with the refreshing that follows them.
#include "engine/document/command.h"
#include "engine/document/paper_observer.h"
#include "engine/document/user_prompts.h"
#include "engine/paint/stroke/stroke.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <vector>

namespace pictarelle {
namespace {

// Refused covers both a plain false from the work and a result that must be taken back. Threw is
// kept apart because it forces a full refresh even where nothing could be rolled back.
enum class eOutcome { Done, Refused, Threw };

// The handler for std::bad_alloc has to stand first, since that type derives from std::exception
// and would otherwise be reported with the general text. Anything thrown that is not a
// std::exception passes through to the caller.
template <class Work> eOutcome attempt(IUserPrompts& prompts, const SCommandOptions& options, Work&& work) {
    try {
        return work() ? eOutcome::Done : eOutcome::Refused;
    } catch (const std::bad_alloc&) {
        if (options.noMemoryText.empty())
            reportCommandNoMemory(prompts);
        else
            prompts.showWarning(options.noMemoryText);
    } catch (const std::exception& exception) {
        if (options.exceptionText.empty())
            reportCommandException(prompts, exception.what());
        else
            prompts.showWarning(options.exceptionText);
    }
    return eOutcome::Threw;
}

// Work goes on without memory that it cannot have. The user hears of each kind of shortage once, when it is over,
// and not once for every block or dab that went without.
COutOfMemorySink collectShortages(std::vector<std::string>& texts) {
    // The sink keeps a reference to the list, so the list must outlive it. Three reports of one
    // text and one of another leave two entries.
    return COutOfMemorySink([&texts](std::string_view text) {
        if (std::ranges::find(texts, text) == texts.end()) texts.emplace_back(text);
    });
}

void tellShortages(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) warnOutOfMemory(text);
}

} // namespace

// The outermost call owns the frame: it ends an open stroke, runs the body, then commits or rolls
// back, refreshes and only then speaks to the user. A call made while a command is running joins
// that command, so its changes are committed or taken back with the outer ones, and its own
// options count only for the busy cursor.
bool TPaper::runCommand(const SCommandOptions& options, const std::function<bool(CCommand&)>& body) {
    std::optional<CBusyCursor> busy;
    if (options.busy) busy.emplace(m_prompts);
    if (m_command) return m_command->runInner(body);
    // Ending a stroke runs a command of its own. That does not recurse without end, because
    // strokeEnd empties m_stroke before it calls back here.
    strokeEnd();

    // Declared outside the work so that it survives a throw and can still be rolled back. It stays
    // empty if its own construction throws, hence the tests of it below.
    std::optional<CCommand> command;
    std::vector<std::string> shortages;
    const eOutcome outcome = attempt(m_prompts, options, [&] {
        const COutOfMemorySink sink = collectShortages(shortages);
        m_command = &command.emplace(*this, options);
        if (!body(*command)) return false;
        // What it has made without that memory, or without its event, is not what the recording would replay, so it
        // is taken back if it can be.
        return (shortages.empty() && !command->hasLostEvent()) || !command->isUndoable();
    });
    // Reached after a caught exception too, so that the next command does not take this one for
    // its outer frame.
    m_command = nullptr;
    m_flow.releaseCoverage();

    const bool done = outcome == eOutcome::Done;
    const bool rolledBack = !done && command && command->rollBack();
    if (done) {
        command->commit();
        noteChange(undoKindInfo(options.kind));
    }
    // A refusal that had nothing to roll back needs no refresh. A throw may have left the picture
    // half changed, and a shortage may have left blocks undrawn even in a command that counts as
    // done.
    if (rolledBack || outcome == eOutcome::Threw || !shortages.empty()) {
        // Drawing everything again may run short as well, and is told with the command's own shortages.
        const COutOfMemorySink sink = collectShortages(shortages);
        refreshEverything();
    }
    tellShortages(shortages);
    // A shortage of memory for the log has been told already.
    if (command && outcome != eOutcome::Threw && shortages.empty()) command->tellLostEvent(done);
    return done;
}

// Changes to masks alone leave the flattened picture valid, so it is kept and the layer observers
// are not called.
void TPaper::noteChange(const SUndoKindInfo& info) {
    setModified(true);
    if (info.category != eUndoCategory::Masks) {
        m_flow.dropFlattened();
        m_observer->layersChanged();
    }
    if (info.has(SUndoKindInfo::kMasks)) m_observer->masksChanged();
}

// Inside a command the work runs bare, so an exception reaches the frame in runCommand, which can
// roll back. Outside one it is caught here, but nothing is taken back.
bool TPaper::runGuarded(const std::function<bool()>& work) {
    if (m_command) return work();
    std::vector<std::string> shortages;
    const eOutcome outcome = attempt(m_prompts, {}, [&] {
        const COutOfMemorySink sink = collectShortages(shortages);
        return work();
    });
    tellShortages(shortages);
    return outcome == eOutcome::Done;
}

SEventSettings TPaper::eventSettings() const {
    return {.paperColor = m_state.paperColor,
            .transparent = !m_state.opaqueBackground,
            .checker = m_state.checkerBackground,
            .currentLayer = getCurLayerIndex(),
            .currentMask = getCurMaskIndex(),
            .maskActive = m_state.maskActive,
            .engineLevel = engineLevel(),
            .stroke = m_context.stroke,
            .gradation = m_gradation.get(),
            .stops = m_context.stops,
            .tones = m_context.tones,
            .render = m_context.render,
            .strokeMngr = m_strokeMngr.get(),
            .penShape = m_context.penShape};
}

// Without a picture-wide undo list, the answer depends on the current layer's own list, and so can
// change with the selection.
bool TPaper::canUndo() const {
    if (const CUndoMngrEx* undoMngr = m_history->undoMngr()) return undoMngr->canUndo();
    return getCurLayer() && getCurLayer()->ownUndo.canUndo();
}

bool TPaper::canRedo() const {
    if (const CUndoMngrEx* undoMngr = m_history->undoMngr()) return undoMngr->canRedo();
    return getCurLayer() && getCurLayer()->ownUndo.canRedo();
}

// False does not always mean that nothing changed: the picture may have been stepped back while
// the event log failed to follow. The refresh therefore hangs on the record and not on the result.
bool TPaper::undo() {
    if (!m_history->hasPaperUndo()) return undoCompat(getCurLayerIndex());
    if (!canUndo() || isStrokeOpen()) return false;
    const CBusyCursor busy(m_prompts);
    const CPaperHistory::SStep step = m_history->undo(m_state);
    if (step.record) refreshAfterUndo(*step.record);
    return step.logFollowed;
}

bool TPaper::redo() {
    if (!m_history->hasPaperUndo() || !canRedo() || isStrokeOpen()) return false;
    const CBusyCursor busy(m_prompts);
    const CPaperHistory::SStep step = m_history->redo(m_state);
    if (step.record) refreshAfterUndo(*step.record);
    return step.logFollowed;
}

// The steps build on one another: canvas size first, then the current layer and working image,
// then the drawing that reads them, and the observers last.
void TPaper::refreshAfterUndo(const CUndoData& record) {
    using Info = SUndoKindInfo;
    const Info info = undoKindInfo(record.kind());
    if (compositeImage().size() != canvasSize()) setCanvasSize(canvasSize());

    const int found = layers().indexOfId(record.layerId());
    // The record's layer may no longer be in the list after the step, in which case the current
    // layer stands in for it.
    const int index = found >= 0 ? found : getCurLayerIndex();
    // Selecting the layer takes precedence. If it is already current or must not be selected, a
    // known area in the working image is synced alone, which spares activating the whole layer.
    if (index != getCurLayerIndex() && !info.has(Info::kKeepCurrentLayer))
        selectLayer(index);
    else if (record.area() && m_flow.holds(layers().getLayer(index)))
        syncFlowRect(index, eSync::ReadBack, *record.area());
    else if (!info.has(Info::kKeepFlowImage))
        activateLayer(getCurLayerIndex());
    // The current layer or its lock may differ after the step, so the stroke takes the setting
    // again.
    if (const CLayerData* current = getCurLayer()) getStroke().setKeepAlpha(current->lockAlpha);

    // The narrowest redraw that the record allows is chosen: its own area, then its layer, then
    // everything. The area is in layer coordinates and is moved to the canvas first.
    if (record.area())
        updateRect(index, layerToCanvasRect(index, *record.area()));
    else if (info.has(Info::kRedrawContent))
        updateLayerArea(index);
    else if (!info.has(Info::kRedrawNothing))
        updateAll();

    if (info.has(Info::kAnts)) masks().rebuildAnts();
    if (info.has(Info::kMasks)) invalidate();
    if (info.has(Info::kWholePicture)) m_observer->canvasChanged(info.has(Info::kCanvasSize));
    noteChange(info);
}

// Assumes nothing about what a failed command left behind. Sizes are brought together first, since
// the three holders may disagree after a resize that stopped halfway.
void TPaper::refreshEverything() {
    const SSize size = canvasSize();
    if (compositeImage().size() != size || layers().canvasSize() != size || masks().canvasSize() != size)
        setCanvasSize(size);
    // Marked before the layer is selected again, so that pixels from the abandoned work are not
    // taken as current.
    m_flow.markStale();
    selectLayer(getCurLayerIndex());
    masks().rebuildAnts();
    updateAll();
}

// Serves only the older engine levels, where each layer keeps its own undo. False without a
// warning means that the call does not apply; a warning is shown only when the record could not be
// stored.
bool TPaper::pushRectUndo(int index, const SRect& rect) {
    CLayerData* layer = getLayer(index);
    if (!layer || isModernEngine()) return false;
    if (layer->ownUndo.pushRect(layer->image, rect)) return true;
    m_prompts.showWarning(kUndoNoMemoryWarning);
    return false;
}

bool TPaper::pushWholeLayerUndo(int index) {
    return isLayerIndex(index) && pushRectUndo(index, getLayer(index)->imageRect());
}

bool TPaper::undoCompat(int index) {
    CLayerData* layer = getLayer(index);
    if (!layer || !layer->ownUndo.canUndo()) return false;
    const CBusyCursor busy(m_prompts);
    // The layer's pixels are restored first; the working image is then synced with them before the
    // canvas is redrawn.
    const SRect restored = *layer->ownUndo.undoRect(layer->image);
    storeFlowImage(index, eSync::ReadBack);
    updateRect(index, layerToCanvasRect(index, restored));
    return true;
}

void TPaper::clearAllUndo() {
    for (const auto& layer : layers()) layer->ownUndo.clearAll();
    if (m_history->hasPaperUndo()) m_history->clearUndoHistory();
}

bool TPaper::confirmRunWithoutUndo() {
    std::string question = "因为内存不足无法执行还原，这样好吗?";
    if (isModified()) question += "\r* 建议执行前储存文件 *";
    return m_prompts.askOkCancel(question);
}

} // namespace pictarelle
