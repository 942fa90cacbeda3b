/*
 * Tests get outside results here by running a shell line in a given folder and collecting what it
 * prints. The ImageMagick reader builds on that: one command prints the size as text and then the
 * raw pixels, and both are parsed from the same output.
 */
#include "support/commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>

namespace pictarelle {

std::string shellQuoted(std::string_view text) {
    std::string word = "'";
    // A quote cannot be escaped inside single quotes, so the word is closed, an escaped quote
    // added and the word reopened: a'b becomes 'a'\''b'.
    for (const char letter : text) word += letter == '\'' ? std::string("'\\''") : std::string(1, letter);
    return word + "'";
}

std::string runCommand(const std::string& folder, const std::string& command) {
    FILE* pipe = popen(("cd " + shellQuoted(folder) + " && " + command).c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot start " << command;
        return {};
    }
    std::string output;
    char buffer[4096];
    while (const size_t count = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, count);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}

TMTC pixelsByImageMagick(const std::string& folder, const std::string& input) {
    const std::string output =
        runCommand(folder, "convert-im6 " + input +
                               " -colorspace sRGB -print '%w %h ' -depth 8 bgra:.pixels && cat .pixels; "
                               "rm .pixels");
    std::istringstream in(output);
    SSize size;
    in >> size.width >> size.height;
    TMTC image(size);
    // Exactly one blank is dropped after the height, since the next byte is already a pixel, even
    // if it looks like white space.
    in.ignore().read(reinterpret_cast<char*>(image.pixels().data()), image.byteSize());
    EXPECT_TRUE(in && image.isValid()) << "no pixels from " << input;
    return image;
}

} // namespace pictarelle
