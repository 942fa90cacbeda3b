// Whole pictures from and to PSD files: their layers, and their masks as extra channels.
#pragma once

#include "engine/io/fields.h"
#include "engine/io/psd/psd_document.h"
#include "engine/io/status.h"

#include <string>

namespace pictarelle {

class TMTC;
class TPaper;

// Fills a picture that has no layers, and ends its recording. Ok when at least one layer was read, after warnings about
// whatever was not; after any other status the picture is of no use.
[[nodiscard]] eStatus readPsdFile(const std::string& path, TPaper& paper);
[[nodiscard]] eStatus readPsdData(ByteSpan data, const std::string& path, TPaper& paper);

struct SPsdSaveOptions {
    int version = kDefaultPsdVersion;
    bool overwrite = true; // Otherwise a file that exists gives FileNotCreated.
    // The picture flattened, of the canvas's size; without it, the picture's composite as it stands, so the caller
    // flattens it first.
    const TMTC* merged = nullptr;
};

// After a failure, a file that was there is as it was.
[[nodiscard]] eStatus writePsdFile(const std::string& path, const TPaper& paper, const SPsdSaveOptions& options = {});

// The file's thumbnail. Not valid without memory.
TMTC makePsdPreview(const TMTC& composite);

} // namespace pictarelle
