/*
 * Splits paths by position and names file kinds from extensions. Two helpers find where the name
 * and the extension begin, and the public functions cut the text there, so they agree on the
 * borders. Only '/' counts as a separator, and nothing here touches the disk.
 */
#include "engine/io/paths.h"

#include <utility>

namespace pictarelle {
namespace {

constexpr std::pair<std::string_view, eFileKind> kKindsByExtension[] = {
    {".kvb", eFileKind::OlderImage},     {".kve", eFileKind::OlderEvents},  {".pti", eFileKind::Layered},
    {".pes", eFileKind::EarliestEvents}, {".pe3", eFileKind::MiddleEvents}, {".st3", eFileKind::MiddleEvents},
    {".pe4", eFileKind::Events},         {".st4", eFileKind::Events},       {".bmp", eFileKind::Bmp},
    {".jpg", eFileKind::Jpeg},           {".png", eFileKind::Png},          {".psd", eFileKind::Psd},
};

size_t nameStart(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// A dot in a folder does not count: in "v1.2/cat" the dot at 2 lies before the name at 5, so the
// result is the path's size and the extension is empty.
size_t extensionStart(std::string_view path) {
    const size_t dot = path.rfind('.');
    return dot == std::string_view::npos || dot < nameStart(path) ? path.size() : dot;
}

} // namespace

eFileKind fileKindByExt(std::string_view path) {
    std::string extension = fileExtensionOf(path);
    // The table is in lower case; only the letters A to Z are folded.
    for (char& letter : extension)
        if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    for (const auto& [known, kind] : kKindsByExtension)
        if (extension == known) return kind;
    return eFileKind::Unknown;
}

std::string fileNameOf(std::string_view path) {
    return std::string(path.substr(nameStart(path)));
}

// The extension goes first, then the folder: "art/fox.pti" becomes "art/fox", then "fox".
std::string fileTitleOf(std::string_view path) {
    return fileNameOf(path.substr(0, extensionStart(path)));
}

std::string fileExtensionOf(std::string_view path) {
    return std::string(path.substr(extensionStart(path)));
}

std::string changeFileExtension(std::string_view path, std::string_view extension) {
    return std::string(path.substr(0, extensionStart(path))).append(extension);
}

std::string folderOf(std::string_view path) {
    return std::string(path.substr(0, nameStart(path)));
}

std::string joinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') path += '/';
    return path.append(name);
}

} // namespace pictarelle
