// The small copy of a picture that the navigator shows. It is drawn only where it is out of date, when asked for.
#pragma once

#include "engine/core/raster.h"
#include "engine/document/view/backdrop.h"

#include <optional>

namespace pictarelle {

class CNavigatorImage {
public:
    void markStale(const SRect& canvasRect);
    // All of `composite` scaled to that size, and opaque.
    const TMTC& render(SSize size, const TMTC& composite, eBackdrop backdrop);

private:
    TMTC m_image;
    SSize m_canvas;
    eBackdrop m_backdrop = eBackdrop::None;
    std::optional<SRect> m_stale;
};

} // namespace pictarelle
