/*
 * Feeds the zoomable view with filtered pixels of the layer, or with plain layer pixels while the
 * view is dragged.
 */
#include "ui/filters/base/preview_filter.h"

#include "engine/document/paper.h"
#include "engine/filters/filter_core.h"

namespace pictarelle {

void TPreviewFilter::setFilter(const TFilterParams& params) {
    // std::exchange stores the new parameters before either branch runs, and its old value, empty
    // on the first call, picks the branch.
    if (std::exchange(m_params, params))
        renderView();
    else
        setSource(m_core.paper(), m_core.layer().index);
}

// Outside a drag m_params is dereferenced without a test, so setFilter must come before the first
// rendering. If renderArea gives no value, a default TMTC is returned.
TMTC TPreviewFilter::sourceImage(const SRect& area) {
    if (isDragging()) return m_core.copyArea(area);
    return m_core.renderArea(*m_params, area).value_or(TMTC());
}

} // namespace pictarelle
