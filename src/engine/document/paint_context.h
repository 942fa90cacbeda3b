// What a picture paints with. The program's current pen and sets make one; a replay installs its own.
#pragma once

namespace pictarelle {

class CColorSlotGroup;
class CGradMngr;
class CPenRender;
class CPenShapeObj;
class CToneMngr;
class TStroke;

// Nothing here is owned. Stroke and renderer are required; without one of the others the picture does without.
struct SPaintContext {
    TStroke* stroke = nullptr;
    CPenRender* render = nullptr;
    const CPenShapeObj* penShape = nullptr;
    const CToneMngr* tones = nullptr;
    // The gradation's colours: the list's working stops, or those that a replay has read.
    const CColorSlotGroup* stops = nullptr;
    // Where loadGradationSettings finds the gradation's form. A replay has none: its events set the form.
    const CGradMngr* gradations = nullptr;

    bool replaying = false;
    int logVersion = 0; // Of the events being replayed.
};

} // namespace pictarelle
