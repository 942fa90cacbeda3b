/*
 * Carries one change of the picture through to commit or rollBack and gathers the steps that undo
 * it. Steps come from the save functions, from transforms that are steps themselves, and, for some
 * kinds, from a watch that is set at the start and adds its own steps when it ends. Events are
 * counted alongside, because commit stores the record or clears the history by their number. Once
 * the record is dropped, later saves do nothing.
 */
#include "engine/document/command.h"

#include "engine/document/undo/pixel_steps.h"
#include "engine/document/user_prompts.h"

#include <new>

namespace pictarelle {

CCommand::CCommand(TPaper& paper, const SCommandOptions& options)
    : m_paper(paper), m_settings(paper.eventSettings()), m_recorded(paper.isRecording()),
      m_keepsUndo(paper.history().canUndoPaper()) {
    // Even where no undo is kept, a recording of events needs the record, since rollBack restores
    // the picture from it.
    if (!m_recorded || (!m_keepsUndo && !paper.events().isRecording())) return;
    const int layer = paper.isLayerIndex(options.layer) ? options.layer : paper.getCurLayerIndex();
    m_record = std::make_unique<CUndoData>(options.kind, paper.layers().idOf(layer));
    beginWatch();
}

void CCommand::noteEvent(eRecordResult result) {
    if (!m_paper.history().checkRecorded(result)) {
        // The first loss is the one kept, so tellLostEvent names the original cause.
        if (!hasLostEvent()) m_lostEvent = result;
    } else if (m_paper.events().isRecording()) {
        ++m_eventCount;
    }
}

void CCommand::tellLostEvent(bool changeKept) const {
    IUserPrompts& prompts = m_paper.prompts();
    if (!hasLostEvent()) return;
    if (changeKept) return prompts.showWarning(kUnrecordedChangeWarning);
    // An exception has been told as it happened.
    if (m_lostEvent == eRecordResult::Full) prompts.showWarning(kLogFullWarning);
    if (m_lostEvent == eRecordResult::Refused) prompts.showWarning(kEventRefusedWarning);
}

void CCommand::setKind(eUndoKind kind) {
    // Parts run by runInner cannot rename the command around them. A new kind does not itself
    // start or end a watch.
    if (m_record && m_innerDepth == 0) m_record->setKind(kind);
}

template <class Make> void CCommand::save(int layer, Make&& makeStep) {
    const CLayerData& target = m_paper.layers().getLayer(layer);
    // A layer that this command has made leaves the picture whole when the command is undone.
    if (!m_record || (m_watch && !m_watch->knows(target))) return;
    // The step is made from the layer as it stands at this call. No step means that memory was
    // short, and the whole record goes, since one with a gap could not restore the picture.
    if (std::unique_ptr<IUndoStep> step = makeStep(target))
        m_record->addStep(std::move(step));
    else
        loseRecord();
}

void CCommand::savePixels(int layer, const SRect& rect) {
    if (m_recorded && !m_paper.isModernEngine()) m_paper.pushRectUndo(layer, rect);
    save(layer, [&](const CLayerData& target) {
        if (!m_watch) m_record->addArea(rect);
        return makePixelsStep(target, rect);
    });
}

void CCommand::savePixels(int layer) {
    savePixels(layer, m_paper.layers().getLayer(layer).imageRect());
}

void CCommand::saveAlpha(int layer) {
    if (m_recorded && !m_paper.isModernEngine()) m_paper.pushWholeLayerUndo(layer);
    save(layer, makeAlphaStep);
}

void CCommand::savePixels(int layer, CBlockVMTC formerImage) {
    save(layer, [&](const CLayerData& target) { return makePixelsStep(target, std::move(formerImage)); });
}

bool CCommand::transformLayer(int layer, eLayerTransform type) {
    return perform(makeTransformStep(m_paper.layers().getLayer(layer), type));
}

bool CCommand::turnCanvas(eTurn turn) {
    return perform(makeCanvasTurnStep(turn));
}

// Such a step moves offsets and sizes itself, so the watch must not see that as well.
bool CCommand::perform(std::unique_ptr<IUndoStep> step) {
    endWatch();
    const bool done = step->exchange(m_paper.state());
    // The exchange has made the change, and the same step now leads back, so it is recorded only
    // on success. If endWatch has dropped the record, the change is still made, without undo.
    if (done && m_record) m_record->addStep(std::move(step));
    beginWatch();
    return done;
}

void CCommand::maskInverted(int mask) {
    if (m_record) m_record->addStep(makeMaskInversionStep(*m_paper.getMask(mask)));
}

// Takes over an item removed from the picture. A watch holds on to it for undo; without one it is
// destroyed on return. A null item costs no record.
template <class Item> void CCommand::keepItem(std::unique_ptr<Item> item) {
    if (m_watch)
        m_watch->keep(std::move(item));
    else if (m_record && item)
        dropRecord(); // A record of pixels could not bring it back.
}

void CCommand::keep(std::unique_ptr<CLayerData> layer) {
    keepItem(std::move(layer));
}

void CCommand::keep(std::unique_ptr<CMaskData> mask) {
    keepItem(std::move(mask));
}

void CCommand::keep(CLayerMngr layers) {
    layers.rearrange([this](auto& items) {
        // The list is emptied before its items are handed on, so it is not left with null
        // pointers.
        for (auto& item : std::exchange(items, {})) keep(std::move(item));
    });
}

void CCommand::keep(CMaskMngr masks) {
    masks.rearrange([this](auto& items) {
        for (auto& item : std::exchange(items, {})) keep(std::move(item));
    });
}

void CCommand::chooseMasks(int onUndo, int onRedo) {
    if (m_watch && m_innerDepth == 0) m_watch->chooseMasks(onUndo, onRedo);
}

bool CCommand::forgoUndo() {
    // After a lost event the record must stay: rollBack may need it to take the change back.
    if (hasLostEvent()) return false;
    m_undoLost = true;
    m_watch.reset();
    m_record.reset();
    return true;
}

// Without undo there is no list to lose, only the means to take the command back.
void CCommand::dropRecord() {
    if (m_keepsUndo) m_undoLost = true;
    m_watch.reset();
    m_record.reset();
}

void CCommand::loseRecord() {
    dropRecord();
    if (m_keepsUndo) m_paper.prompts().showWarning(kUndoNoMemoryWarning);
}

void CCommand::beginWatch() {
    // This relies on the order of the categories: kinds below Attribute get no watch and depend on
    // the saved steps alone.
    if (!m_record || undoKindInfo(m_record->kind()).category < eUndoCategory::Attribute) return;
    m_watch.emplace(m_paper.state(), m_record->kind() == eUndoKind::SelectionFlags);
}

// Turns what the watch has seen into steps. It runs before the record is judged or exchanged, and
// a second call does nothing.
void CCommand::endWatch() {
    if (!m_watch) return;
    try {
        if (!m_watch->addSteps(m_paper.state(), *m_record)) dropRecord();
    } catch (const std::bad_alloc&) {
        loseRecord();
    }
    m_watch.reset();
}

bool CCommand::runInner(const std::function<bool(CCommand&)>& body) {
    // The depth falls again even when the body throws, or the command would count as inner from
    // then on.
    struct SLeave {
        int& depth;
        ~SLeave() { --depth; }
    } const leave{++m_innerDepth};
    return body(*this);
}

void CCommand::commit() {
    endWatch();
    CPaperHistory& history = m_paper.history();
    if (m_undoLost) return m_paper.clearAllUndo();
    if (!keepsUndo()) return;
    const bool didNothing = m_eventCount == 0 && !hasLostEvent() && !m_record->hasSteps();
    if (didNothing) return;
    // While events are recorded, a stored record must stand for exactly one. A change with two
    // events, or with none because its event was lost, clears the history instead.
    if (m_eventCount == 1 || !history.events().isRecording())
        history.store(std::move(m_record));
    else
        history.clearUndoHistory();
}

bool CCommand::rollBack() {
    endWatch();
    if (hasLostEvent()) m_paper.history().discardRedo();
    m_paper.history().withdrawEvents(m_eventCount);
    // Without steps there is nothing to restore, yet the events have already been withdrawn.
    if (m_record && !m_record->hasSteps()) return false;
    const bool restored = m_record && m_record->exchange(m_paper.state());
    // A picture that could not be restored no longer matches the older steps, so they go too. If
    // the record was dropped, the result is still true although nothing was put back.
    if (!restored && (m_record || m_undoLost)) m_paper.history().clearUndoHistory();
    return m_record || m_undoLost;
}

} // namespace pictarelle
