// Turns packets back into the picture's commands that recorded them. The commands check the values.
#pragma once

#include "engine/events/packets/inputs.h"
#include "engine/filters/filter_replay.h"

#include <optional>

namespace pictarelle {

class CReplaySettings;
struct SReplayChanges;

// What waits for the command that it belongs to.
struct SHeldInputs {
    TFloorTextures textures;
    std::optional<SColorRangePacket> colorRange;

    // Takes a packet of ePacketRole::Input.
    bool hold(const SRawPacket& raw);
};

// Runs a packet of ePacketRole::Command on a picture that has layers.
bool replayCommand(const SRawPacket& raw, TPaper& paper, CReplaySettings& settings, SHeldInputs& inputs);

// Adds what a command of that group can change.
void noteCommandChanges(eEventGroup group, SReplayChanges& changes);

} // namespace pictarelle
