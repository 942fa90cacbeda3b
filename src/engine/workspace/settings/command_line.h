// The program's arguments: the switches of automatic runs, and the files to open.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pictarelle {

enum class eRunMode {
    Normal,
    Render, // Replays an event file and saves the result.
    Viewer, // Only replays it.
};

struct SCommandLine {
    eRunMode runMode = eRunMode::Normal;
    std::string outputFolder = {}; // Empty for the folder of the event file.
    uint32_t notifyWindow = 0;     // The window that is sent the result of an automatic run; 0 for none.
    int viewerWaitSeconds = 0;
    std::vector<std::string> files = {};    // Absolute.
    std::vector<std::string> warnings = {}; // One for each unknown switch, to be shown to the user.

    bool isAutoRun() const { return runMode != eRunMode::Normal; }
};

// The arguments come without the program's name. One that begins with a slash is a switch only when it has the form of
// one and there is no such path.
SCommandLine parseCommandLine(std::span<const std::string> arguments);

} // namespace pictarelle
