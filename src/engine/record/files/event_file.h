// Event files (.pe4 and the older .pe3 and .pes): a recording alone, with a thumbnail of what it paints.
#pragma once

#include "engine/events/event_log.h"
#include "engine/io/status.h"

#include <string>

namespace pictarelle {

class TPaper;

struct SEventFileOptions {
    bool withThumbnail = true;
    // Without a version the current one is written and the thumbnail is not scrambled.
    std::optional<int> version = {};
    uint16_t fileFlags = 0;
    bool packageFormat = true; // otherwise the older, uncompressed chunk
};

// Only while the picture is recording, which it goes on doing, and only a log that can make the picture again
// (playsFromStart). Its redo history is dropped. After false, a file that was there is as it was.
[[nodiscard]] bool saveEventFile(const std::string& path, TPaper& paper, const SEventFileOptions& options = {});

// Replaces the picture's log by the file's, ready to be replayed; its packets have not been checked. After a failure
// the picture's log is as it was.
[[nodiscard]] eStatus readEventFile(const std::string& path, TPaper& paper);

} // namespace pictarelle
