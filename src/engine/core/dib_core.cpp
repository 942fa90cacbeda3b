/*
 * Copies, resizes and edits rasters of bytes and of 32-bit pixels. The constructors go through the
 * assignments, and a copy gets its block from reshape, which sets block, size, top row and signed
 * row step to agree. The rectangle operations clip first, then work on row spans, whatever the
 * order in memory.
 */
#include "engine/core/dib_core.h"

#include "engine/core/vectorize.h"

#include <cstring>
#include <utility>

namespace pictarelle {
namespace {

template <class Pixel> PICTARELLE_VECTORIZE void fillRow(std::span<Pixel> row, Pixel value) {
    std::ranges::fill(row, value);
}

} // namespace

template <class Pixel> CDibCore<Pixel>::CDibCore(const CDibCore& other) {
    *this = other;
}

template <class Pixel> CDibCore<Pixel>::CDibCore(CDibCore&& other) noexcept {
    *this = std::move(other);
}

template <class Pixel> CDibCore<Pixel>& CDibCore<Pixel>::operator=(const CDibCore& other) {
    if (this == &other) return *this;
    // reshape refuses a view, so the borrowed pixels are let go first, unwritten.
    if (isView()) clear();
    // Size and row order now match, so the block is copied in one run. When reshape fails, this
    // raster stays empty.
    if (reshape(other.size(), other.isTopDown() ? eRowOrder::TopDown : eRowOrder::BottomUp))
        std::ranges::copy(other.pixels(), pixels().begin());
    return *this;
}

template <class Pixel> CDibCore<Pixel>& CDibCore<Pixel>::operator=(CDibCore&& other) noexcept {
    m_storage = std::move(other.m_storage);
    m_topRow = std::exchange(other.m_topRow, nullptr);
    m_size = std::exchange(other.m_size, {});
    m_rowStep = std::exchange(other.m_rowStep, 0);
    return *this;
}

template <class Pixel> void CDibCore<Pixel>::clear() {
    *this = CDibCore();
}

template <class Pixel> bool CDibCore<Pixel>::reshape(SSize size, eRowOrder order) {
    if (isView()) return false;
    if (size.isEmpty()) {
        clear();
        return size.width >= 0 && size.height >= 0;
    }
    // Only areas are compared: going from 4 x 6 to 8 x 3 keeps the 24 pixels and their old
    // contents, so a caller that needs blank pixels must fill them.
    if (size.area() != m_size.area()) {
        // Free first, so that the old and the new block need not fit in memory together.
        clear();
        m_storage = CBuffer<Pixel>(size.area());
        if (!m_storage) return false;
    }
    const bool topDown = order == eRowOrder::TopDown;
    m_size = size;
    m_rowStep = topDown ? size.width : -size.width;
    // Bottom-up, the top row lies last in the block: at 10 x 4 it starts at pixel 30, and three
    // steps of -10 reach pixel 0.
    m_topRow = topDown ? m_storage.begin() : m_storage.end() - size.width;
    return true;
}

template <class Pixel> bool CDibCore<Pixel>::fillRect(const SRect& rect, Pixel value) {
    return forEachRow(rect, [value](std::span<Pixel> span) { fillRow(span, value); });
}

template <class Pixel> bool CDibCore<Pixel>::xorRect(const SRect& rect, Pixel value) {
    return forEachRow(rect, [value](std::span<Pixel> span) {
        for (Pixel& pixel : span) pixel ^= value;
    });
}

template <class Pixel> bool CDibCore<Pixel>::copyRectFrom(const CDibCore& source, SPoint at, const SRect& sourceRect) {
    return forEachRowFrom(source, at, sourceRect, [](std::span<Pixel> to, std::span<const Pixel> from) {
        std::memmove(to.data(), from.data(), to.size_bytes());
    });
}

template <class Pixel> bool CDibCore<Pixel>::flipRectVertical(SRect rect) {
    if (!clipRect(rect)) return false;
    // An odd height leaves its middle row alone: with top 2 and height 5, rows 2 and 6 swap, then
    // 3 and 5.
    for (int upper = rect.top, lower = rect.bottom() - 1; upper < lower; ++upper, --lower)
        std::ranges::swap_ranges(row(upper, rect.left, rect.width), row(lower, rect.left, rect.width));
    return true;
}

template <class Pixel> bool CDibCore<Pixel>::flipRectHorizontal(const SRect& rect) {
    return forEachRow(rect, [](std::span<Pixel> span) { std::ranges::reverse(span); });
}

template <class Pixel> bool CDibCore<Pixel>::rotateRect180(const SRect& rect) {
    return flipRectVertical(rect) && flipRectHorizontal(rect);
}

template <class Pixel> bool CDibCore<Pixel>::operator==(const CDibCore& other) const {
    if (m_size != other.m_size) return false;
    for (int y = 0; y < height(); ++y)
        if (!std::ranges::equal(row(y), other.row(y))) return false;
    return true;
}

// The header declares these two extern, so another pixel type needs a line in both places.
template class CDibCore<uint8_t>;
template class CDibCore<uint32_t>;

} // namespace pictarelle
