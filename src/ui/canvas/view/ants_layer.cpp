#include "ui/canvas/view/ants_layer.h"

#include "engine/document/paper.h"
#include "ui/platform/qt_bridge.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace pictarelle {
namespace {

// The parts of the window that hold ants, as few rectangles: a step repaints these. The window is cut into cells, and
// the touched cells of a row of them make rectangles; rows of cells alike are one band, so that an outline that runs
// straight down takes a rectangle or two however long it is.
class CCellCover {
public:
    explicit CCellCover(QSize size)
        : m_size(size), m_columns((size.width() + kWidth - 1) / kWidth),
          m_rows((size.height() + kHeight - 1) / kHeight), m_touched(static_cast<size_t>(m_columns) * m_rows) {}

    void add(QPoint pixel) {
        m_touched[static_cast<size_t>(pixel.y() / kHeight) * m_columns + pixel.x() / kWidth] = true;
    }

    // Every rectangle of a band has the band's height, and bands follow each other down, as a region made of
    // rectangles must.
    QRegion region() const {
        std::vector<QRect> rects;
        for (int row = 0; row < m_rows;) {
            const auto cells = m_touched.begin() + static_cast<ptrdiff_t>(row) * m_columns;
            int last = row;
            while (last + 1 < m_rows && (last + 2 - row) * kHeight <= kTallest &&
                   std::equal(cells, cells + m_columns, cells + m_columns * (last + 1 - row)))
                ++last;
            const int top = row * kHeight, bottom = std::min((last + 1) * kHeight, m_size.height());
            for (int column = 0; column < m_columns; ++column) {
                if (!cells[column]) continue;
                const int first = column;
                while (column + 1 < m_columns && cells[column + 1]) ++column;
                rects.emplace_back(QPoint(first * kWidth, top),
                                   QPoint(std::min((column + 1) * kWidth, m_size.width()) - 1, bottom - 1));
            }
            row = last + 1;
        }
        QRegion region;
        region.setRects(rects.data(), static_cast<int>(rects.size()));
        return region;
    }

private:
    static constexpr int kWidth = 16, kHeight = 16;
    // The painter shares a taller rectangle's rows among threads, which costs more than it saves here.
    static constexpr int kTallest = 64;

    QSize m_size;
    int m_columns;
    int m_rows;
    std::vector<bool> m_touched;
};

} // namespace

CAntsLayer::SPlace CAntsLayer::placeOf(const TPaper& paper, QSize windowSize) {
    const CAntPoints* outline = paper.shownAnts();
    if (!outline) return {};
    const CPaperView& view = paper.view();
    return {.outline = outline,
            .revision = outline->revision(),
            .offset = outline->offset,
            .window = fromQt(windowSize),
            .canvas = paper.canvasSize(),
            .zoomLevel = view.zoomLevel(),
            .sin = view.viewSin(),
            .cos = view.viewCos(),
            .scroll = view.scrollPos(),
            .viewOffset = view.viewOffset(),
            .origin = view.viewOrigin()};
}

void CAntsLayer::retrace(const TPaper& paper, QSize windowSize, const QPainterPath& canvasClip) {
    m_place = placeOf(paper, windowSize);
    m_image = QImage();
    for (std::vector<int>& pixels : m_phases) pixels.clear();
    m_cover = QRegion();
    if (m_place.outline && !windowSize.isEmpty()) trace(paper, canvasClip);
}

void CAntsLayer::trace(const TPaper& paper, const QPainterPath& canvasClip) {
    const QSize size = toQt(m_place.window);
    // Several points of the outline can fall on one pixel; each pixel is kept once.
    std::vector<uint8_t> seen(static_cast<size_t>(size.width()) * size.height());
    QPolygon pixels;
    paper.drawAnts([&](SPoint pixel, uint32_t) {
        if (!inGrid(pixel.x, pixel.y, size.width(), size.height())) return;
        if (std::exchange(seen[static_cast<size_t>(pixel.y) * size.width() + pixel.x], 1) == 0)
            pixels.append(toQt(pixel));
    });

    // The painter decides which of them the canvas's outline lets through, as it would in the window.
    m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
    {
        QPainter painter(&m_image);
        painter.setClipPath(canvasClip);
        painter.setPen(Qt::black);
        painter.drawPoints(pixels);
    }
    CCellCover cover(size);
    for (const QPoint pixel : pixels) {
        if (m_image.pixel(pixel) == 0) continue;
        m_phases[CAntPoints::phaseOf(fromQt(pixel))].push_back(pixel.y() * size.width() + pixel.x());
        cover.add(pixel);
    }
    m_cover = cover.region();
    // In the order of memory, which a step goes through the faster.
    for (std::vector<int>& phase : m_phases) std::ranges::sort(phase);
    for (int phase = 0; phase < CAntPoints::kPhases; ++phase) m_colors[phase] = m_place.outline->phaseColor(phase);
    m_imageColors = m_colors;
    auto* bits = reinterpret_cast<uint32_t*>(m_image.bits());
    for (int phase = 0; phase < CAntPoints::kPhases; ++phase)
        for (const int pixel : m_phases[phase]) bits[pixel] = m_colors[phase];
}

void CAntsLayer::stamp(QImage& shown, const QRect& area) const {
    if (m_image.isNull() || shown.size() != m_image.size()) return;
    auto* bits = reinterpret_cast<uint32_t*>(shown.bits());
    if (area.contains(m_image.rect())) {
        for (int phase = 0; phase < CAntPoints::kPhases; ++phase)
            for (const int pixel : m_phases[phase]) bits[pixel] = m_colors[phase];
        return;
    }
    const QRect inside = area & m_image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto* ants = reinterpret_cast<const uint32_t*>(m_image.constScanLine(y));
        auto* row = reinterpret_cast<uint32_t*>(shown.scanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (ants[x] != 0) row[x] = m_colors[CAntPoints::phaseOf({x, y})];
    }
}

void CAntsLayer::paint(QPainter& painter, const QRect& area) {
    if (m_image.isNull()) return;
    if (m_imageColors != m_colors) {
        auto* bits = reinterpret_cast<uint32_t*>(m_image.bits());
        for (int phase = 0; phase < CAntPoints::kPhases; ++phase)
            if (m_imageColors[phase] != m_colors[phase])
                for (const int pixel : m_phases[phase]) bits[pixel] = m_colors[phase];
        m_imageColors = m_colors;
    }
    painter.drawImage(area.topLeft(), m_image, area);
}

QRegion CAntsLayer::recolour(const TPaper& paper, QImage& shown) {
    if (m_image.isNull() || paper.shownAnts() != m_place.outline || shown.size() != m_image.size()) return {};
    auto* bits = reinterpret_cast<uint32_t*>(shown.bits());
    bool changed = false;
    for (int phase = 0; phase < CAntPoints::kPhases; ++phase) {
        const uint32_t color = m_place.outline->phaseColor(phase);
        if (color == m_colors[phase]) continue;
        m_colors[phase] = color;
        for (const int pixel : m_phases[phase]) bits[pixel] = color;
        changed = true;
    }
    return changed ? m_cover : QRegion();
}

} // namespace pictarelle
