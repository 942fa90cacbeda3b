/*
 * Runs a kernel over the work rectangle and plots the colours it makes into the layer. plotBands
 * hands each band to plotBand, which fills buffers of colours and coverage for one row of blocks
 * at a time and then plots them block by block through plotArea. Coverage is read before the
 * kernel makes a row, and what the kernel leaves of it decides which blocks are written.
 */
#include "engine/filters/kernels/rows.h"

#include "engine/core/blend/plots.h"
#include "engine/core/parallel.h"
#include "engine/core/vectorize.h"

#include <algorithm>
#include <limits>

namespace pictarelle {
namespace {

constexpr int kBandHeight = CBlockVMTC::kSide;

template <eFilterPlot Plot> constexpr void plotPartly(uint32_t& pixel, uint32_t color, int coverage) {
    if constexpr (Plot == eFilterPlot::KeepAlpha) plotNormal(pixel, color, coverage);
    if constexpr (Plot == eFilterPlot::MoveAlpha) plotColorAlphaLerp(pixel, color, coverage);
    // Coverage is no share here: 1 and 255 both take the colour whole, and 0 gives the pixel its
    // own value back.
    if constexpr (Plot == eFilterPlot::Replace) pixel = coverage != 0 ? color : pixel;
}

template <eFilterPlot Plot>
PICTARELLE_VECTORIZE void plotArea(SPixelArea<uint32_t> area, SPixelSource<uint32_t> colors,
                                   SPixelSource<uint8_t> coverage) {
    for (int y = 0; y < area.height; ++y) {
        uint32_t* __restrict pixels = area.row(y).data();
        const uint32_t* rowColors = colors.row(y);
        const uint8_t* rowCoverage = coverage.row(y);
        // One value below 255 sends the whole row through plotPartly. Both ways must agree at 255,
        // since a pixel's neighbours decide which of them it takes.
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

// The rows of one row of blocks are collected first, so that each block is then written in one go.
void plotBand(const SFltContext& context, eFilterPlot plot, const SEdges& band, CBlockVMTC::CBandWriter::CBand& blocks,
              const TMakeRow& makeRow) {
    const SSize bufferSize{band.width(), std::min(kBandHeight, band.height())};
    TMTC colors = requireMemory(TMTC(bufferSize));
    TChannel coverage = requireMemory(TChannel(bufferSize));
    const auto plotter = areaPlotter(plot);

    for (int top = band.top; top < band.bottom;) {
        // Ends at the next edge between blocks, or with the band. With blocks 64 high, a band from
        // 70 to 200 is made as 70 to 128, 128 to 192 and 192 to 200. As the division truncates,
        // this needs a top of 0 or more.
        const int bottom = std::min((top / kBandHeight + 1) * kBandHeight, band.bottom);
        for (int y = top; y < bottom; ++y) {
            const SFilterRow row{y, band.left, context.source.row(y, band.left, band.width()), colors.row(y - top),
                                 coverage.row(y - top)};
            // Has to come before makeRow, which may skip pixels with coverage 0 and set others to
            // 0.
            context.readCoverage(band.left, y, row.coverage);
            makeRow(row);
        }
        const SRect rows{band.left, top, band.width(), bottom - top};
        context.destination->forEachBlockInRect(rows, [&](const SRect& piece) {
            const SPoint inRows = piece.topLeft() - rows.topLeft();
            // Comes before pixelsOf, so that no pixels are asked for where the kernel has set the
            // whole piece to 0.
            if (!anyCovered(rasterSource(coverage, inRows), piece.size())) return;
            uint32_t* pixels = blocks.pixelsOf(piece);
            if (!pixels) throw std::bad_alloc();
            plotter({pixels, CBlockVMTC::kSide, piece.width, piece.height}, rasterSource(colors, inRows),
                    rasterSource(coverage, inRows));
        });
        top = bottom;
    }
}

} // namespace

void plotBands(const SFltContext& context, eFilterPlot plot,
               const std::function<TMakeRow(const SEdges& band)>& makeBand, int fewestRows) {
    // Bands that meet only at edges between blocks never write to the same block.
    const SBanding banding{.alignment = kBandHeight, .rowCost = context.workRect.width(), .fewestRows = fewestRows};
    CBlockVMTC::CBandWriter writer(*context.destination, edgesToRect(context.workRect), CBlockVMTC::eMarking::Handed);
    writer.writeBands(banding, makeBand,
                      [&](const SEdges& band, CBlockVMTC::CBandWriter::CBand& blocks, const TMakeRow& makeRow) {
                          plotBand(context, plot, band, blocks, makeRow);
                      });
}

void plotRows(const SFltContext& context, eFilterPlot plot, const TMakeRow& makeRow) {
    // Each band gets a copy of the function, but whatever it holds by reference is shared by bands
    // that may run at once.
    plotBands(context, plot, [&](const SEdges&) { return makeRow; });
}

void plotRowsInOrder(const SFltContext& context, eFilterPlot plot, const TMakeRow& makeRow) {
    // No band but the first is that high.
    plotBands(
        context, plot, [&](const SEdges&) { return makeRow; }, std::numeric_limits<int>::max());
}

void copySourceCovered(const SFltContext& context) {
    plotRows(context, eFilterPlot::MoveAlpha,
             [](const SFilterRow& row) { std::ranges::copy(row.source, row.colors.begin()); });
}

// Colour 0 also has alpha 0, so at full coverage plottedFully clears the alpha and keeps the
// pixel's red, green and blue.
void clearCovered(const SFltContext& context) {
    plotRows(context, eFilterPlot::MoveAlpha, [](const SFilterRow& row) { std::ranges::fill(row.colors, 0U); });
}

} // namespace pictarelle
