/*
 * Moves the layers for show by really changing their offsets, and composes the visible area again
 * for each vector. The first offsets and the area touched are remembered, and the destructor uses
 * both to restore the layers and the composite.
 */
#include "ui/canvas/tools/move_preview.h"

#include "engine/document/paper.h"
#include "ui/canvas/view/view_points.h"

namespace pictarelle {

CMovePreview::CMovePreview(TPaper& paper, SMoveParts parts) : m_paper(paper), m_parts(parts) {
    const int first = paper.getCurLayerIndex();
    for (int index = first; parts.layer && index < first + paper.getCurGroupSize(); ++index)
        m_linkedOffsets.push_back({paper.getLayer(index)->id, paper.getLayer(index)->offset});
    // What lies beyond the canvas now may be moved onto it.
    if (parts.selection) paper.masks().rebuildAntsAtMask();
}

CMovePreview::~CMovePreview() {
    // The offsets go back first; composing before that would leave the moved picture in the
    // composite.
    moveLayersBy({});
    if (m_touched) {
        m_paper.composeRect(*m_touched);
        m_paper.paintCanvasRect(*m_touched);
    }
    if (m_parts.selection) m_paper.refitMasks();
}

void CMovePreview::show(SPoint vector, const SEdges& visibleRect) {
    m_vector = vector;
    if (m_parts.layer) {
        moveLayersBy(vector);
        if (!visibleRect.isEmpty()) recompose(edgesToRect(visibleRect));
    }
    if (m_parts.selection) {
        m_paper.setAntsOffset(paperDeltaToView(m_paper.view(), vector));
        m_paper.invalidate();
    }
}

void CMovePreview::moveLayersBy(SPoint vector) {
    // Counted from the first offset, so that steps do not add up: from 10, the vectors 3 and then
    // 5 give 7 and then 5.
    for (const SLinkedOffset& linked : m_linkedOffsets)
        if (CLayerData* layer = m_paper.layers().findById(linked.layerId)) layer->offset = linked.offset - vector;
}

void CMovePreview::recompose(const SRect& area) {
    const int index = m_paper.getCurLayerIndex();
    // For the lowest layer the range 0 to -1 is empty, so no cache is made.
    const bool anythingBelow = inRange(m_paper.layers().firstVisible(), 0, index - 1);
    if (anythingBelow && area != m_cachedRect) m_moveCache = m_paper.composeBelow(index, area);
    m_cachedRect = area;

    if (m_moveCache.isValid()) {
        m_paper.updateRectOver(m_moveCache, index, area);
    } else {
        m_paper.composeRect(area);
        m_paper.paintCanvasRect(area);
    }
    // Adds up the areas seen while scrolling, for the destructor to repair.
    if (m_touched)
        unionRects(*m_touched, area);
    else
        m_touched = area;
}

} // namespace pictarelle
