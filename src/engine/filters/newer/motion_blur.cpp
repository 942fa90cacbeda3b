// The motion blur kernel of neighbourhood.h. Instead of sampling along the whole distance, it averages two samples in
// each of several passes, and halves their distance from pass to pass.
#include "engine/core/parallel.h"
#include "engine/filters/kernels/rows.h"
#include "engine/filters/kernels/samplers.h"
#include "engine/filters/kernels/shifted_samples.h"
#include "engine/filters/newer/neighbourhood.h"

#include <algorithm>

namespace pictarelle {
namespace {

constexpr int kMaxDistance = 1000;

// Beyond the mask's image everything is blurred, which shows where later passes sample it.
bool isBlurred(const SFltContext& context, SPoint point) {
    if (!context.mask) return true;
    const SPoint inMask = point + context.maskOffset;
    return !context.mask->contains(inMask.x, inMask.y) || context.mask->pixelAt(inMask.x, inMask.y) != 0;
}

uint32_t mixSamples(uint32_t pixel, uint32_t first, uint32_t second, bool lockAlpha) {
    const int firstAlpha = alphaOf(first), secondAlpha = alphaOf(second);
    const int total = firstAlpha + secondAlpha;
    if (total != 0)
        pixel = withRgb(pixel, mixRgb(first, second, [=](uint8_t a, uint8_t b) {
                            return static_cast<uint8_t>((a * firstAlpha + b * secondAlpha) / total);
                        }));
    return lockAlpha ? pixel : withAlpha(pixel, static_cast<uint8_t>(total / 2));
}

// Holds the part of the layer that the passes can read.
class CBlurPasses {
public:
    CBlurPasses(const SFltContext& context, int distance) : m_context(context), m_area(context.workRect) {
        // A pass reaches half the distance beyond the work rectangle, and its samples as far again.
        constexpr int kRoundingMargin = 4;
        inflateEdges(m_area, std::max(distance, 0) + kRoundingMargin);
        clipEdgesToSize(m_area, context.source.size());
        m_pixels = requireMemory(TMTC(edgesSize(m_area)));
        copyRows([&](int y) { return context.source.row(m_area.top + y, m_area.left, m_area.width()); }, m_pixels);
        m_before = requireMemory(TMTC(m_pixels.size()));
    }

    void run(SFixPoint ahead, SFixPoint behind) {
        const auto reach = [](int64_t a, int64_t b) { return fixCeil(saturateToInt(std::max(a, b))); };
        const SPoint margin{reach(ahead.x, behind.x), reach(ahead.y, behind.y)};
        const SEdges& work = m_context.workRect;
        SEdges pass{work.left - margin.x, work.top - margin.y, work.right + margin.x, work.bottom + margin.y};
        intersectEdges(pass, m_area);

        copyRows([this](int y) { return std::span<const uint32_t>(m_pixels.row(y)); }, m_before);
        // A pass reads only what the one before left, so its rows are independent.
        const auto samplesOfBand = [&](const SEdges&) {
            return std::pair(CShiftedSamples(CSourcePixels(m_before), ahead),
                             CShiftedSamples(CSourcePixels(m_before), behind));
        };
        forEachBand(pass, {.rowCost = pass.width()}, samplesOfBand, [&](const SEdges& band, auto& samples) {
            auto& [aheadSamples, behindSamples] = samples;
            for (int y = band.top; y < band.bottom; ++y) {
                const int row = y - m_area.top;
                aheadSamples.loadRow(row);
                behindSamples.loadRow(row);
                for (int x = pass.left; x < pass.right; ++x) {
                    if (!isBlurred(m_context, {x, y})) continue;
                    const int column = x - m_area.left;
                    uint32_t& pixel = *m_pixels.pixelAddress(column, row);
                    pixel = mixSamples(pixel, aheadSamples.at(column), behindSamples.at(column), m_context.lockAlpha);
                }
            }
        });
    }

    uint32_t resultAt(int x, int y) const { return m_pixels.getPixel(x - m_area.left, y - m_area.top); }

private:
    // The copies are as large as the layer, and are made between every two passes.
    template <class RowOf> static void copyRows(RowOf rowOf, TMTC& target) {
        forEachBand(edgesFromSize(target.size()), {.rowCost = target.width()}, [&](const SEdges& band) {
            for (int y = band.top; y < band.bottom; ++y) std::ranges::copy(rowOf(y), target.row(y).begin());
        });
    }

    const SFltContext& m_context;
    SEdges m_area;
    TMTC m_pixels;
    TMTC m_before;
};

} // namespace

bool motionBlurKernel(const SFltContext& context, const SFltMotionBlur& params) {
    if (params.distance > kMaxDistance) return false;
    CBlurPasses passes(context, params.distance);
    // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter): halving is exact, so the count of passes is too.
    for (double reach = params.distance / 2.0; reach >= 0.5; reach /= 2)
        passes.run(sampleOffset(degreesToRadians(params.angle), reach),
                   sampleOffset(degreesToRadians(params.angle + 180.0), reach));
    plotPoints(context, eFilterPlot::Replace, [&](int x, int y) { return passes.resultAt(x, y); });
    return true;
}

} // namespace pictarelle
