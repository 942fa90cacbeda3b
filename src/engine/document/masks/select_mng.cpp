#include "engine/document/masks/select_mng.h"

#include "engine/core/drawing/polygon.h"

namespace pictarelle {

void TSelectMng::setSize(SSize size) {
    m_mask.resize(size);
    m_empty = true;
}

void TSelectMng::selectPolygon(std::span<const SPoint> points) {
    clearSlot();
    fillPolygonAA(m_mask, points);
    m_empty = false;
}

void TSelectMng::clearSlot() {
    if (!m_empty) m_mask.fill(0);
    m_empty = true;
}

} // namespace pictarelle
