// Runs the outside programs that tests compare with, such as ImageMagick.
#pragma once

#include "engine/core/raster.h"

#include <string>
#include <string_view>

namespace pictarelle {

// One shell word.
std::string shellQuoted(std::string_view text);

// Runs a shell command in a folder and returns its standard output. The test fails when the command does.
std::string runCommand(const std::string& folder, const std::string& command);

// The pixels that ImageMagick makes of an input, which is a file in the folder and any options after it.
TMTC pixelsByImageMagick(const std::string& folder, const std::string& input);

} // namespace pictarelle
