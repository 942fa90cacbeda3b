// All that painting needs to know of a picture. The picture fills one in for each stroke, fill or text.
#pragma once

#include "engine/core/geometry.h"
#include "engine/paint/engine_level.h"

#include <cstdint>

namespace pictarelle {

class CBlockVCH;
class CBlockVMTC;
class CGradation;
class CPenShapeObj;
class CToneMngr;
class TChannel;
class TMTC;

// Nothing here is owned. The rasters are in the layer image's coordinates: a canvas point plus `offset`.
struct SPaintTarget {
    TMTC* image = nullptr;                   // The working image, which receives the paint.
    TChannel* coverage = nullptr;            // Its coverage channel.
    const CBlockVMTC* layerPixels = nullptr; // The layer as it was before the stroke; the blur pens read it.
    SPoint offset{};
    SSize size{};                     // Of the layer's image. The working image may be larger.
    uint32_t neutralColor = 0xFFFFFF; // Of the layer's blend mode.
    bool alphaLocked = false;

    const CBlockVCH* mask = nullptr; // Null unless the current mask is allocated.
    SPoint maskOffset{};             // Added to a point of the working image, gives the point in the mask's image.
    const CToneMngr* tones = nullptr;
    const CGradation* gradation = nullptr;
    const CPenShapeObj* penShape = nullptr;

    eEngineLevel level = eEngineLevel::DabStepper;
    bool replaying = false;
    int logVersion = 0; // Of the events being replayed; read only while replaying.
};

} // namespace pictarelle
