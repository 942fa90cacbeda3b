/*
 * Rotates, scales, mirrors and polar-warps by walking the target pixels and working out, for each,
 * where in the source its colour lies. Each public kernel sorts out the cases that need no
 * sampling or must be refused, then hands a sampler to a per-pixel loop. `rotate` and `scale` are
 * templates over two samplers with the same methods: one sees the layer through the selection, the
 * other reads the plain filter rectangle. Positions are 16.16 fixed point, with a pixel's middle
 * half a unit past its index.
 */
#include "engine/filters/newer/transforms.h"

#include "engine/core/blend/plots.h"
#include "engine/core/vectorize.h"
#include "engine/document/user_prompts.h"
#include "engine/filters/kernels/rows.h"
#include "engine/filters/kernels/samplers.h"

#include <algorithm>

namespace pictarelle {
namespace {

// An odd length puts the middle inside a pixel and an even one between two: 0 to 5 gives 2.5, and
// 0 to 4 gives 2.
SFixPoint middleOf(const SEdges& rect) {
    return {realToFix(rect.width() / 2.0 + rect.left), realToFix(rect.height() / 2.0 + rect.top)};
}

// Samples the layer as it is seen through the selection, against the blend mode's base colour.
class CScaleImageFilter {
public:
    // With alpha locked the background is opaque, so partly selected pixels mix with the base
    // colour. Otherwise its alpha is 0 and they fade out instead.
    explicit CScaleImageFilter(const SFltContext& context)
        : m_context(context),
          m_background(withAlpha(getLayerModeBaseColor(context.mode), context.lockAlpha ? 255 : 0)) {}

    SFade fade() const { return {m_background, m_context.lockAlpha}; }

    uint32_t sampleBox(const SFixBox& box) const {
        // The extra column and row are background, which the scaler repeats outward.
        const SSize size{m_context.source.width() + 1, m_context.source.height() + 1};
        const auto pixelAt = [this](int x, int y) { return sourcePixel(x, y); };
        return makeScaler<SColorSamples>(size, pixelAt).sampleEdges(narrowBox(box));
    }

    // The box is wider than a pixel by the least amount, and recordings rely on that.
    uint32_t samplePoint(SFixPoint point) const {
        SFixBox box = pixelBoxAround(point);
        ++box.right;
        ++box.bottom;
        return sampleBox(box);
    }

private:
    // Starts from the background and plots the layer's pixel over it with the selection's
    // coverage. The grid test also catches the extra column and row that `sampleBox` asks for,
    // since x equal to the width is already outside.
    uint32_t sourcePixel(int x, int y) const {
        uint32_t pixel = m_background;
        if (!inGrid(x, y, m_context.source.width(), m_context.source.height())) return pixel;
        const uint32_t color = m_context.source.at(x, y);
        const int coverage = m_context.coverage(x, y);
        if (coverage == 255) return plottedFully(plotFor(m_context.lockAlpha), pixel, color);
        if (m_context.lockAlpha)
            plotNormal(pixel, color, coverage);
        else
            plotColorAlphaLerp(pixel, color, coverage);
        return pixel;
    }

    SFltContext m_context;
    uint32_t m_background;
};

// The sampler of older recordings: the whole filter rectangle, selected or not, against the opaque base colour.
class CRectSampler {
public:
    explicit CRectSampler(const SFltContext& context)
        : m_sampler(context.source, context.filterRect), m_fade{withAlpha(getLayerModeBaseColor(context.mode), 255),
                                                                context.lockAlpha} {}

    SFade fade() const { return m_fade; }
    uint32_t sampleBox(const SFixBox& box) const { return m_sampler.sampleAreaClamped(box, m_fade); }
    // Unlike in `CScaleImageFilter` the box is not widened, so the two samplers can differ
    // slightly even at the same point.
    uint32_t samplePoint(SFixPoint point) const { return sampleBox(pixelBoxAround(point)); }

private:
    CAreaSampler m_sampler;
    SFade m_fade;
};

struct SFlip {
    bool horizontal = false, vertical = false;
};

// What is not selected moves as if it were transparent.
void flip(const SFltContext& context, SFlip axes) {
    if (!axes.horizontal && !axes.vertical) return copySourceCovered(context);
    const SEdges& rect = context.filterRect;
    plotPoints(context, plotFor(context.lockAlpha), [&](int x, int y) {
        // The right and bottom edges are exclusive, hence the -1: with left 10 and right 14, x 10
        // becomes 13 and 13 becomes 10.
        if (axes.horizontal) x = rect.left + rect.right - 1 - x;
        if (axes.vertical) y = rect.top + rect.bottom - 1 - y;
        const uint32_t pixel = context.source.at(x, y);
        // x and y are the mirrored ones by now, so the coverage is that of the place the pixel
        // comes from, not of the place where it lands.
        return withAlpha(pixel, mul255(context.coverage(x, y), alphaOf(pixel)));
    });
}

// In 16.16.
struct SRotation {
    SFixPoint middle;
    // These are 64 bits wide because products with an offset need it: 1000 pixels are 65,536,000
    // in 16.16, and times a cosine of 1 that is about 4.3 trillion.
    int64_t cosine, sine;
};

// Finds the source point as middle + (dx cos - dy sin, dx sin + dy cos). The dy terms are the same
// along a row and are worked out once, in `onAxis`.
template <class Sampler> PICTARELLE_VECTORIZE void rotateRow(SFilterRow row, Sampler sampler, SRotation turn) {
    const int64_t dy = toFix(row.y) + kFixHalf - turn.middle.y;
    // Each product is shifted down by itself. Adding first and shifting once would round
    // differently in the last bit.
    const SFixPoint onAxis = turn.middle + SFixPoint{-(dy * turn.sine >> kFixShift), dy * turn.cosine >> kFixShift};
    for (int i = 0; i < row.width(); ++i) {
        // Uncovered pixels are not worth sampling; their entry in `row.colors` stays as it was.
        if (row.coverage[i] == 0) continue;
        const int64_t dx = toFix(row.left + i) + kFixHalf - turn.middle.x;
        row.colors[i] =
            sampler.samplePoint(onAxis + SFixPoint{dx * turn.cosine >> kFixShift, dx * turn.sine >> kFixShift});
    }
}

template <class Sampler> void rotate(const SFltContext& context, float degrees) {
    const Sampler sampler(context);
    // The angle is negated because the loop goes back from target to source. For 90 degrees the
    // sine is -1, so the pixel just right of the middle reads the one above it, and the picture
    // turns clockwise.
    const double radians = degreesToRadians(-degrees);
    const SRotation turn{middleOf(context.filterRect), realToFix(std::cos(radians)), realToFix(std::sin(radians))};
    plotRows(context, plotFor(context.lockAlpha), [&](const SFilterRow& row) { rotateRow(row, sampler, turn); });
}

// One axis of a scaling: which pixels show the scaled picture, and what stretch of the source each shows.
class CScaleAxis {
public:
    // In 16.16, with `from` never greater than `to`, even when the axis is mirrored.
    struct SBand {
        int64_t from, to;
    };

    // The step is how many source pixels one target pixel spans: 100 to 200 gives 0.5, and 200 to
    // -100 gives -2. The target length must not be 0, which `scaleKernel` sees to.
    CScaleAxis(int64_t middle, int sourceLength, int targetLength)
        : m_middle(middle), m_step(realToFix(static_cast<double>(sourceLength) / targetLength)),
          m_halfLength(realToFix(std::abs(targetLength / 2.0)) + kFixHalf) {}

    bool shows(int pixel) const {
        // The offset is measured from the pixel's near edge, and the half length has half a pixel
        // added. With the middle at 50 and a target of 20 the limit is 10.5, so pixels 40 to 60
        // are shown.
        const int64_t offset = toFix(pixel) - m_middle;
        return -m_halfLength <= offset && offset < m_halfLength;
    }

    // Never narrower than a source pixel.
    SBand band(int pixel) const {
        const auto mapped = [&](int within) {
            return ((toFix(pixel) + within - m_middle) * m_step >> kFixShift) + m_middle;
        };
        // When enlarging, the band is one source pixel wide about the mapped middle. With step 0.5
        // and middle 10, pixel 13 maps its middle 13.5 to 11.75 and gets 11.25 to 12.25.
        if (std::abs(m_step) < kFixOne) return {mapped(kFixHalf) - kFixHalf, mapped(kFixHalf) + kFixHalf};
        // A negative step swaps the ends, so they are sorted. With step -2 and middle 10, pixel 12
        // maps to 6 and 4, giving 4 to 6.
        return {std::min(mapped(0), mapped(kFixOne)), std::max(mapped(0), mapped(kFixOne))};
    }

private:
    int64_t m_middle, m_step, m_halfLength;
};

template <class Sampler> void scale(const SFltContext& context, SSize source, SSize target) {
    const Sampler sampler(context);
    const SFixPoint middle = middleOf(context.filterRect);
    const CScaleAxis columns(middle.x, source.width, target.width);
    const CScaleAxis rows(middle.y, source.height, target.height);
    plotPoints(context, plotFor(context.lockAlpha), [&](int x, int y) {
        if (!columns.shows(x) || !rows.shows(y)) return sampler.fade()(context.source.at(x, y), 0);
        const CScaleAxis::SBand across = columns.band(x), down = rows.band(y);
        return sampler.sampleBox({across.from, down.from, across.to, down.to});
    });
}

// The top row goes to the middle, the bottom row to the ellipse that fills the rectangle.
SFixPoint rectToPolar(const SEdges& rect, SPoint point) {
    const double halfWidth = rect.width() / 2.0, halfHeight = rect.height() / 2.0;
    // The -0.5 measures from pixel middles, which keeps both sides alike: for left 0 and width 4,
    // x 0 gives -0.75 and x 3 gives 0.75.
    const double u = (point.x - (rect.left + halfWidth - 0.5)) / halfWidth;
    const double v = (point.y - (rect.top + halfHeight - 0.5)) / halfHeight;
    // With u first, angle 0 points straight down and reads the middle column; straight up reads
    // the left or right edge, where the two ends meet. In the corners the radius exceeds 1, so the
    // point lies below the rectangle.
    return {realToFix(std::atan2(u, v) * halfWidth / std::numbers::pi) + middleOf(rect).x,
            realToFix(std::sqrt(u * u + v * v) * rect.height()) + toFix(rect.top)};
}

SFixPoint polarToRect(const SEdges& rect, SPoint point) {
    const double halfWidth = rect.width() / 2.0, halfHeight = rect.height() / 2.0;
    // The angle runs from about -pi at the left edge to pi at the right and is 0 in the middle
    // column, the same convention as in `rectToPolar`.
    const double angle = (point.x - (rect.left - 0.5 + halfWidth)) * std::numbers::pi / halfWidth;
    const double radius = point.y - (rect.top - 0.5);
    return middleOf(rect) + SFixPoint{realToFix(std::sin(angle) * radius * halfWidth / rect.height()),
                                      realToFix(std::cos(angle) * radius * halfHeight / rect.height())};
}

} // namespace

bool rotateKernel(const SFltContext& context, const SFltRotate& params) {
    // Truncation keeps the sign, so the result lies strictly between -360 and 360: 450 becomes 90,
    // -450 becomes -90 and 720 becomes 0.
    const float degrees = params.angle - std::trunc(params.angle / 360) * 360;
    // A half turn equals mirroring both axes, which moves whole pixels and needs no sampling. At 0
    // both flags are false and `flip` just copies.
    if (degrees == 0 || std::abs(degrees) == 180)
        flip(context, {degrees != 0, degrees != 0});
    else if (params.keepAlpha != context.lockAlpha)
        return false;
    else if (params.throughSelection)
        rotate<CScaleImageFilter>(context, degrees);
    else
        rotate<CRectSampler>(context, degrees);
    return true;
}

bool scaleKernel(const SFltContext& context, const SFltScale& params) {
    if (params.keepAlpha != context.lockAlpha) return false;
    const SEdges& rect = context.filterRect;
    const SSize target{params.width, params.height};
    // The size that counts as unchanged differs too: the rectangle's own through the selection,
    // the whole layer's for older recordings.
    const SSize unscaled = params.throughSelection ? edgesSize(rect) : context.source.size();
    const auto keepsLength = [](int wanted, int length) { return wanted == length || wanted == -length; };

    // Zero has to be dealt with before any scaling, since `CScaleAxis` divides by the target
    // length.
    if (target.width == 0 || target.height == 0)
        clearCovered(context);
    else if (keepsLength(target.width, unscaled.width) && keepsLength(target.height, unscaled.height))
        flip(context, {target.width < 0, target.height < 0});
    else if (params.throughSelection)
        scale<CScaleImageFilter>(context, unscaled, target);
    else // Older recordings take the rectangle's far edges for its size.
        scale<CRectSampler>(context, {rect.right, rect.bottom}, target);
    return true;
}

bool polarKernel(const SFltContext& context, const SFltPolar& params) {
    // The choice below takes anything but `RectToPolar` as the other mode, so unknown stored
    // values must be turned away here.
    if (params.mode != ePolarMode::RectToPolar && params.mode != ePolarMode::PolarToRect) return false;
    if (params.keepAlpha != context.lockAlpha) {
        // `prompts` may be null; the filter is refused either way, with or without the warning.
        if (context.prompts) context.prompts->showWarning({});
        return false;
    }
    const auto sourcePoint = params.mode == ePolarMode::RectToPolar ? rectToPolar : polarToRect;
    const CAreaSampler sampler(context.source, context.filterRect);
    plotPoints(context, plotFor(context.lockAlpha), [&](int x, int y) {
        return sampler.samplePointInset(sourcePoint(context.filterRect, {x, y}));
    });
    return true;
}

} // namespace pictarelle
