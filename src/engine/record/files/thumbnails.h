// The small picture at the front of picture and event files, which the open dialog shows.
#pragma once

#include "engine/io/image_record.h"

namespace pictarelle {

class TPaper;

// The composite without its grid, fitted into 256 x 256.
eStatus writeThumbnail(CByteWriter& out, TPaper& paper, eImageKind kind);

struct SFilePreview {
    SSize canvasSize;
    std::optional<TMTC> thumbnail; // a file need not have one
};

CResult<SFilePreview> loadLayeredFileThumb(const std::string& path);
CResult<SFilePreview> loadEventFileThumb(const std::string& path);

} // namespace pictarelle
