/*
 * Paints runs of pixels into images and channels. A chain is built by copying and changing one
 * stage at a time. Its row calls clip the run to the raster, cut it into pieces, limit a private
 * copy of the coverage by mask and then tone, and hand colours and coverage to the chosen writer.
 * A chain without any of these stages writes straight from the caller's coverage. Channels share
 * the clipping and limiting but have a single writer. The stroke functions at the end choose the
 * stages from a stroke and its target.
 */
#include "engine/paint/plot/plot_chain.h"

#include "engine/core/blend/plots.h"
#include "engine/core/blocks/mask_blocks.h"
#include "engine/core/color.h"
#include "engine/core/raster.h"
#include "engine/core/vectorize.h"
#include "engine/paint/gradation/gradation.h"
#include "engine/paint/paint_target.h"
#include "engine/paint/plot/plot_tables.h"
#include "engine/paint/stroke/stroke.h"
#include "engine/paint/tone/tone_mngr.h"

#include <array>

namespace pictarelle {
namespace {

// Rows pass the mask, the tone and the gradation in pieces of this many pixels, which fit on the stack.
constexpr size_t kPieceLength = 512;

// Stands in for a pointer to the colours of a row when they are all the same.
struct SOneColor {
    uint32_t color;

    uint32_t operator[](size_t) const { return color; }
    // Lets the row code advance the colours as it would a pointer; with one colour there is
    // nowhere to move.
    SOneColor operator+(size_t) const { return *this; }
};

// The part of a run of pixels that lies in a raster.
struct SRun {
    SPoint at;
    size_t skipped = 0;
    size_t length = 0;
};

// A run of 10 pixels at x = -3 gives at.x = 0, skipped = 3 and length = 7. Callers add `skipped`
// to index coverage and colours, which still count from the unclipped start. A run wholly outside
// has length 0.
SRun clipRun(SPoint at, size_t length, SSize raster) {
    SRect rect{at.x, at.y, static_cast<int>(length), 1};
    if (!clipRectToSize(rect, raster)) return {};
    return {rect.topLeft(), static_cast<size_t>(rect.left - at.x), static_cast<size_t>(rect.width)};
}

// Calls visit(offset, length) for each piece of a run.
template <class Visit> void forEachPieceOf(const SRun& run, Visit visit) {
    // Offsets count from the first visible pixel. A run of 1300 is visited as 512, 512 and 276,
    // and an empty run not at all.
    for (size_t offset = 0; offset < run.length; offset += kPieceLength)
        visit(offset, std::min(kPieceLength, run.length - offset));
}

SPoint movedRight(SPoint at, size_t pixels) {
    return {at.x + static_cast<int>(pixels), at.y};
}

// The plot is a template argument, so each writer gets its own loop with no call through a
// pointer. `__restrict` promises that neither the coverage nor the colours overlap the pixels
// being written.
template <auto Plot, class Colors>
PICTARELLE_VECTORIZE void writeRow(uint32_t* __restrict pixels, size_t count, const uint8_t* coverage, Colors colors) {
    for (size_t x = 0; x < count; ++x) Plot(pixels[x], colors[x], coverage[x]);
}

void eraseAlphaWriter(uint32_t& pixel, uint32_t /*color*/, int coverage) {
    plotEraseAlpha(pixel, static_cast<uint8_t>(coverage));
}

} // namespace

// Takes the covered share off the alpha and leaves the colour: alpha 200 at coverage 128 loses 100
// and becomes 100.
void plotEraseAlpha(uint32_t& pixel, uint8_t coverage) {
    pixel = withAlpha(pixel, alphaOf(pixel) - mul255(coverage, alphaOf(pixel)));
}

void plotLightness(uint32_t& pixel, const CLightnessTable& table, uint8_t coverage) {
    // Uncovered pixels skip the trip through HLS and back.
    if (coverage == 0) return;
    SHlsColor hls = pixelToHls(pixel);
    hls.lightness = table.lightnessLookup(hls.lightness);
    plotNormal(pixel, hlsToPixel(hls), coverage);
}

// Coverage scales the value before the comparison. Value 200 at coverage 128 offers 100, so a byte
// of 120 stays and one of 80 rises to 100.
void channelWriteMax(uint8_t& byte, uint8_t value, uint8_t coverage) {
    plotByteMax(byte, mul255(value, coverage));
}

CPlotChain CPlotChain::withWriter(eColorWriter writer) const {
    CPlotChain chain = *this;
    chain.m_writer = writer;
    return chain;
}

// Sets writer and table together, because the Lightness writer paints nothing while it has no
// table.
CPlotChain CPlotChain::withLightness(const CLightnessTable& table) const {
    CPlotChain chain = withWriter(eColorWriter::Lightness);
    chain.m_lightness = &table;
    return chain;
}

// The offset is added to a point of the raster to find its point in the mask: with offset (100,
// 40), pixel (10, 5) is limited by mask point (110, 45).
CPlotChain CPlotChain::withMask(const CBlockVCH* mask, SPoint offset) const {
    CPlotChain chain = *this;
    chain.m_mask = mask;
    chain.m_maskOffset = offset;
    return chain;
}

CPlotChain CPlotChain::withTone(const CToneMngr* tones) const {
    CPlotChain chain = *this;
    chain.m_tones = tones;
    return chain;
}

CPlotChain CPlotChain::withGradation(const CGradation* gradation) const {
    CPlotChain chain = *this;
    chain.m_gradation = gradation;
    return chain;
}

// The tone must go because it would still limit the coverage. Mask, writer and lightness table are
// carried over.
CPlotChain CPlotChain::colourPlotMaskErase() const {
    CPlotChain chain = withTone(nullptr).withGradation(nullptr);
    chain.m_erases = true;
    return chain;
}

// Works in place on at most kPieceLength bytes, the size of the buffer for the mask row. The mask
// is looked up at the shifted point, the tone at the raster's own, so the tone pattern does not
// move with the mask offset.
void CPlotChain::limitCoverage(SPoint at, std::span<uint8_t> coverage) const {
    if (m_mask) {
        std::array<uint8_t, kPieceLength> selected;
        const SPoint inMask = at + m_maskOffset;
        m_mask->readRow(inMask.x, inMask.y, std::span(selected).first(coverage.size()));
        for (size_t x = 0; x < coverage.size(); ++x) plotByteMultiply(coverage[x], selected[x]);
    }
    if (m_tones) m_tones->applyToRow(at.x, at.y, coverage);
}

template <class Colors>
void CPlotChain::write(std::span<uint32_t> pixels, const uint8_t* coverage, Colors colors) const {
    switch (m_writer) {
    case eColorWriter::Normal: return writeRow<plotNormal>(pixels.data(), pixels.size(), coverage, colors);
    case eColorWriter::Over: return writeRow<plotColorOver>(pixels.data(), pixels.size(), coverage, colors);
    case eColorWriter::AlphaLerp: return writeRow<plotColorAlphaLerp>(pixels.data(), pixels.size(), coverage, colors);
    case eColorWriter::EraseAlpha: return writeRow<eraseAlphaWriter>(pixels.data(), pixels.size(), coverage, colors);
    case eColorWriter::Lightness:
        // Ignores the colours, since the new colour comes from the pixel itself.
        for (size_t x = 0; m_lightness && x < pixels.size(); ++x) plotLightness(pixels[x], *m_lightness, coverage[x]);
    }
}

template <class Colors>
void CPlotChain::plotPiece(std::span<uint32_t> pixels, SPoint at, const uint8_t* coverage, Colors colors) const {
    // The limits are applied in place, so they need a copy; the caller's coverage stays as it was.
    std::array<uint8_t, kPieceLength> limited;
    std::copy_n(coverage, pixels.size(), limited.begin());
    limitCoverage(at, std::span(limited).first(pixels.size()));

    std::array<uint32_t, kPieceLength> scratch;
    if (m_erases) {
        // The writer may change alpha, so the old pixels are saved first. The new alpha comes from
        // the old one: 200 at limited coverage 51 becomes 200 * 204 / 255 = 160, whatever the
        // writer left there.
        std::ranges::copy(pixels, scratch.begin());
        write(pixels, limited.data(), colors);
        for (size_t x = 0; x < pixels.size(); ++x)
            pixels[x] = withAlpha(pixels[x], mul255(alphaOf(scratch[x]), 255 - limited[x]));
    } else if (m_gradation) {
        // The gradation is read at the raster position and replaces the colours that were passed
        // in.
        m_gradation->readRow(at.x, at.y, std::span(scratch).first(pixels.size()));
        // Through a tone the gradation's opacity does not count; recordings rely on that.
        for (size_t x = 0; !m_tones && x < pixels.size(); ++x) plotByteMultiply(limited[x], alphaOf(scratch[x]));
        write<const uint32_t*>(pixels, limited.data(), scratch.data());
    } else {
        write(pixels, limited.data(), colors);
    }
}

template <class Colors>
void CPlotChain::plotColors(TMTC& image, SPoint at, std::span<const uint8_t> coverage, Colors colors) const {
    const SRun run = clipRun(at, coverage.size(), image.size());
    if (run.length == 0) return;
    const std::span<uint32_t> pixels = image.row(run.at.y, run.at.x, static_cast<int>(run.length));
    // With no stage to apply, the whole run is written at once, without copies or pieces. The
    // writer needs no check here, as `write` chooses it on both paths.
    if (!m_mask && !m_tones && !m_gradation && !m_erases)
        return write(pixels, &coverage[run.skipped], colors + run.skipped);
    forEachPieceOf(run, [&](size_t offset, size_t length) {
        // Pixels start at the visible part, coverage and colours at the unclipped start. With 3
        // skipped, the second piece begins at pixel 512 of the span but at coverage byte 515.
        const size_t first = run.skipped + offset;
        plotPiece(pixels.subspan(offset, length), movedRight(run.at, offset), &coverage[first], colors + first);
    });
}

void CPlotChain::plotRow(TMTC& image, SPoint at, std::span<const uint8_t> coverage, uint32_t color) const {
    plotColors(image, at, coverage, SOneColor{color});
}

void CPlotChain::plotRow(TMTC& image, SPoint at, std::span<const uint8_t> coverage,
                         std::span<const uint32_t> colors) const {
    // The shorter of the two spans ends the run, so neither is read past its end.
    plotColors(image, at, coverage.first(std::min(coverage.size(), colors.size())), colors.data());
}

// Only the mask and the tone of the chain count here; writer, gradation and erasing do not.
void CPlotChain::plotRow(TChannel& channel, SPoint at, std::span<const uint8_t> coverage, uint8_t value) const {
    const SRun run = clipRun(at, coverage.size(), channel.size());
    forEachPieceOf(run, [&](size_t offset, size_t length) {
        std::array<uint8_t, kPieceLength> limited;
        const SPoint first = movedRight(run.at, offset);
        std::copy_n(&coverage[run.skipped + offset], length, limited.begin());
        limitCoverage(first, std::span(limited).first(length));
        uint8_t* const bytes = channel.pixelAddress(first.x, first.y);
        for (size_t x = 0; x < length; ++x) channelWriteMax(bytes[x], value, limited[x]);
    });
}

// The chain keeps the target's pointers but only reads switches from the stroke, so later changes
// to the stroke do not reach it.
CPlotChain selectStrokePlotFuncs(const TStroke& stroke, const SPaintTarget& target) {
    return CPlotChain()
        .withMask(target.mask, target.maskOffset)
        .withTone(stroke.useTone() ? target.tones : nullptr)
        .withGradation(stroke.useGradation() ? target.gradation : nullptr)
        .withWriterUnless(stroke.keepAlpha(), eColorWriter::Over);
}

CPlotChain setupStrokePlot(TStroke& stroke, const SPaintTarget& target) {
    // Must come before the chain is selected, which reads keepAlpha to choose between Normal and
    // Over. The stroke keeps the setting afterwards.
    stroke.setKeepAlpha(target.alphaLocked);
    const CPlotChain chain = selectStrokePlotFuncs(stroke, target);
    // The oldest pictures have no layer alpha for a stroke to build up.
    const bool oldestReplay = target.replaying && target.level == eEngineLevel::SegmentDrawer;
    return oldestReplay ? chain.withWriter(eColorWriter::Normal) : chain;
}

} // namespace pictarelle
