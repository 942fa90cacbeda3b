// The marching ants of a window, kept as window pixels: they are worked out when the outline, the view or the window
// changes, and a step of the pattern only recolours them.
#pragma once

#include "engine/core/geometry.h"
#include "engine/document/masks/ant_points.h"

#include <QImage>
#include <QRegion>

#include <array>
#include <vector>

class QPainter;
class QPainterPath;

namespace pictarelle {

class TPaper;

class CAntsLayer {
public:
    // Whether the pixels are those of the outline as the window shows it now.
    bool isCurrent(const TPaper& paper, QSize windowSize) const { return placeOf(paper, windowSize) == m_place; }
    // Works the pixels out again. `canvasClip` is the canvas in window coordinates: ants outside it do not show.
    void retrace(const TPaper& paper, QSize windowSize, const QPainterPath& canvasClip);

    // Sets the ants' pixels of an image of the window's size, in that area of it.
    void stamp(QImage& shown, const QRect& area) const;
    // Draws the ants in that area over what is already painted there.
    void paint(QPainter& painter, const QRect& area);
    // Gives the ants in `shown` the colours of the pattern's present step, as paint() will, and tells what has to be
    // painted again: nothing when no colour changed.
    QRegion recolour(const TPaper& paper, QImage& shown);

private:
    // What the window pixels of an outline depend on.
    struct SPlace {
        const CAntPoints* outline = nullptr;
        uint64_t revision = 0;
        SPoint offset;
        SSize window;
        SSize canvas;
        int zoomLevel = 0;
        float sin = 0, cos = 1;
        SPoint scroll, viewOffset;
        SPointF origin;
        bool operator==(const SPlace&) const = default;
    };

    static SPlace placeOf(const TPaper& paper, QSize windowSize);
    void trace(const TPaper& paper, const QPainterPath& canvasClip);

    SPlace m_place;
    // Transparent but for the ants, whose colours are brought up to date only when it is drawn.
    QImage m_image;
    std::array<uint32_t, CAntPoints::kPhases> m_imageColors{};
    // The ants' pixels, as indexes into the image, by their phase in the pattern.
    std::array<std::vector<int>, CAntPoints::kPhases> m_phases;
    std::array<uint32_t, CAntPoints::kPhases> m_colors{};
    // Few rectangles that cover every ant.
    QRegion m_cover;
};

} // namespace pictarelle
