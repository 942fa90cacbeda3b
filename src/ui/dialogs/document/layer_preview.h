// A layer's whole image in small, over a checkerboard, with a red frame around the part that the canvas shows.
#pragma once

#include "engine/core/blend/composite.h"
#include "engine/core/raster.h"

#include <QWidget>

namespace pictarelle {

class CLayerData;

class CLayerPreview : public QWidget {
public:
    explicit CLayerPreview(const CLayerData& layer);

    // The opacity and the dissolve count; the mode does not.
    void drawPreview(const SLayerBlend& look);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TMTC m_scaled;
    TTC m_shown;
    SRect m_canvasFrame;
};

} // namespace pictarelle
