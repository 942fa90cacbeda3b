// The small picture of a layer or a mask in its list. It is drawn only when somebody looks at it.
#pragma once

#include "engine/core/geometry.h"
#include "engine/core/raster.h"

#include <optional>

namespace pictarelle {

inline constexpr int kThumbnailSide = 33;

// The canvas's proportions in a square of kThumbnailSide, never thinner than one pixel.
SSize fitThumbnail(SSize canvasSize);

class CThumbnail {
public:
    // All of it is drawn anew when next shown.
    void markStale() { m_whole = true; }
    // Only the part that reads this rectangle of the owner's image.
    void markStale(const SRect& imageRect) {
        if (imageRect.isEmpty()) return;
        if (m_changed)
            unionRects(*m_changed, imageRect);
        else
            m_changed = imageRect;
    }

    // `window` is the part of the owner's image that the canvas shows. When it has moved, the image has been resized or
    // something is stale, draw(raster, changed) is called first: `changed` is the rectangle of the image that has
    // changed since, or none when all of the raster is to be drawn.
    template <class Draw> const TTC& show(const SRect& window, SSize imageSize, Draw&& draw) {
        const bool whole = m_whole || window != m_window || imageSize != m_imageSize;
        if ((whole || m_changed) && m_raster.resize(fitThumbnail(window.size()))) {
            draw(m_raster, whole ? std::nullopt : m_changed);
            m_window = window;
            m_imageSize = imageSize;
            m_whole = false;
            m_changed.reset();
        }
        return m_raster;
    }

private:
    TTC m_raster;
    SRect m_window;
    SSize m_imageSize;
    bool m_whole = true;
    std::optional<SRect> m_changed;
};

} // namespace pictarelle
