#include "engine/filters/kernels/rows.h"

#include "engine/core/blend/plots.h"
#include "engine/core/vectorize.h"

#include <algorithm>

namespace pictarelle {
namespace {

constexpr int kBandHeight = CBlockVMTC::kSide;

template <eFilterPlot Plot> constexpr void plotPartly(uint32_t& pixel, uint32_t color, int coverage) {
    if constexpr (Plot == eFilterPlot::KeepAlpha) plotNormal(pixel, color, coverage);
    if constexpr (Plot == eFilterPlot::MoveAlpha) plotColorAlphaLerp(pixel, color, coverage);
    if constexpr (Plot == eFilterPlot::Replace) pixel = coverage != 0 ? color : pixel;
}

template <eFilterPlot Plot>
PICTARELLE_VECTORIZE void plotArea(SPixelArea<uint32_t> area, SPixelSource<uint32_t> colors,
                                   SPixelSource<uint8_t> coverage) {
    for (int y = 0; y < area.height; ++y) {
        uint32_t* __restrict pixels = area.row(y).data();
        const uint32_t* rowColors = colors.row(y);
        const uint8_t* rowCoverage = coverage.row(y);
        uint8_t least = 255;
        for (int x = 0; x < area.width; ++x) least = std::min(least, rowCoverage[x]);
        if (least == 255)
            for (int x = 0; x < area.width; ++x) pixels[x] = plottedFully(Plot, pixels[x], rowColors[x]);
        else
            for (int x = 0; x < area.width; ++x) plotPartly<Plot>(pixels[x], rowColors[x], rowCoverage[x]);
    }
}

auto areaPlotter(eFilterPlot plot) {
    using enum eFilterPlot;
    if (plot == KeepAlpha) return &plotArea<KeepAlpha>;
    return plot == MoveAlpha ? &plotArea<MoveAlpha> : &plotArea<Replace>;
}

bool anyCovered(SPixelSource<uint8_t> coverage, SSize size) {
    for (int y = 0; y < size.height; ++y)
        if (std::any_of(coverage.row(y), coverage.row(y) + size.width, [](uint8_t value) { return value != 0; }))
            return true;
    return false;
}

} // namespace

// The rows of one row of blocks are collected first, so that each block is then written in one go.
void plotRows(const SFltContext& context, eFilterPlot plot, const std::function<void(const SFilterRow&)>& makeRow) {
    const SEdges& work = context.workRect;
    const SSize bandSize{work.width(), std::min(kBandHeight, work.height())};
    TMTC colors = requireMemory(TMTC(bandSize));
    TChannel coverage = requireMemory(TChannel(bandSize));
    const auto plotter = areaPlotter(plot);

    for (int top = work.top; top < work.bottom;) {
        const int bottom = std::min((top / kBandHeight + 1) * kBandHeight, work.bottom);
        for (int y = top; y < bottom; ++y) {
            const SFilterRow row{y, work.left, context.source.row(y, work.left, work.width()), colors.row(y - top),
                                 coverage.row(y - top)};
            context.readCoverage(work.left, y, row.coverage);
            makeRow(row);
        }
        const SRect band{work.left, top, work.width(), bottom - top};
        context.destination->forEachBlockInRect(band, [&](const SRect& piece) {
            const SPoint inBand = piece.topLeft() - band.topLeft();
            const auto plotPiece = [&](SPixelArea<uint32_t> area) {
                plotter(area, rasterSource(colors, inBand), rasterSource(coverage, inBand));
            };
            if (!anyCovered(rasterSource(coverage, inBand), piece.size())) return;
            if (!context.destination->editPixels(piece, plotPiece)) throw std::bad_alloc();
        });
        top = bottom;
    }
}

void copySourceCovered(const SFltContext& context) {
    plotRows(context, eFilterPlot::MoveAlpha,
             [](const SFilterRow& row) { std::ranges::copy(row.source, row.colors.begin()); });
}

void clearCovered(const SFltContext& context) {
    plotRows(context, eFilterPlot::MoveAlpha, [](const SFilterRow& row) { std::ranges::fill(row.colors, 0U); });
}

} // namespace pictarelle
