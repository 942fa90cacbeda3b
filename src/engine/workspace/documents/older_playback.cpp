/*
 * Plays an older event stream, which is loaded whole and then owned by the player, one packet at
 * each advance(). The playback ends when no packet is left or when a stop arrives between strokes,
 * and both ways pass through finish(). No step here resumes recording.
 */
#include "engine/workspace/documents/older_playback.h"

#include "engine/document/paper.h"
#include "engine/io/paths.h"
#include "engine/record/older/older_player.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/document_texts.h"
#include "engine/workspace/documents/playback.h"
#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/workspace.h"

namespace pictarelle {
namespace {

constexpr int kStepInterval = 8;

class COlderPlayback final : public CPlayback {
public:
    COlderPlayback(CDocument& document, const std::string& path, TEventPacket stream)
        : CPlayback(document, path, kStepInterval), m_player(document.paper(), std::move(stream)) {}

    bool start() { return m_player.start(fileTitleOf(playFileName())); }

    float playProgress() const override { return m_player.stream().progress(); }
    // Saves the stream that the player holds, not a log of the paper.
    bool saveRecording(const std::string& basePath) override { return m_player.stream().saveFile(basePath + ".kve"); }

private:
    void advance() override {
        if (m_player.playEventPacket())
            showPen();
        else
            finish(" : 事件拨放结束" + elapsedText(), true);
    }

    bool handleStop() override {
        // A stop in the middle of a stroke is turned down with false, and nothing is finished.
        if (m_player.isStrokeOpen()) return false;
        finish("事件拨放中断", false);
        return true;
    }

    void showPen() {
        TStroke& stroke = m_player.stroke();
        // The colour too is shown only when the stroke has changed, and the flag is cleared for
        // the next packet.
        if (!stroke.changed()) return;
        stroke.setChanged(false);
        document().post(eChange::ReplayPen);
        showColor(stroke.color());
    }

    void finish(std::string note, bool complete) {
        // The player is finished with the pen mode now chosen in the workspace, before end()
        // closes the playback.
        m_player.finish(document().workspace().pen().penMode());
        end(std::move(note), complete);
    }

    COlderPlayer m_player;
};

} // namespace

bool playOlderStream(CDocument& document, const std::string& path) {
    std::optional<TEventPacket> stream = TEventPacket::loadFile(path);
    // A stream that fails to load leaves the playback null, so that this and a failed start()
    // share the one warning below.
    auto playback = stream ? std::make_unique<COlderPlayback>(document, path, std::move(*stream)) : nullptr;
    if (!playback || !playback->start()) {
        document.paper().prompts().showWarning(kEventFileNotOpenedWarning);
        return false;
    }
    // Reached only after start() has succeeded, so the document is not given a playback that
    // failed to start.
    document.startPlayback(std::move(playback));
    return true;
}

} // namespace pictarelle
