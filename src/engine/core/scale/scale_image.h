// Area-averaged scaling of rasters and channels: zoomed-out and rotated views, thumbnails and previews.
#pragma once

#include "engine/core/parallel.h"
#include "engine/core/raster.h"
#include "engine/core/scale/area_sampler.h"

#include <cstdint>
#include <optional>

namespace pictarelle {

// A scaler over a raster, which must outlive it.
template <class Format, class Pixel> class CScaleRaster {
public:
    using TResult = typename Format::TResult;

    explicit CScaleRaster(const CDibCore<Pixel>& source) : m_source(&source) {}

    // Areas are in 16.16; see CScaleImage.
    TResult sampleEdges(const SEdges& area) const {
        if (!m_source->isValid()) return {};
        return scaler().sampleEdges({std::max(area.left, 0), std::max(area.top, 0), area.right, area.bottom});
    }
    std::optional<TResult> sampleClipped(const SEdges& area) const { return scaler().sampleClipped(area); }

    // Bands of rows on several threads when the source is large: thumbnails and previews of a whole picture.
    template <class TargetPixel> bool scale(CDibCore<TargetPixel>& target, SScaleRects rects) const {
        const auto rowScaler = scaler();
        if (!rowScaler.clipRects(rects, target.size())) return false;
        const SRect& from = rects.source;
        const SRect& to = rects.target;
        const int64_t readPerRow = int64_t{std::max(from.width, to.width)} * std::max(1, from.height / to.height);
        forEachBand({0, 0, to.width, to.height}, {.rowCost = readPerRow}, [&](const SEdges& band) {
            rowScaler.scaleRows(rects, band.top, band.bottom,
                                [&](int x, int y, TResult mean) { target.setPixel(x, y, mean); });
        });
        return true;
    }

private:
    // Every area that reaches the scaler is cut to the source, or starts on it.
    struct SSource {
        const CDibCore<Pixel>* raster;
        Pixel operator()(int x, int y) const { return raster->getPixel(x, y); }
        const Pixel* rowAt(int y) const { return raster->pixelAddress(0, y); }
    };

    auto scaler() const { return makeScaler<Format>(m_source->size(), SSource{m_source}); }

    const CDibCore<Pixel>* m_source;
};

using CScaleImageTMTC = CScaleRaster<SColorSamples, uint32_t>;
using CScaleImageCH = CScaleRaster<SByteSamples, uint8_t>;
using CScaleImageCH_fixp = CScaleRaster<SCoverageSamples, uint8_t>;

// Fit keeps the proportions, never enlarges, and centres.
enum class eScaling { Stretch, Fit };

// What the source does not cover becomes transparent black.
bool scaleImageInto(TMTC& target, const TMTC& source, eScaling scaling);

// The source fitted, never enlarged, into a new raster: one cut to the result's size, or one as large as the box.
enum class eScaledSize { Fitted, Box };
std::optional<TMTC> makeScaledImage(SSize box, const TMTC& source, eScaledSize size);

struct SRotatedView {
    SPointF center; // The point of the source that lands in the middle of the target.
    float zoom = 1;
    float angle = 0;         // Radians.
    uint32_t background = 0; // For pixels that miss the source.
    // Target pixel p shows what pixel p + shift of the view so placed would: a view moved by whole target pixels
    // since it was placed keeps every pixel that stays in the target, to the bit.
    SPoint shift;
};

// The first averages the area that a target pixel covers, the second takes the source pixel under its middle. In both a
// pixel depends only on where it lies, so rectangles drawn at different times fit together.
bool renderRotatedView(TMTC& target, const SRect& targetRect, const TMTC& source, const SRotatedView& view);
bool drawRotatedZoomed(TMTC& target, const SRect& targetRect, const TMTC& source, const SRotatedView& view);

} // namespace pictarelle
