// The picture file (.pti): canvas, thumbnail, layers, masks and the recording, as a sequence of chunks.
#pragma once

#include "engine/io/fields.h"
#include "engine/io/status.h"

#include <string>

namespace pictarelle {

class TPaper;

struct SLayeredParts {
    bool layers = true;
    bool masks = true;
    bool thumbnail = true;
    bool events = true; // fails for a picture that is not recording
};

// False when any part could not be written; a file that was there is then left as it was. A layer or mask that fails
// is named to the user, any other failure is the caller's to report.
[[nodiscard]] bool writeLayeredFile(const std::string& path, TPaper& paper, const SLayeredParts& parts);

// Into a picture that has not been initialised. Damaged chunks are reported to the user and passed over, and the answer
// is Ok as long as a layer could be read. Recording goes on from the file's events, and is ended when it has none.
[[nodiscard]] eStatus readLayeredFile(const std::string& path, TPaper& paper);
// The same for the content of the file at `path`.
[[nodiscard]] eStatus readLayeredData(ByteSpan data, const std::string& path, TPaper& paper);

} // namespace pictarelle
