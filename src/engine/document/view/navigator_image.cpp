#include "engine/document/view/navigator_image.h"

#include "engine/core/drawing/scaling.h"

namespace pictarelle {
namespace {

// A box may begin a little before its exact place and reach one canvas pixel further than its share.
SRect reducedArea(SRect canvasRect, SSize canvas, SSize reduced) {
    inflateRect(canvasRect, 1);
    const auto scale = [](int value, int to, int from) { return saturateToInt(int64_t{value} * to / from); };
    // The scaler's steps are cut to 1024ths of a canvas pixel, so its boxes lag behind toward the far edge.
    const auto lag = [](int to, int from) { return saturateToInt(int64_t{to} * to / (int64_t{from} * 1024)) + 2; };
    return edgesToRect(
        {scale(canvasRect.left, reduced.width, canvas.width) - 1,
         scale(canvasRect.top, reduced.height, canvas.height) - 1,
         scale(canvasRect.right(), reduced.width, canvas.width) + lag(reduced.width, canvas.width),
         scale(canvasRect.bottom(), reduced.height, canvas.height) + lag(reduced.height, canvas.height)});
}

} // namespace

void CNavigatorImage::markStale(const SRect& canvasRect) {
    if (m_stale)
        unionRects(*m_stale, canvasRect);
    else
        m_stale = canvasRect;
}

const TMTC& CNavigatorImage::render(SSize size, const TMTC& composite, eBackdrop backdrop) {
    const bool whole = size != m_image.size() || composite.size() != m_canvas || backdrop != m_backdrop;
    if (whole) m_image.resize(size);
    m_canvas = composite.size();
    m_backdrop = backdrop;
    if ((whole || m_stale) && m_image.isValid() && composite.isValid()) {
        const SRect area = whole ? m_image.getBounds() : reducedArea(*m_stale, m_canvas, size);
        boxScaleTo(composite, m_image, area);
        flattenForDisplay(m_image, area, backdrop);
    }
    m_stale.reset();
    return m_image;
}

} // namespace pictarelle
