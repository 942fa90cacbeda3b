/*
 * Scales the composed picture down to a small opaque copy, gathering changed areas in one
 * rectangle until render is called and then redrawing only what they touch.
 */
#include "engine/document/view/navigator_image.h"

#include "engine/core/drawing/scaling.h"
#include "engine/core/scale/grid_sampler.h"

namespace pictarelle {

void CNavigatorImage::markStale(const SRect& canvasRect) {
    if (m_stale)
        unionRects(*m_stale, canvasRect);
    else
        m_stale = canvasRect;
}

const TMTC& CNavigatorImage::render(SSize size, const TMTC& composite, eBackdrop backdrop) {
    // A new size, canvas or backdrop touches every pixel, so the stale area no longer matters.
    const bool whole = size != m_image.size() || composite.size() != m_canvas || backdrop != m_backdrop;
    if (whole) m_image.resize(size);
    m_canvas = composite.size();
    m_backdrop = backdrop;
    if ((whole || m_stale) && m_image.isValid() && composite.isValid()) {
        const SScaleRects rects{.source = composite.getBounds(), .target = m_image.getBounds()};
        // Without `whole`, the test above ensures that there is a stale area to read.
        const SRect area = whole ? m_image.getBounds() : boxesReading(rects, m_canvas, *m_stale);
        boxScaleTo(composite, m_image, area);
        flattenForDisplay(m_image, area, backdrop);
    }
    m_stale.reset();
    return m_image;
}

} // namespace pictarelle
