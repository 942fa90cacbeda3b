// The way that every painted pixel takes: its coverage is limited by the mask and the screentone, its colour may come
// from the gradation, and a writer puts it into the raster.
#pragma once

#include "engine/core/geometry.h"

#include <cstdint>
#include <span>

namespace pictarelle {

class CBlockVCH;
class CGradation;
class CLightnessTable;
class CToneMngr;
class TChannel;
class TMTC;
class TStroke;
struct SPaintTarget;

enum class eColorWriter {
    Normal,     // plotNormal: the pixel keeps its alpha.
    Over,       // plotColorOver.
    AlphaLerp,  // plotColorAlphaLerp.
    EraseAlpha, // plotEraseAlpha.
    Lightness,  // plotLightness; see CPlotChain::withLightness.
};

void plotEraseAlpha(uint32_t& pixel, uint8_t coverage);
void plotLightness(uint32_t& pixel, const CLightnessTable& table, uint8_t coverage);
// The only channel writer: a byte is never lowered.
void channelWriteMax(uint8_t& byte, uint8_t value, uint8_t coverage);

// A small value that points at, and must not outlive, what it was made from. A default chain is the plain one: no
// mask, tone or gradation, and the Normal writer.
class CPlotChain {
public:
    CPlotChain withWriter(eColorWriter writer) const;
    CPlotChain withLightness(const CLightnessTable& table) const;
    // Null takes that stage out.
    CPlotChain withMask(const CBlockVCH* mask, SPoint offset) const;
    CPlotChain withTone(const CToneMngr* tones) const;
    CPlotChain withGradation(const CGradation* gradation) const;
    // For pens that move or remove alpha: a layer whose alpha is kept stays with the writer it has.
    CPlotChain withWriterUnless(bool keepAlpha, eColorWriter writer) const {
        return keepAlpha ? *this : withWriter(writer);
    }
    // The chain that erases a selection: it passes through the mask alone, and after the writer has laid the colour it
    // takes the covered share off the alpha that the pixel had before.
    CPlotChain colourPlotMaskErase() const;

    eColorWriter writer() const { return m_writer; }

    // Paint the run of pixels that starts at `at`, one for each coverage byte. What lies outside the raster is left
    // out.
    void plotRow(TMTC& image, SPoint at, std::span<const uint8_t> coverage, uint32_t color) const;
    void plotRow(TMTC& image, SPoint at, std::span<const uint8_t> coverage, std::span<const uint32_t> colors) const;
    void plotRow(TChannel& channel, SPoint at, std::span<const uint8_t> coverage, uint8_t value) const;

    // One pixel, for the rasterisers that do not work by rows.
    void plotColourChecked(TMTC& image, SPoint at, uint8_t coverage, uint32_t color) const {
        plotRow(image, at, {&coverage, 1}, color);
    }
    void plotChannelChecked(TChannel& channel, SPoint at, uint8_t coverage, uint8_t value) const {
        plotRow(channel, at, {&coverage, 1}, value);
    }

private:
    template <class Colors>
    void plotColors(TMTC& image, SPoint at, std::span<const uint8_t> coverage, Colors colors) const;
    template <class Colors> void write(std::span<uint32_t> pixels, const uint8_t* coverage, Colors colors) const;
    template <class Colors>
    void plotPiece(std::span<uint32_t> pixels, SPoint at, const uint8_t* coverage, Colors colors) const;
    void limitCoverage(SPoint at, std::span<uint8_t> coverage) const;

    const CBlockVCH* m_mask = nullptr;
    SPoint m_maskOffset{};
    const CToneMngr* m_tones = nullptr;
    const CGradation* m_gradation = nullptr;
    const CLightnessTable* m_lightness = nullptr;
    eColorWriter m_writer = eColorWriter::Normal;
    bool m_erases = false;
};

// The chain that the stroke's tone, gradation and keep-alpha switches ask for.
CPlotChain selectStrokePlotFuncs(const TStroke& stroke, const SPaintTarget& target);
// The same at the start of a stroke, fill or text: the stroke first takes the layer's alpha lock as its keepAlpha.
CPlotChain setupStrokePlot(TStroke& stroke, const SPaintTarget& target);

} // namespace pictarelle
