#include "engine/filters/preview/histogram.h"

#include "engine/core/parallel.h"
#include "engine/filters/filter_core.h"
#include "engine/filters/kernels/context.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <numeric>

namespace pictarelle {
namespace {

// Counted in integers: a float would stop growing on a large flat layer. Sums of integers are exact in any order, so
// bands counted apart and then added give the same counts for any number of threads.
using TCounts = std::array<int64_t, 256>;

constexpr double kFullWeight = 255 * 255;
constexpr int kBarHeight = kHistogramImageSize.height - 2;
constexpr SSize kOlderImageSize{256, 128};

// A row of one piece of the filter rectangle with its coverage. A piece of a uniform block has one pixel for all.
struct SCoveredRow {
    const uint32_t* pixels;
    bool uniform;
    std::span<const uint8_t> coverage;

    // Calls visit(pixel, coverage) for each covered pixel.
    template <class Visit> void forEachCovered(Visit visit) const {
        for (size_t i = 0; i < coverage.size(); ++i)
            if (coverage[i] != 0) visit(pixels[uniform ? 0 : i], coverage[i]);
    }
};

void addCounts(TCounts& sum, const TCounts& more) {
    std::ranges::transform(sum, more, sum.begin(), std::plus());
}

// Each pixel weighs its coverage times its alpha.
struct SWeights {
    TCounts red{}, green{}, blue{}, luma{};

    void add(uint32_t pixel, int64_t weight) {
        red[redOf(pixel)] += weight;
        green[greenOf(pixel)] += weight;
        blue[blueOf(pixel)] += weight;
        luma[pixelLuma(pixel)] += weight;
    }
    void count(const SCoveredRow& row) {
        if (row.uniform)
            add(*row.pixels,
                std::accumulate(row.coverage.begin(), row.coverage.end(), int64_t{0}) * alphaOf(*row.pixels));
        else
            row.forEachCovered([&](uint32_t pixel, int coverage) { add(pixel, coverage * alphaOf(pixel)); });
    }
    SWeights& operator+=(const SWeights& other) {
        addCounts(red, other.red);
        addCounts(green, other.green);
        addCounts(blue, other.blue);
        addCounts(luma, other.luma);
        return *this;
    }
};

// The older picture counts each covered pixel once in each colour, whatever its coverage and alpha.
struct SLevelCounts {
    TCounts levels{};

    void count(const SCoveredRow& row) {
        const auto add = [&](uint32_t pixel, int64_t pixels) {
            for (const uint8_t level : {redOf(pixel), greenOf(pixel), blueOf(pixel)}) levels[level] += pixels;
        };
        if (row.uniform)
            add(*row.pixels, std::ranges::count_if(row.coverage, [](uint8_t coverage) { return coverage != 0; }));
        else
            row.forEachCovered([&](uint32_t pixel, int) { add(pixel, 1); });
    }
    SLevelCounts& operator+=(const SLevelCounts& other) {
        addCounts(levels, other.levels);
        return *this;
    }
};

// Counts each row of the filter rectangle, in bands on several threads, each band into counts of its own, and gives
// the sum of them all. The pixels are the layer's blocks without any preview.
template <class Counts> Counts countCovered(const CFlt4Core& core) {
    Counts total{};
    if (!core.isValid()) return total;
    const SEdges& rect = core.filterRect();
    const SFltContext context = core.makeContext(rect);
    std::mutex adding;
    const auto makeCoverage = [&](const SEdges&) { return std::vector<uint8_t>(rect.width()); };
    forEachBand(rect, {.rowCost = rect.width()}, makeCoverage, [&](const SEdges& rows, std::vector<uint8_t>& coverage) {
        Counts band{};
        core.backup().forEachPieceInRect(edgesToRect(rows), [&](const SRect& piece, const auto& source) {
            const std::span<uint8_t> covered(coverage.data(), piece.width);
            for (int y = 0; y < piece.height; ++y) {
                context.readCoverage(piece.left, piece.top + y, covered);
                band.count(SCoveredRow{source.pixels.row(y), source.isUniform(), covered});
            }
        });
        const std::lock_guard lock(adding);
        total += band;
    });
    return total;
}

float inPixels(int64_t weight) {
    return static_cast<float>(static_cast<double>(weight) / kFullWeight);
}

SHistogramChannel summarize(const TCounts& weights) {
    SHistogramChannel channel{.used = {255, 0}};
    for (int level = 0; level < std::ssize(weights); ++level) {
        if (weights[level] == 0) continue;
        channel.bins[level] = inPixels(weights[level]);
        channel.maximum = std::max(channel.maximum, channel.bins[level]);
        channel.used = {std::min(channel.used.low, level), level};
        ++channel.usedCount;
    }
    return channel;
}

void drawChannel(TMTC& image, const SHistogramChannel& channel, float total, uint32_t color) {
    if (channel.usedCount == 0) return;
    // No more than four times the mean of the bins in use, so that a single spike does not flatten the rest.
    const double fullBar = std::min(total * 4 / static_cast<float>(channel.usedCount), channel.maximum);
    for (int level = 0; level < std::ssize(channel.bins); ++level) {
        const int gap = clampInt(roundToInt(kBarHeight - channel.bins[level] * (kBarHeight / fullBar)), 0, kBarHeight);
        image.forEachPixel({level + 1, gap + 1, 1, kBarHeight - gap}, color, 255, plotMultiply);
    }
}

int middleLevel(SRange used) {
    return (used.low + used.high - 1) / 2;
}

} // namespace

SHistogram countHistogram(const CFlt4Core& core) {
    const SWeights weights = countCovered<SWeights>(core);
    return {summarize(weights.red), summarize(weights.green), summarize(weights.blue), summarize(weights.luma),
            inPixels(std::accumulate(weights.luma.begin(), weights.luma.end(), int64_t{0}))};
}

void drawHistogram(TMTC& image, const SHistogram& histogram, eHistogramMode mode) {
    SRect inside = image.getBounds();
    deflateRect(inside, 1);
    image.fillRect(inside, kOpaqueWhite);
    const bool all = mode == eHistogramMode::Rgb;
    if (all || mode == eHistogramMode::Red) drawChannel(image, histogram.red, histogram.total, 0xCC5555);
    if (all || mode == eHistogramMode::Green) drawChannel(image, histogram.green, histogram.total, 0x55CC55);
    if (all || mode == eHistogramMode::Blue) drawChannel(image, histogram.blue, histogram.total, 0x5555CC);
    if (mode == eHistogramMode::Luma) drawChannel(image, histogram.luma, histogram.total, kOpaqueBlack);
}

SFltLevels automaticLevels(const SHistogram& histogram, const SFltLevels& current) {
    SFltLevels levels{.linear = current.linear};
    const auto stretch = [&](int channel, SRange used) {
        levels.inputBlack[channel] = clampByte(std::min(used.low, middleLevel(used)));
        levels.inputWhite[channel] = clampByte(std::max(used.high, levels.inputBlack[channel] + 1));
    };
    stretch(SFltLevels::kRed, histogram.red.used);
    stretch(SFltLevels::kGreen, histogram.green.used);
    stretch(SFltLevels::kBlue, histogram.blue.used);
    return levels;
}

int automaticThreshold(const SHistogram& histogram) {
    return clampInt(middleLevel(histogram.luma.used) + 1, 1, 255);
}

TMTC levelsHistogram(const CFlt4Core& core) {
    const TCounts counts = countCovered<SLevelCounts>(core).levels;
    TMTC image(kOlderImageSize);
    image.fillAll(kOpaqueWhite);
    // Black does not count toward the scale.
    const auto total = static_cast<double>(std::accumulate(counts.begin() + 1, counts.end(), int64_t{0}));
    if (total == 0) return image;
    for (int level = 0; level < std::ssize(counts); ++level) {
        const int height = truncToInt(static_cast<double>(counts[level]) / (total * 4 / 255) * kOlderImageSize.height);
        image.fillRect({level, kOlderImageSize.height - height, 1, height}, kOpaqueBlack);
    }
    return image;
}

} // namespace pictarelle
