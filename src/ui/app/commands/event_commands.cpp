/*
 * Binds the commands for event files, recording and playback. The playback tests all build on
 * playbackOf(), which is null without a picture as well as without a playback. The list runs a
 * command only in a state that passes its test, which is why the commands use the playback
 * unchecked.
 */
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/opening.h"
#include "engine/workspace/documents/playback.h"
#include "engine/workspace/documents/saving.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "ui/app/commands/commands.h"
#include "ui/app/main_form.h"

namespace pictarelle {
namespace {

CPlayback* playbackOf(const SActionState& now) {
    return now.document ? now.document->playback() : nullptr;
}

bool isPaused(const SActionState& now) {
    return playbackOf(now) && playbackOf(now)->isPaused();
}

// Not the plain opposite of isPaused(): without a playback both are false, and so pausing,
// resuming and stopping are all disabled.
bool isPlaying(const SActionState& now) {
    return playbackOf(now) && !isPaused(now);
}

bool canPause(const SActionState& now) {
    return isPlaying(now) && playbackOf(now)->canPause();
}

// The accepts flag is true only with a picture, so the document may be used after it.
bool canSaveEvents(const SActionState& now) {
    return now.accepts && now.document->canSaveEvents();
}

bool canEndRecording(const SActionState& now) {
    return now.accepts && now.document->canEndRecording();
}

} // namespace

void bindEventCommands(CActionList& actions, TMainForm& main) {
    CWorkspace& workspace = main.workspace();
    actions.bind("actFileOpenEvent", &SActionState::idle, [&](auto&) { runOpenEventDialog(workspace); });
    actions.bind("actFileSaveEvent", canSaveEvents, [](auto& now) { saveEvents(*now.document); });
    actions.bind("actEventRecStop", canEndRecording, [](auto& now) { endRecording(*now.document); });
    actions.bind("actEventPlayPause", canPause, [](auto& now) { playbackOf(now)->setPaused(true); });
    actions.bind("actEventPlayResume", isPaused, [](auto& now) { playbackOf(now)->setPaused(false); });
    // Goes by isPlaying(), so a paused playback has to be resumed before it can be stopped.
    actions.bind("actEventPlayStop", isPlaying, [](auto& now) { playbackOf(now)->requestStop(); });

    // Refers to the profile's own field, not a copy: the command flips the setting itself and the
    // tick reads it back. The workspace must therefore outlive these actions.
    bool& slow = workspace.profile().eventWait;
    actions.bind(
        "actEventWait", always, [&](auto&) { slow = !slow; }, [&](auto&) { return slow; });
}

} // namespace pictarelle
