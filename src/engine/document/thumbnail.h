// The small picture of a layer or a mask in its list. It is drawn only when somebody looks at it.
#pragma once

#include "engine/core/geometry.h"
#include "engine/core/raster.h"

namespace pictarelle {

inline constexpr int kThumbnailSide = 33;

// The canvas's proportions in a square of kThumbnailSide, never thinner than one pixel.
SSize fitThumbnail(SSize canvasSize);

class CThumbnail {
public:
    void markStale() { m_stale = true; }

    // `window` is the part of the owner's image that the canvas shows. When it has moved, or the thumbnail is stale,
    // draw(raster) is called first.
    template <class Draw> const TTC& show(const SRect& window, Draw&& draw) {
        if ((m_stale || window != m_window) && m_raster.resize(fitThumbnail(window.size()))) {
            draw(m_raster);
            m_window = window;
            m_stale = false;
        }
        return m_raster;
    }

private:
    TTC m_raster;
    SRect m_window;
    bool m_stale = true;
};

} // namespace pictarelle
