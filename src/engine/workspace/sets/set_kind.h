// What tells the five kinds of set apart: their words, their files and their settings.
#pragma once

#include "engine/workspace/changes.h"
#include "engine/workspace/sets/set_file_state.h"

#include <string>

namespace pictarelle {

class CAppProfile;

// The windows of one family go about their files in the same way.
enum class eSetFamily { Palette, Pen, Pattern };

struct SSetKind {
    eSetKind id;
    eSetFamily family;
    eChange change;
    const char* itemName;
    const char* setName;
    // With its dot.
    const char* extension;
    // How the window's file dialogs describe the file.
    const char* fileType;
    // The settings for the folder of the dialogs and for the file that is loaded at start.
    std::string CAppProfile::*folder;
    std::string CAppProfile::*startFile;

    std::string defaultFileName() const { return std::string("default") + extension; }
};

const SSetKind& setKind(eSetKind id);

// What stands for a name that is empty.
inline constexpr const char* kUndefinedName = "(未定义)";
inline constexpr const char* kOperationFailed = "操作失败了！";

} // namespace pictarelle
