// A copy of all that a picture consists of, for comparing it with itself after undo, or with a replayed or reloaded
// one.
#pragma once

#include "engine/core/raster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pictarelle {

class TPaper;

// Ids, the choice of layer and mask, the selection's flags and the seeds of layers that do not dissolve are left out.
struct SPictureSnapshot {
    template <class Raster> struct SItem {
        std::string attributes;
        Raster image;
    };

    std::string canvas;
    std::vector<SItem<TMTC>> layers;
    std::vector<SItem<TChannel>> masks;
};

SPictureSnapshot snapshotOf(const TPaper& paper);

// Names the first difference.
testing::AssertionResult samePicture(const SPictureSnapshot& actual, const SPictureSnapshot& expected);
testing::AssertionResult samePicture(const TPaper& actual, const SPictureSnapshot& expected);

// What is derived from the layers agrees with them: the composite (unless a layer dissolves or the grid is shown), the
// working image where it claims to hold a layer, and the canvas size that each part has been told.
testing::AssertionResult isInStep(TPaper& paper);

} // namespace pictarelle
