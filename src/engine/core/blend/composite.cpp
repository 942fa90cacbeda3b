#include "engine/core/blend/composite.h"

#include "engine/core/blend/kernels.h"
#include "engine/core/blocks/layer_blocks.h"
#include "engine/core/raster.h"

#include <array>

namespace pictarelle {
namespace {

using TArea = SPixelArea<uint32_t>;
using TSource = SPixelSource<uint32_t>;
using SPieceSource = CBlockVMTC::SPieceSource;

// A `draw` below is a callable (TArea below, TSource above).

// channelKernel<SNormal> over an area whose every pixel is `below`: it is filled and drawn on in the same pass.
PICTARELLE_VECTORIZE void normalOverKernel(uint32_t below, TArea area, TSource above, uint8_t opacity) {
    forEachRun(area, above, [below, opacity](uint32_t* to, const uint32_t* from, int count) {
        prefetchAhead(from);
        blendRowOver(below, to, from, count, opacity);
    });
}

// Whether the whole of `rect` lies on the source and, laid at `at`, on the target.
bool liesOnBoth(const TMTC& target, SPoint at, SSize sourceSize, const SRect& rect) {
    SPoint clippedAt = at;
    SRect clipped = rect;
    return clipBlitRects(target.size(), sourceSize, clippedAt, clipped) && clipped == rect;
}

bool drawsOverPaper(const SLayerBlend& layer) {
    return layer.mode == eBlendMode::Normal && !layer.dissolve;
}

auto drawWith(TBlendKernel kernel, uint8_t opacity) {
    return [=](TArea below, TSource above) { kernel(below, above, opacity); };
}

auto drawWith(const SMergeDesc& desc, uint8_t opacity) {
    return [=](TArea below, TSource above) { mergeWithDescriptor(below, above, opacity, desc); };
}

// Draws by the layer's mode. A dissolving layer takes one random number for each pixel that it is handed.
class CLayerDraw {
public:
    explicit CLayerDraw(const SLayerBlend& layer)
        : m_kernel(getLayerParam(layer.mode).blendKernel), m_opacity(layer.opacity),
          m_dissolve(layer.dissolve), m_spray{layer.random, layer.density} {}

    void operator()(TArea below, TSource above) {
        if (!m_dissolve) return m_kernel(below, above, m_opacity);
        forEachRun(below, above, [this](uint32_t* pixels, const uint32_t* colors, int count) {
            std::array<uint32_t, kKernelRun> thinned;
            for (int x = 0; x < count; ++x) thinned[x] = colors[x] * m_spray.hits(colors[x]);
            m_kernel({pixels, 0, count, 1}, {thinned.data(), 0}, m_opacity);
        });
    }

private:
    TBlendKernel m_kernel;
    uint8_t m_opacity;
    bool m_dissolve;
    SSpray m_spray;
};

template <class Draw> bool drawRaster(TMTC& target, SPoint at, const TMTC& image, SRect rect, Draw&& draw) {
    if (!clipBlitRects(target.size(), image.size(), at, rect)) return false;
    draw(rasterArea(target, rectFromPointSize(at, rect.size())), rasterSource(image, rect.topLeft()));
    return true;
}

// Leaves out the blocks that are unallocated and transparent.
template <class Draw>
bool drawShowingBlocks(TMTC& target, SPoint at, const CBlockVMTC& image, const SRect& rect, Draw&& draw) {
    return image.forEachPieceToImage(target, at, rect, [&](TArea below, SPieceSource above) {
        if (!above.isEmpty()) draw(below, above.pixels);
    });
}

// Calls visit(at, rect) -> bool for the part of the rectangle in each of the image's content rectangles.
template <class Visit> bool forEachContentRect(const CBlockVMTC& image, SPoint at, const SRect& rect, Visit visit) {
    bool drawn = false;
    for (const SEdges& content : image.content()) {
        SRect part = rect;
        if (intersectRectEdges(part, content)) drawn |= visit(at + (part.topLeft() - rect.topLeft()), part);
    }
    return drawn;
}

// Puts the lower layer's opacity into the alpha of all its pixels, those that the upper layer does not reach too, since
// the result is shown at full opacity.
template <class Draw>
bool blendFrom(CBlockVMTC& target, SLayerBlend& lower, SPoint at, const CBlockVMTC& image, const SRect& rect,
               Draw draw) {
    const uint8_t opacity = std::exchange(lower.opacity, 255);
    const auto fade = [opacity](uint32_t& pixel) { pixel = withAlpha(pixel, mul255(alphaOf(pixel), opacity)); };
    // Every piece of the whole image is a whole block, so this allocates nothing and cannot fail.
    if (opacity != 255) target.editRect(target.getBounds(), [&](TArea area) { forEachPixel(area, fade); });
    return target.forEachPieceFromBlocks(image, at, rect, [&](const SRect& piece, SPieceSource source) {
        return target.combinePiece(piece, source, draw);
    });
}

} // namespace

bool drawLayerComposite(TMTC& target, SPoint at, const CBlockVMTC& image, const SRect& rect, const SLayerBlend& layer) {
    if (layer.opacity == 0) return false;
    CLayerDraw draw(layer);
    return forEachContentRect(image, at, rect, [&](SPoint partAt, const SRect& part) {
        return drawShowingBlocks(target, partAt, image, part, draw);
    });
}

bool drawLayerCompositeAt(TMTC& target, SPoint at, const CBlockVMTC& image, const SLayerBlend& layer) {
    return drawLayerComposite(target, at, image, image.getBounds(), layer);
}

bool drawFlowLayerComposite(TMTC& target, SPoint at, const TMTC& image, const SRect& rect, const SLayerBlend& layer) {
    return layer.opacity != 0 && drawRaster(target, at, image, rect, CLayerDraw(layer));
}

bool drawLayerOverPaper(TMTC& target, SPoint at, const CBlockVMTC& image, const SRect& rect, const SLayerBlend& layer,
                        uint32_t paper) {
    if (!drawsOverPaper(layer) || !liesOnBoth(target, at, image.size(), rect)) return false;
    // drawLayerComposite draws only inside the content rectangles, which lie on the grid of the blocks, so each piece
    // lies wholly inside one of them or outside all.
    const auto inContent = [&image](SPoint corner) {
        return std::ranges::any_of(image.content(),
                                   [corner](const SEdges& edges) { return edgesContain(edges, corner); });
    };
    image.forEachPieceInRect(rect, [&](const SRect& piece, SPieceSource above) {
        const SRect to = rectFromPointSize(at + (piece.topLeft() - rect.topLeft()), piece.size());
        if (above.isEmpty() || !inContent(piece.topLeft()))
            target.fillRect(to, paper);
        else
            normalOverKernel(paper, rasterArea(target, to), above.pixels, layer.opacity);
    });
    return true;
}

bool drawFlowLayerOverPaper(TMTC& target, SPoint at, const TMTC& image, const SRect& rect, const SLayerBlend& layer,
                            uint32_t paper) {
    return drawsOverPaper(layer) && liesOnBoth(target, at, image.size(), rect) &&
           drawRaster(target, at, image, rect,
                      [&](TArea below, TSource above) { normalOverKernel(paper, below, above, layer.opacity); });
}

bool mergeLayerToImage(TMTC& target, SPoint at, const CBlockVMTC& image, const SRect& rect, const SLayerBlend& layer,
                       SMergeKind kind) {
    if (layer.opacity == 0) return false;
    // The routines of the pairs leave a pixel as it is under a transparent one; a descriptor may not.
    if (const TBlendKernel pair = findMergePair(eBlendMode::Normal, layer.mode, kind))
        return drawShowingBlocks(target, at, image, rect, drawWith(pair, layer.opacity));

    const auto draw = drawWith(makeMergeDesc(eBlendMode::Normal, layer.mode, kind), layer.opacity);
    return forEachContentRect(image, at, rect, [&](SPoint partAt, const SRect& part) {
        return image.forEachPieceToImage(target, partAt, part, [&](TArea below, SPieceSource above) {
            if (!kind.skipTransparent || !above.isEmpty()) draw(below, above.pixels);
        });
    });
}

bool mergeRasterToImage(TMTC& target, SPoint at, const TMTC& image, const SRect& rect, const SLayerBlend& layer,
                        SMergeKind kind) {
    if (layer.opacity == 0) return false;
    if (const TBlendKernel pair = findMergePair(eBlendMode::Normal, layer.mode, kind))
        return drawRaster(target, at, image, rect, drawWith(pair, layer.opacity));
    const SMergeDesc desc = makeMergeDesc(eBlendMode::Normal, layer.mode, kind);
    return drawRaster(target, at, image, rect, drawWith(desc, layer.opacity));
}

bool mergePlain(CBlockVMTC& target, SLayerBlend& lower, SPoint at, const CBlockVMTC& image, const SRect& rect,
                const SLayerBlend& upper) {
    return blendFrom(target, lower, at, image, rect, drawWith(getLayerParam(upper.mode).mergeKernel, upper.opacity));
}

bool mergeWithModes(CBlockVMTC& target, SLayerBlend& lower, SPoint at, const CBlockVMTC& image, const SRect& rect,
                    const SLayerBlend& upper, SMergeKind kind) {
    if (const TBlendKernel pair = findMergePair(lower.mode, upper.mode, kind))
        return blendFrom(target, lower, at, image, rect, drawWith(pair, upper.opacity));

    const SMergeDesc desc = makeMergeDesc(lower.mode, upper.mode, kind);
    const bool complete = blendFrom(target, lower, at, image, rect, drawWith(desc, upper.opacity));
    // In this mode the descriptor lays the lower pixel by taking it from white, and the inversion turns that back. The
    // pixels that the upper image does not reach went through neither.
    if (getLayerParam(lower.mode).flags & kModeInvertsMerge)
        target.xorRect(rectFromPointSize(at, rect.size()), kRgbMask);
    return complete;
}

bool mergeLayerFrom(CBlockVMTC& target, SPoint at, const CBlockVMTC& image, const SRect& rect,
                    const SLayerBlend& layer) {
    const auto draw = drawWith(getLayerParam(layer.mode).blendKernel, layer.opacity);
    return target.forEachPieceFromBlocks(image, at, rect, [&](const SRect& piece, SPieceSource source) {
        return source.isEmpty() || target.combinePiece(piece, source, draw);
    });
}

bool drawLayerMerge(TMTC& target, SPoint at, const CBlockVMTC& image, const SRect& rect, const SLayerBlend& layer) {
    return drawShowingBlocks(target, at, image, rect, drawWith(getMergePair(layer.mode), layer.opacity));
}

bool drawLayerMergeAt(TMTC& target, SPoint at, const CBlockVMTC& image, const SLayerBlend& layer) {
    return drawLayerMerge(target, at, image, image.getBounds(), layer);
}

bool drawLayerMergeRect(TMTC& target, const CBlockVMTC& image, const SRect& rect, const SLayerBlend& layer) {
    return drawLayerMerge(target, rect.topLeft(), image, rect, layer);
}

bool mergeRasterByMode(TMTC& target, SPoint at, const TMTC& image, const SRect& rect, const SLayerBlend& layer) {
    return layer.mode <= eBlendMode::Normal && layer.opacity != 0 &&
           drawRaster(target, at, image, rect, drawWith(getMergePair(layer.mode), layer.opacity));
}

bool mergeLayerBlocks(CBlockVMTC& target, SPoint at, const CBlockVMTC& image, const SRect& rect,
                      const SLayerBlend& layer) {
    const auto draw = drawWith(getMergePair(layer.mode), layer.opacity);
    return target.forEachPieceFromBlocks(image, at, rect, [&](const SRect& piece, SPieceSource source) {
        return source.isEmpty() || target.combinePiece(piece, source, [&](TArea below, TSource above) {
            draw(below, above);
            if (target.blockAtPixel(piece.left, piece.top)->isAllocated())
                forEachPixel(below, [](uint32_t& pixel) { pixel |= kAlphaMask; });
        });
    });
}

bool mergeLayerBlocksAt(CBlockVMTC& target, SPoint at, const CBlockVMTC& image, const SLayerBlend& layer) {
    return mergeLayerBlocks(target, at, image, image.getBounds(), layer);
}

void fillNeutralRaster(TMTC& raster, eBlendMode mode) {
    raster.fillMasked(raster.getBounds(), kRgbMask, getLayerModeBaseColor(mode));
}

} // namespace pictarelle
