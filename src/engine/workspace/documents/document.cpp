/*
 * Stands between one picture, its playback and the rest of the workspace. Calls from the picture
 * go to the window first, if there is one, and are then posted as changes for everyone else. The
 * questions about what may be done now are answered from the playback, the open stroke and the key
 * move mode on each call, so EditState is posted when one of these changes here. The current pen
 * and the settings are pushed into the picture by the two apply methods.
 */
#include "engine/workspace/documents/document.h"

#include "engine/core/releaser.h"
#include "engine/document/paper.h"
#include "engine/document/paper_history.h"
#include "engine/paint/stroke/stroke_mngr.h"
#include "engine/workspace/documents/auto_run.h"
#include "engine/workspace/documents/document_list.h"
#include "engine/workspace/documents/playback.h"
#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "engine/workspace/workspace_prompts.h"

namespace pictarelle {

CDocument::CDocument(CWorkspace& workspace)
    : m_workspace(workspace), m_paper(std::make_unique<TPaper>(workspace.prompts(), workspace.paintContext(),
                                                               SPaperOptions{workspace.profile().undoMax})) {
    // Set only after the picture is built, so its construction reports nothing to a half-made
    // document.
    m_paper->setObserver(this);
}

CDocument::~CDocument() {
    // An unfinished playback still changes the picture as it ends, and there may be nobody left to tell.
    m_paper->setObserver(nullptr);
    // Must come before the picture is moved away below, since the playback still changes it while
    // ending. The order of the members alone would not ensure that.
    m_playback.reset();
    // Its window has gone, and nothing else refers to the picture. The releaser also returns the memory to the system,
    // so that closing a large picture makes room for other programs, not only for the next picture.
    releaseAside(std::move(m_paper));
}

void CDocument::post(eChange what, int index) {
    // Silent while the document is not in the list, so DocumentClosed, which follows its removal,
    // cannot be posted through here.
    if (m_workspace.documents().contains(this)) m_workspace.changes().post({what, this, index});
}

void CDocument::setFileName(std::string path) {
    // The right side runs first: m_fileName takes the path, then the picture's state gets a copy,
    // so the two agree.
    m_paper->state().filePath = m_fileName = std::move(path);
    m_playbackNote.clear();
    post(eChange::Caption);
    post(eChange::EditState);
}

std::string CDocument::caption() const {
    return m_paper->makeCaption(m_workspace.profile().titleFullpath) + m_playbackNote;
}

void CDocument::setPlaybackNote(std::string note) {
    // An unchanged note posts nothing, so updateCaption() costs no refresh when there was no note.
    if (note == m_playbackNote) return;
    m_playbackNote = std::move(note);
    post(eChange::Caption);
}

bool CDocument::isModified() const {
    return m_paper->isModified();
}

void CDocument::setModified(bool modified) {
    m_paper->setModified(modified);
}

void CDocument::setKeyMoveMode(bool on) {
    // exchange returns the old value, so setting the same mode twice posts once.
    if (std::exchange(m_keyMoveMode, on) != on) post(eChange::EditState);
}

bool CDocument::isStrokeOpen() const {
    return m_paper->isStrokeOpen();
}

bool CDocument::canEditLayer(eDuringPlayback playback) const {
    // These conditions bar even commands that only copy, whatever the argument says.
    if (m_workspace.autoRun().isActive() || m_workspace.isSemiModal()) return false;
    if (!m_paper->isModernEngine() || isStrokeOpen() || m_keyMoveMode) return false;
    if (!playbackMode() || playback == eDuringPlayback::Always) return true;
    // With a playback running, WhenPaused gives false, and once it is paused, true. Never gives
    // false in both cases. Without a playback all three give true above.
    return playback == eDuringPlayback::WhenPaused && m_playback->isPaused();
}

bool CDocument::canSaveEvents() const {
    // Allowed during a playback, unlike canSaveNow() and canEndRecording().
    return m_paper->events().isRecording() && acceptsCommands();
}

bool CDocument::canEndRecording() const {
    return m_paper->events().isRecording() && !playbackMode();
}

bool CDocument::hasActiveSelection() const {
    // Both are needed: a mask with pixels that is switched off does not count.
    return m_paper->state().maskActive && m_paper->hasSelection();
}

bool CDocument::canUndo() const {
    return canEditLayer() && m_paper->canUndo();
}

bool CDocument::canRedo() const {
    return canEditLayer() && m_paper->canRedo();
}

bool CDocument::undo() {
    // Checks again, so a caller that has not asked canUndo() gets false instead of an undo in the
    // middle of a stroke or playback.
    return canUndo() && m_paper->undo();
}

bool CDocument::redo() {
    return canRedo() && m_paper->redo();
}

bool CDocument::playbackMode() const {
    // A playback that has ended stays in m_playback until the next one or the destructor replaces
    // it, but counts as none. Ask here or use playback(), not the pointer.
    return m_playback && !m_playback->hasEnded();
}

void CDocument::startPlayback(std::unique_ptr<CPlayback> playback) {
    m_playback = std::move(playback);
    post(eChange::EditState);
}

void CDocument::applyPaperSettings() {
    const CAppProfile& profile = m_workspace.profile();
    m_paper->applyGridSettings({profile.gridW, profile.gridH});
    m_paper->history().changeUndoSteps(profile.undoMax);
}

void CDocument::applyPen() {
    // A playback paints with its own pen, and the user's must not get into its result.
    if (playbackMode()) return;
    CCurrentPen& pen = m_workspace.pen();
    // An open stroke holds back only the change of engine. This comes first, so that the
    // parameters below go to the stroke manager that the picture has after the switch.
    if (m_paper->engineLevel() != pen.penMode() && !isStrokeOpen()) m_paper->selectPaintEngine(pen.penMode());
    // The pen is shared by all documents, so it has to take the lock from this picture's current
    // layer each time.
    if (const CLayerData* layer = m_paper->getCurLayer()) pen.stroke().setKeepAlpha(layer->lockAlpha);
    if (CStrokeMngr* strokeMngr = m_paper->getStrokeMngr()) strokeMngr->setParams(pen.method().stroke);
    m_paper->refreshStrokeMngr();
    m_paper->loadGradationSettings();
}

void CDocument::modifiedChanged(bool modified) {
    if (m_window) m_window->modifiedChanged(modified);
    post(eChange::EditState);
}

void CDocument::areaChanged(const SRect& windowArea) {
    if (m_window) m_window->areaChanged(windowArea);
    // Only the window learns which area changed; listeners must take the whole picture as changed.
    post(eChange::Pixels);
}

void CDocument::layerChanged(int index) {
    if (m_window) m_window->layerChanged(index);
    post(eChange::Layer, index);
}

void CDocument::layersChanged() {
    if (m_window) m_window->layersChanged();
    post(eChange::Layers);
}

void CDocument::masksChanged() {
    if (m_window) m_window->masksChanged();
    post(eChange::Masks);
}

void CDocument::canvasChanged(bool recentre) {
    if (m_window) m_window->canvasChanged(recentre);
    post(eChange::Canvas);
}

void CDocument::engineChanged() {
    if (m_window) m_window->engineChanged();
    // canEditLayer() depends on the engine, so the commands have to be judged anew.
    post(eChange::EditState);
}

} // namespace pictarelle
