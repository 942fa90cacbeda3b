// The parts of a path, and the kind of file that its extension names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pictarelle {

enum class eFileKind : uint8_t {
    Unknown,
    OlderImage,     // .kvb
    OlderEvents,    // .kve
    Layered,        // .pti
    EarliestEvents, // .pes
    MiddleEvents,   // .pe3, .st3
    Events,         // .pe4, .st4
    Bmp,
    Jpeg, // .jpg only
    Png,
    Psd,
};

// Letter case does not matter.
eFileKind fileKindByExt(std::string_view path);

// The path without its folder.
std::string fileNameOf(std::string_view path);
// The file name without its extension.
std::string fileTitleOf(std::string_view path);
// From the last dot of the file name on, the dot included; empty without a dot.
std::string fileExtensionOf(std::string_view path);
// `extension` includes its dot.
std::string changeFileExtension(std::string_view path, std::string_view extension);
// The folder with its trailing slash; empty for a bare file name.
std::string folderOf(std::string_view path);
// With an empty folder, the name alone.
std::string joinPath(std::string_view folder, std::string_view name);

} // namespace pictarelle
