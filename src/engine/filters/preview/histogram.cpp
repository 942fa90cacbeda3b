#include "engine/filters/preview/histogram.h"

#include "engine/filters/filter_core.h"
#include "engine/filters/kernels/context.h"

#include <algorithm>
#include <numeric>

namespace pictarelle {
namespace {

// Counted in integers: a float would stop growing on a large flat layer.
using TCounts = std::array<int64_t, 256>;

constexpr double kFullWeight = 255 * 255;
constexpr int kBarHeight = kHistogramImageSize.height - 2;
constexpr SSize kOlderImageSize{256, 128};

// Calls visit(pixel, coverage) for each covered pixel of the filter rectangle.
template <class Visit> void forEachCovered(const CFlt4Core& core, Visit visit) {
    if (!core.isValid()) return;
    const SEdges& rect = core.filterRect();
    const SFltContext context = core.makeContext(rect);
    std::vector<uint8_t> coverage(rect.width());
    for (int y = rect.top; y < rect.bottom; ++y) {
        context.readCoverage(rect.left, y, coverage);
        for (int i = 0; i < rect.width(); ++i)
            if (coverage[i] != 0) visit(context.source.at(rect.left + i, y), coverage[i]);
    }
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
    TCounts red{}, green{}, blue{}, luma{};
    forEachCovered(core, [&](uint32_t pixel, int coverage) {
        const int weight = coverage * alphaOf(pixel);
        red[redOf(pixel)] += weight;
        green[greenOf(pixel)] += weight;
        blue[blueOf(pixel)] += weight;
        luma[pixelLuma(pixel)] += weight;
    });
    return {summarize(red), summarize(green), summarize(blue), summarize(luma),
            inPixels(std::accumulate(luma.begin(), luma.end(), int64_t{0}))};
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
    TCounts counts{};
    forEachCovered(core, [&](uint32_t pixel, int /*coverage*/) {
        for (const uint8_t level : {redOf(pixel), greenOf(pixel), blueOf(pixel)}) ++counts[level];
    });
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
