// The five sets that the user paints from. Whoever edits one, or selects in it, posts its eChange afterwards.
#pragma once

#include "engine/paint/gradation/grad_mngr.h"
#include "engine/paint/method/pen_method_mngr.h"
#include "engine/paint/palette/palette.h"
#include "engine/paint/pen/pen_shape_obj.h"
#include "engine/paint/tone/tone_mngr.h"
#include "engine/workspace/sets/set_file_state.h"

namespace pictarelle {

class CAppProfile;

struct SResourceSets {
    // With the built-in items, the first of each list selected.
    explicit SResourceSets(const CAppProfile& profile);
    // The form of the fixed gradation.
    void storeFixedToProfile(CAppProfile& profile) const;
    // The fixed gradation runs from the background to the drawing colour; the workspace keeps it so. Both are pixels.
    void setFixedColors(uint32_t background, uint32_t foreground);

    CPenMethodMngr methods;
    CPenShapeMngr shapes;
    CToneMngr tones;
    CGradMngr gradations;
    CPalette palette;
    SSetFileStates files;
};

} // namespace pictarelle
