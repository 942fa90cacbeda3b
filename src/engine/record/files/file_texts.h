// What the user is told while a file is read or saved.
#pragma once

#include "engine/io/status.h"

#include <string>
#include <string_view>

namespace pictarelle {

inline constexpr std::string_view kPictureWord = "图像";
inline constexpr std::string_view kLayerWord = "图层";
inline constexpr std::string_view kMaskWord = "遮罩";
inline constexpr std::string_view kEventsWord = "事件";
inline constexpr std::string_view kEventDataWord = "事件资料";
inline constexpr std::string_view kThumbnailWord = "缩图";

// The first line: the kind of file, and its name without the folder.
std::string readingTitle(std::string_view kind, std::string_view path);
std::string savingTitle(std::string_view kind, std::string_view path);
// The second line.
std::string readingMessage(std::string_view item);
std::string savingMessage(std::string_view item);

// A line below a message that names the file.
std::string pathLine(std::string_view path);
// An item of a file, or a whole file of a kind, that could not be read.
std::string readFailedText(std::string_view item, eStatus status);
// A file that its header shows to be longer or shorter than it can be: nothing more of it was read.
std::string wrongSizeText(std::string_view kind, std::string_view path);

} // namespace pictarelle
