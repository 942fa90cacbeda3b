// PSD files as an independent reader, psd-tools, sees them. describe_psd.py has the form of the descriptions.
#pragma once

#include "engine/core/blend/blend_mode.h"
#include "support/commands.h"
#include "support/paths.h"

namespace pictarelle {

inline const char* psdToolsModeName(eBlendMode mode, bool dissolve) {
    constexpr const char* kNames[kBlendModeCount] = {
        "MULTIPLY",    "LINEAR_DODGE", "SUBTRACT",    "NORMAL",     "SCREEN", "OVERLAY",
        "HARD_LIGHT",  "SOFT_LIGHT",   "DIFFERENCE",  "EXCLUSION",  "DARKEN", "LIGHTEN",
        "COLOR_BURN",  "COLOR_DODGE",  "HUE",         "SATURATION", "COLOR",  "LUMINOSITY",
        "LINEAR_BURN", "LINEAR_LIGHT", "VIVID_LIGHT", "PIN_LIGHT"};
    return dissolve ? "DISSOLVE" : kNames[static_cast<int>(mode)];
}

// `view` is "records" or "picture".
inline std::string describedByPsdTools(const std::string& path, const std::string& view = "records") {
    return runCommand(PICTARELLE_SOURCE_DIR,
                      "/usr/bin/python3 tests/support/describe_psd.py " + view + ' ' + shellQuoted(path));
}

} // namespace pictarelle
