// What the recorder is shown of a picture and its paint each time it records, so that it can write what has changed.
#pragma once

#include "engine/paint/engine_level.h"

#include <cstdint>

namespace pictarelle {

class CColorSlotGroup;
class CGradation;
class CPenRender;
class CPenShapeObj;
class CStrokeMngr;
class CToneMngr;
class TStroke;

// Nothing is owned, and nothing is kept after the call. What a null pointer stands for is not recorded.
struct SEventSettings {
    uint32_t paperColor = 0xFFFFFF;
    bool transparent = false;
    bool checker = false;
    int currentLayer = -1;
    int currentMask = -1;
    bool maskActive = false;
    eEngineLevel engineLevel = eEngineLevel::DabStepper;

    const TStroke* stroke = nullptr;
    const CGradation* gradation = nullptr;
    const CColorSlotGroup* stops = nullptr;
    const CToneMngr* tones = nullptr;
    const CPenRender* render = nullptr;
    const CStrokeMngr* strokeMngr = nullptr;
    const CPenShapeObj* penShape = nullptr;
};

} // namespace pictarelle
