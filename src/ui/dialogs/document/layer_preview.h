// The preview of a layer's place, which shows the layer over a checkerboard.
#pragma once

#include "engine/core/blend/composite.h"
#include "ui/dialogs/document/placement.h"

namespace pictarelle {

class CLayerData;

SPlacement placementOf(const CLayerData& layer);

class CLayerPreview : public CPlacementPreview {
public:
    explicit CLayerPreview(const CLayerData& layer);

    // The opacity and the dissolve count; the mode does not.
    void drawPreview(const SLayerBlend& look);

private:
    TMTC m_scaled;
};

} // namespace pictarelle
