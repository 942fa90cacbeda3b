/*
 * Parsing is a single pass that first judges each argument a switch or a file, then lets a switch
 * write into SCommandLine or adds the file as an absolute path. A later switch overwrites what an
 * earlier one of its kind set, while files and warnings gather in the order given. A switch that
 * cannot be applied becomes a warning, and parsing goes on.
 */
#include "engine/workspace/settings/command_line.h"

#include <charconv>
#include <filesystem>

namespace pictarelle {
namespace {

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& letter : lower)
        if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    return lower;
}

// Leaves the number alone unless the whole text is one.
template <class Number> bool readNumber(std::string_view text, Number& number) {
    Number value{};
    const char* end = text.data() + text.size();
    const std::from_chars_result read = std::from_chars(text.data(), end, value);
    // from_chars stops without an error at the first character that does not fit: "12x" reads as
    // 12, and only the pointer shows that something is left.
    if (read.ec != std::errc{} || read.ptr != end) return false;
    number = value;
    return true;
}

bool hasFormOfSwitch(std::string_view word) {
    const std::string lower = lowerCase(word);
    if (lower == "render" || lower == "viewer" || lower == "o") return true;
    if (lower.starts_with("o/") || lower.starts_with("o.")) return true;
    return lower.size() > 1 && (lower[0] == 't' || lower[0] == 'w') &&
           lower.find_first_not_of("0123456789", 1) == std::string::npos;
}

bool isSwitch(const std::string& argument) {
    if (argument.starts_with('-')) return true;
    std::error_code error;
    // With "/w5", a file of that name wins over the switch. The overload with an error code does
    // not throw for a path that cannot be examined; it counts as absent.
    return argument.starts_with('/') && hasFormOfSwitch(std::string_view(argument).substr(1)) &&
           !std::filesystem::exists(argument, error);
}

// The word is the switch without its first character. False when it is unknown.
bool applySwitch(SCommandLine& commandLine, std::string_view word) {
    const std::string lower = lowerCase(word);
    if (lower == "render" || lower == "viewer") {
        commandLine.runMode = lower == "render" ? eRunMode::Render : eRunMode::Viewer;
        return true;
    }
    if (lower.starts_with('o')) {
        // Taken from the word as typed, since the lower-case copy would change the folder's name.
        commandLine.outputFolder = word.substr(1);
        return true;
    }
    if (lower.starts_with('w')) return readNumber(word.substr(1), commandLine.notifyWindow);
    return lower.starts_with('t') && readNumber(word.substr(1), commandLine.viewerWaitSeconds);
}

std::string absolutePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

} // namespace

SCommandLine parseCommandLine(std::span<const std::string> arguments) {
    SCommandLine commandLine;
    for (const std::string& argument : arguments) {
        if (argument.empty()) continue;
        if (!isSwitch(argument))
            commandLine.files.push_back(absolutePath(argument));
        else if (!applySwitch(commandLine, std::string_view(argument).substr(1)))
            commandLine.warnings.push_back("unknown command line switch!\r    arg = " + argument);
    }
    return commandLine;
}

} // namespace pictarelle
