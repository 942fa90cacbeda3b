// One open picture without its window: the picture, its file, its playback, and what may be done to it now.
// opening.h makes documents, saving.h writes and closes them.
#pragma once

#include "engine/document/paper_observer.h"

#include <memory>
#include <string>

namespace pictarelle {

class CPlayback;
class CWorkspace;
class TPaper;
enum class eChange;

// Whether a command may run during a playback. Only those that copy may.
enum class eDuringPlayback { Never, WhenPaused, Always };

// Its window holds a shared pointer to it, so that it outlasts its closing for as long as the window does.
class CDocument : public std::enable_shared_from_this<CDocument>, private IPaperObserver {
public:
    // Its picture has no layers yet.
    explicit CDocument(CWorkspace& workspace);
    ~CDocument() override;

    CWorkspace& workspace() const { return m_workspace; }
    TPaper& paper() { return *m_paper; }
    const TPaper& paper() const { return *m_paper; }
    // The document is the picture's observer. It passes every call on to its window, and posts it as a change.
    void setObserver(IPaperObserver* window) { m_window = window; }
    // Posts a change of this document, provided that it is in the workspace's list.
    void post(eChange what, int index = -1);

    // The path that it was opened from or saved as; empty for a new picture.
    const std::string& fileName() const { return m_fileName; }
    bool hasFileName() const { return !m_fileName.empty(); }
    // The picture takes the path as its name.
    void setFileName(std::string path);
    // For its window: the picture's name, followed by the state of a playback until updateCaption.
    std::string caption() const;
    void setPlaybackNote(std::string note);
    void updateCaption() { setPlaybackNote({}); }

    bool isModified() const;
    void setModified(bool modified);

    // The window tells when a layer is being moved with the cursor keys.
    bool isKeyMoveMode() const { return m_keyMoveMode; }
    void setKeyMoveMode(bool on);
    bool acceptsCommands() const { return !m_keyMoveMode; }
    bool isStrokeOpen() const;
    bool canEditLayer(eDuringPlayback playback = eDuringPlayback::Never) const;
    bool canSaveNow() const { return acceptsCommands() && !playbackMode(); }
    bool canSaveEvents() const;
    bool canEndRecording() const;
    // The current mask limits painting and has pixels.
    bool hasActiveSelection() const;

    bool canUndo() const;
    bool canRedo() const;
    bool undo();
    bool redo();

    // A playback is loaded, running or paused.
    bool playbackMode() const;
    // Null unless playbackMode().
    CPlayback* playback() const { return playbackMode() ? m_playback.get() : nullptr; }
    void startPlayback(std::unique_ptr<CPlayback> playback);

    // The workspace calls these for the active document whenever it, the settings or the pen have changed.
    void applyPaperSettings();
    void applyPen();

private:
    void modifiedChanged(bool modified) override;
    void areaChanged(const SRect& windowArea) override;
    void layerChanged(int index) override;
    void layersChanged() override;
    void masksChanged() override;
    void canvasChanged(bool recentre) override;
    void engineChanged() override;

    CWorkspace& m_workspace;
    IPaperObserver* m_window = nullptr;
    std::string m_fileName;
    std::string m_playbackNote;
    bool m_keyMoveMode = false;
    std::unique_ptr<TPaper> m_paper;
    std::unique_ptr<CPlayback> m_playback;
};

} // namespace pictarelle
