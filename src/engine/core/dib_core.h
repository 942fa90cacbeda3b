// What rasters of 32-bit pixels and of bytes have in common: the pixel block, addressing, clipping and row walkers.
#pragma once

#include "engine/core/geometry.h"
#include "engine/core/memory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace pictarelle {

// The order of the rows in memory. Row 0 is the top of the image in both.
enum class eRowOrder { TopDown, BottomUp };

// A raster is a value: a copy has pixels of its own, and is not valid when they could not be had. A raster that is not
// valid has an empty size, so everything that clips leaves it alone. Rectangles are clipped on a copy, and an
// operation returns false when nothing of its rectangle is left.
template <class Pixel> class CDibCore {
public:
    int width() const { return m_size.width; }
    int height() const { return m_size.height; }
    SSize size() const { return m_size; }
    SRect getBounds() const { return rectFromSize(m_size); }
    bool isValid() const { return m_topRow != nullptr; }
    bool isTopDown() const { return m_rowStep > 0; }
    // The signed number of pixels from one row to the row below it.
    ptrdiff_t rowStep() const { return m_rowStep; }
    static constexpr int bytesPerPixel() { return sizeof(Pixel); }
    int64_t byteSize() const { return m_size.area() * bytesPerPixel(); }

    // Frees the pixels.
    void clear();

    bool contains(int x, int y) const { return inGrid(x, y, width(), height()); }
    bool clipRect(SRect& rect) const { return clipRectToSize(rect, m_size); }
    bool clipEdges(SEdges& edges) const { return clipEdgesToSize(edges, m_size); }

    // These are unchecked.
    Pixel* pixelAddress(int x, int y) { return m_topRow + y * m_rowStep + x; }
    const Pixel* pixelAddress(int x, int y) const { return m_topRow + y * m_rowStep + x; }
    Pixel getPixel(int x, int y) const { return *pixelAddress(x, y); }
    void setPixel(int x, int y, Pixel value) { *pixelAddress(x, y) = value; }
    std::span<Pixel> row(int y) { return row(y, 0, width()); }
    std::span<const Pixel> row(int y) const { return row(y, 0, width()); }
    std::span<Pixel> row(int y, int left, int count) { return {pixelAddress(left, y), static_cast<size_t>(count)}; }
    std::span<const Pixel> row(int y, int left, int count) const {
        return {pixelAddress(left, y), static_cast<size_t>(count)};
    }

    // The whole block as it lies in memory.
    std::span<Pixel> pixels() { return {firstPixel(), static_cast<size_t>(m_size.area())}; }
    std::span<const Pixel> pixels() const { return {firstPixel(), static_cast<size_t>(m_size.area())}; }

    // The nearest pixel; 0 when there is none.
    Pixel getPixelClamped(int x, int y) const {
        return isValid() ? getPixel(clampInt(x, 0, width() - 1), clampInt(y, 0, height() - 1)) : Pixel{};
    }

    // Calls visit(row span) for each row of the rectangle, from the top.
    template <class Visit> bool forEachRow(SRect rect, Visit&& visit) {
        if (!clipRect(rect)) return false;
        for (int y = 0; y < rect.height; ++y) visit(row(rect.top + y, rect.left, rect.width));
        return true;
    }

    // Calls visit(row span here, row span of the source) for `sourceRect` laid at `at`, from the top.
    template <class SourcePixel, class Visit>
    bool forEachRowFrom(const CDibCore<SourcePixel>& source, SPoint at, SRect sourceRect, Visit&& visit) {
        if (!clipBlitRects(m_size, source.size(), at, sourceRect)) return false;
        for (int y = 0; y < sourceRect.height; ++y)
            visit(row(at.y + y, at.x, sourceRect.width),
                  source.row(sourceRect.top + y, sourceRect.left, sourceRect.width));
        return true;
    }

    // Calls visit(pixel here, source pixel) in the same order.
    template <class SourcePixel, class Visit>
    bool forEachPixelFrom(const CDibCore<SourcePixel>& source, SPoint at, const SRect& sourceRect, Visit&& visit) {
        return forEachRowFrom(source, at, sourceRect, [&](std::span<Pixel> to, std::span<const SourcePixel> from) {
            for (size_t x = 0; x < to.size(); ++x) visit(to[x], from[x]);
        });
    }

    bool fillRect(const SRect& rect, Pixel value);
    bool xorRect(const SRect& rect, Pixel value);
    bool copyRectFrom(const CDibCore& source, SPoint at, const SRect& sourceRect);
    bool copyFrom(const CDibCore& source, SPoint at = {}) { return copyRectFrom(source, at, source.getBounds()); }

    bool flipRectVertical(SRect rect);
    bool flipVertical() { return flipRectVertical(getBounds()); }
    bool flipRectHorizontal(const SRect& rect);
    bool rotateRect180(const SRect& rect);

    // The same size and picture, whatever the order of the rows in memory.
    bool operator==(const CDibCore& other) const;

protected:
    CDibCore() = default;
    // A view of top-down pixels that belong to someone else and outlive it.
    CDibCore(Pixel* pixels, SSize size)
        : m_topRow(size.isEmpty() ? nullptr : pixels), m_size(m_topRow ? size : SSize{}), m_rowStep(m_size.width) {}
    CDibCore(const CDibCore& other);
    CDibCore(CDibCore&& other) noexcept;
    CDibCore& operator=(const CDibCore& other);
    CDibCore& operator=(CDibCore&& other) noexcept;
    ~CDibCore() = default;

    bool isView() const { return isValid() && !m_storage; }

    // Takes the new size, keeping the block when it has exactly as many pixels and else getting a zeroed one. An empty
    // size succeeds without pixels. A view cannot be resized.
    bool reshape(SSize size, eRowOrder order);

private:
    Pixel* firstPixel() const { return m_rowStep < 0 ? m_topRow + (height() - 1) * m_rowStep : m_topRow; }

    CBuffer<Pixel> m_storage;
    Pixel* m_topRow = nullptr;
    SSize m_size;
    ptrdiff_t m_rowStep = 0;
};

extern template class CDibCore<uint8_t>;
extern template class CDibCore<uint32_t>;

template <class Pixel> bool isDibValid(const CDibCore<Pixel>* raster) {
    return raster && raster->isValid();
}

} // namespace pictarelle
