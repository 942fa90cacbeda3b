// The reader of older image files (.kvb): flat layers in a run coding, and perhaps the event stream that painted them.
#pragma once

#include "engine/io/fields.h"
#include "engine/io/files.h"

#include <string>
#include <string_view>

namespace pictarelle {

class TPaper;

inline constexpr std::string_view kUnknownFormatWarning = "未知的格式！";

enum class eOlderImageKind { TooShort, Unknown, Version1, Version2 };

inline constexpr size_t kOlderImageHeaderSize = 32;

// By the first four bytes.
eOlderImageKind olderImageKind(ByteSpan file);
// What the header of a file of version 2 allows the whole file: its layers with the runs that they give, and then the
// events. WrongTag for a file of another kind.
CResult<SFileSizeBounds> olderImageBounds(ByteSpan header);

// Fills a picture that has no layers, and ends its recording: the file's events are checked, with a warning when they
// are damaged, but not kept. Only version 2 can be read. After false the picture is of no use.
[[nodiscard]] bool readOlderImage(ByteSpan file, const std::string& path, TPaper& paper);

} // namespace pictarelle
