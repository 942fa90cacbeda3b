/*
 * Tests a recording by a round trip: a picture's events are saved to a file, a replayer ticks them
 * into a fresh paper, and snapshots of both papers are compared. The receiving rig has its own
 * pen, tone, gradation and clock, so a setting that the recording fails to carry can show up as a
 * difference.
 */
#include "support/replays.h"

#include "engine/events/event_mngr.h"
#include "engine/io/files.h"
#include "engine/record/files/event_file.h"
#include "support/temp_folder.h"

namespace pictarelle {
namespace {

// Digits go from the part before ", offset", which the attributes must contain, and the rest keeps
// its numbers: "Layer 12, offset 3" becomes "Layer , offset 3".
SPictureSnapshot snapshotWithoutNameNumbers(const TPaper& paper) {
    SPictureSnapshot snapshot = snapshotOf(paper);
    const auto dropNumber = [](std::string& attributes) {
        const auto nameEnd = attributes.begin() + static_cast<ptrdiff_t>(attributes.find(", offset"));
        attributes.erase(std::remove_if(attributes.begin(), nameEnd, [](char c) { return c >= '0' && c <= '9'; }),
                         nameEnd);
    };
    for (auto& layer : snapshot.layers) dropNumber(layer.attributes);
    for (auto& mask : snapshot.masks) dropNumber(mask.attributes);
    return snapshot;
}

} // namespace

SReplayRig::SReplayRig() : paper(prompts, kit.context(), {.clock = [] { return int64_t{1'800'000'000'123}; }}) {
    kit.stroke.setPenType(ePenType::Airbrush);
    kit.stroke.loadDefaults(ePenType::Airbrush);
    kit.stroke.setColor(0x00FF00);
    kit.stroke.setUseTone(true);
    kit.stroke.setUseGradation(true);
    kit.tones.select(kit.tones.addDotPattern({16, 16}, 4, 1));
    kit.gradations.setCurRepeat({.shape = eGradShape::Angular, .count = 5});
    paper.loadGradationSettings();
}

eReplayTick SReplayRig::playOn() {
    eReplayTick tick = eReplayTick::Stepped;
    while (tick == eReplayTick::Stepped) tick = replayer.replayTick();
    return tick;
}

testing::AssertionResult sameButForNameNumbers(const TPaper& actual, const TPaper& expected) {
    return samePicture(snapshotWithoutNameNumbers(actual), snapshotWithoutNameNumbers(expected));
}

testing::AssertionResult replaysAlike(TPaper& paper) {
    const CTempFolder folder;
    const std::string path = folder.file("events.pe4");
    const bool saved = saveEventFile(path, paper, {.withThumbnail = false});
    // For such a log a refusal is the right result: saving must return false and leave no file
    // behind, and the picture itself is still checked for being in step.
    if (!playsFromStart(paper.events().log())) {
        if (saved || fileExists(path)) return testing::AssertionFailure() << "saved a log that cannot make the picture";
        return isInStep(paper);
    }
    if (!saved) return testing::AssertionFailure() << "not saved";
    SReplayRig rig;
    if (rig.replayer.openForReplay(path) != eReplayOpen::Started) return testing::AssertionFailure() << "not opened";
    if (rig.playOn() != eReplayTick::Ended) return testing::AssertionFailure() << "an event failed";
    // Events can succeed and still have warned, so a warning fails the check by itself.
    if (!rig.prompts.warnings.empty()) return testing::AssertionFailure() << rig.prompts.warnings.front();
    const testing::AssertionResult same = sameButForNameNumbers(rig.paper, paper);
    return same ? isInStep(rig.paper) : same;
}

} // namespace pictarelle
