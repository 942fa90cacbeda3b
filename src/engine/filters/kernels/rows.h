// The loop that all kernels share. A kernel makes the colours of one row at a time, and they are plotted into the layer
// by the selection's coverage. A block of the layer is allocated exactly when one of its pixels has coverage.
#pragma once

#include "engine/filters/kernels/context.h"

#include <functional>

namespace pictarelle {

enum class eFilterPlot {
    KeepAlpha, // plotNormal
    MoveAlpha, // plotColorAlphaLerp
    Replace,   // Any coverage but 0 takes the colour as it is.
};

constexpr eFilterPlot plotFor(bool keepAlpha) {
    return keepAlpha ? eFilterPlot::KeepAlpha : eFilterPlot::MoveAlpha;
}

// What the plot does at full coverage, without its arithmetic. A pixel that ends transparent keeps its colour.
constexpr uint32_t plottedFully(eFilterPlot plot, uint32_t pixel, uint32_t color) {
    if (plot == eFilterPlot::KeepAlpha) return withRgb(pixel, color);
    return plot == eFilterPlot::MoveAlpha && alphaOf(color) == 0 ? withAlpha(pixel, 0) : color;
}

struct SFilterRow {
    int y, left;
    std::span<const uint32_t> source;
    std::span<uint32_t> colors;  // To be filled, at least where there is coverage.
    std::span<uint8_t> coverage; // The selection's. The kernel may change it, and 0 leaves a pixel alone.

    int width() const { return static_cast<int>(colors.size()); }
    // Nothing leaves the pixel alone.
    void put(int index, std::optional<uint32_t> color) const {
        if (color)
            colors[index] = *color;
        else
            coverage[index] = 0;
    }
};

using TMakeRow = std::function<void(const SFilterRow&)>;

// The work rectangle is made in bands of whole rows of blocks, several at once on as many threads when it is large, so
// that a row may depend on nothing that another row's making changes; the layer is written through its band writer.
// Calls makeBand(band) once for each band, on the thread that makes it; what it gives makes the band's rows from the
// top, and may keep scratch space between them. A band is at least `fewestRows` high but where the rectangle begins or
// ends, so that work shared by neighbouring rows is seldom done twice.
void plotBands(const SFltContext& context, eFilterPlot plot,
               const std::function<TMakeRow(const SEdges& band)>& makeBand, int fewestRows = 1);

// Calls `makeRow` for each row of the work rectangle, perhaps on several threads at once.
void plotRows(const SFltContext& context, eFilterPlot plot, const TMakeRow& makeRow);

// For a kernel whose rows follow from one another: one thread makes them, from the top.
void plotRowsInOrder(const SFltContext& context, eFilterPlot plot, const TMakeRow& makeRow);

// The row maker of colorAt(x, y), a colour or an optional one, at each covered point, from the left.
template <class ColorAt> auto pointsOfRow(ColorAt& colorAt) {
    return [&colorAt](const SFilterRow& row) {
        for (int i = 0; i < row.width(); ++i)
            if (row.coverage[i] != 0) row.put(i, colorAt(row.left + i, row.y));
    };
}

// Puts colorAt(x, y) at each covered point; it is called from several threads at once.
template <class ColorAt> void plotPoints(const SFltContext& context, eFilterPlot plot, ColorAt colorAt) {
    plotRows(context, plot, pointsOfRow(colorAt));
}

// The same with change(source pixel).
template <class Change> void plotChanged(const SFltContext& context, eFilterPlot plot, Change change) {
    plotPoints(context, plot, [&](int x, int y) { return change(context.source.at(x, y)); });
}

// These change nothing, and make the selection transparent. Both move alpha even where it is locked.
void copySourceCovered(const SFltContext& context);
void clearCovered(const SFltContext& context);

} // namespace pictarelle
