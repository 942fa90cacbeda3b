/*
 * Keeps one selection slot, in which each polygon replaces the one before; the flat thumbnail
 * changes colour together with the empty flag.
 */
#include "engine/document/masks/select_mng.h"

#include "engine/core/drawing/polygon.h"

namespace pictarelle {
namespace {

constexpr uint32_t kEmptyThumbnail = 0xFFFFFFFF;
constexpr uint32_t kUsedThumbnail = 0xFF000000;

} // namespace

// The added 1 keeps the shorter side from becoming 0: 200 by 100 gives 48 by 25, and 1000 by 5
// gives 48 by 1.
SSize TSelectMng::fitThumbnail(SSize size) {
    constexpr double kBox = kThumbnailBox;
    if (size.height < size.width) return {kThumbnailBox, static_cast<int>(size.height * (kBox / size.width)) + 1};
    return {static_cast<int>(size.width * (kBox / size.height)) + 1, kThumbnailBox};
}

void TSelectMng::setSize(SSize size) {
    m_slot = {};
    m_slot.mask.resize(size);
    m_slot.thumbnail.resize(fitThumbnail(size));
    m_slot.thumbnail.fillAll(kEmptyThumbnail);
}

void TSelectMng::selectPolygon(std::span<const SPoint> points) {
    clearSlot();
    fillPolygonAA(m_slot.mask, points);
    m_slot.thumbnail.fillAll(kUsedThumbnail);
    m_slot.empty = false;
}

void TSelectMng::clearSlot() {
    if (m_slot.empty) return;
    m_slot.mask.fill(0);
    m_slot.thumbnail.fillAll(kEmptyThumbnail);
    m_slot.empty = true;
}

} // namespace pictarelle
