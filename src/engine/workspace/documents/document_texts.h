// The messages and dialog filters that opening, saving and automatic runs have in common.
#pragma once

#include "engine/io/files.h"
#include "engine/io/status.h"
#include "engine/workspace/workspace_prompts.h"

#include <span>

namespace pictarelle {

inline constexpr std::string_view kEventFileNotOpenedWarning = "无法开启事件文件!";
// For a picture whose recording began after it was read from a file.
inline constexpr std::string_view kEventsNotFromStartWarning =
    "事件无法储存!\r这个图像读取自没有完整事件记录的文件，\r事件记录不是从建立图像开始的，储存了也无法播放。";

// For a path at which there is no file to open: nothing, or something else.
std::string notAFileWarning(eFileNature nature, std::string_view path);
// Names them all in one box, however many there are.
std::string missingFilesWarning(std::span<const std::string> paths);
std::string unsupportedWarning(std::string_view file);
std::string imageNotOpenedWarning(std::string_view path);
std::string openFailedWarning(std::string_view file, eStatus status);
std::string saveFailedWarning(std::string_view file);
std::string saveFailedWarning(std::string_view file, eStatus status);

// Its caption lists the extensions after the description.
SFileFilter makeFileFilter(std::string_view description, std::vector<std::string> extensions);
SFileFilter layeredFileFilter();
SFileFilter eventFileFilter();
SFileFilter bmpFileFilter();
SFileFilter jpegFileFilter();
SFileFilter pngFileFilter();
SFileFilter allFilesFilter();

} // namespace pictarelle
