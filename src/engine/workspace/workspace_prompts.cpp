/*
 * Warnings and questions go to standard error, and a question returns at once with false or
 * Cancel.
 */
#include "engine/workspace/workspace_prompts.h"

#include <algorithm>
#include <cstdio>

namespace pictarelle {

void CConsolePrompts::showWarning(std::string_view text) {
    std::string lines(text);
    // Messages separate their lines with '\r', as parseCommandLine does, which would not start a
    // new line on a terminal.
    std::replace(lines.begin(), lines.end(), '\r', '\n');
    std::fprintf(stderr, "%s\n", lines.c_str());
}

bool CConsolePrompts::askYesNo(std::string_view text) {
    showWarning(text);
    return false;
}

eAnswer CConsolePrompts::askYesNoCancel(std::string_view text) {
    showWarning(text);
    return eAnswer::Cancel;
}

} // namespace pictarelle
