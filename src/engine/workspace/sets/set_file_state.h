// What is remembered about the file behind a set.
#pragma once

#include <array>
#include <string>

namespace pictarelle {

enum class eSetKind { Palette, PenMethod, PenShape, Gradation, Tone };

struct SSetFileState {
    // Empty until the set is loaded or saved.
    std::string path;
    // There are changes that the file does not have.
    bool changed = false;
};

// For the program's own five sets. It lasts for one run.
struct SSetFileStates {
    SSetFileState& of(eSetKind kind) { return byKind[static_cast<size_t>(kind)]; }

    std::array<SSetFileState, 5> byKind;
    // The file types last chosen in the palette's dialogs, counted from 1.
    int paletteOpenFilter = 1;
    int paletteSaveFilter = 1;
};

} // namespace pictarelle
