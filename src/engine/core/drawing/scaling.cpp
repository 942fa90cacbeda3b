#include "engine/core/drawing/scaling.h"

namespace pictarelle {
namespace {

// The averaging scalers step in 1024ths of a source pixel.
constexpr int kStepShift = 10;

bool isScalable(const TMTC& source) {
    return source.isValid() && sizeFitsIn(source.size(), {kFixMaxWhole, kFixMaxWhole});
}

SPoint averagingSteps(SSize source, SSize destination) {
    return {(source.width << kStepShift) / destination.width, (source.height << kStepShift) / destination.height};
}

class CPixelMean {
public:
    void add(uint32_t pixel) {
        m_alpha += alphaOf(pixel);
        m_red += redOf(pixel);
        m_green += greenOf(pixel);
        m_blue += blueOf(pixel);
    }
    uint32_t dividedBy(uint64_t count) const {
        return makeArgb(m_alpha / count, m_red / count, m_green / count, m_blue / count);
    }

private:
    uint64_t m_alpha = 0, m_red = 0, m_green = 0, m_blue = 0;
};

// Where the box leaves the source, the edge pixels count again.
uint32_t boxMean(const TMTC& source, const SRect& box) {
    CPixelMean mean;
    for (int y = box.top; y < box.bottom(); ++y) {
        const std::span<const uint32_t> row = source.row(std::min(y, source.height() - 1));
        for (int x = box.left; x < box.right(); ++x) mean.add(row[std::min(x, source.width() - 1)]);
    }
    return mean.dividedBy(box.size().area());
}

// A step that was rounded up can carry the last pixels past the source; they repeat its last one.
int nearestIndex(int index, int step, int sourceLength) {
    return static_cast<int>(std::min<int64_t>((int64_t{index} * step) >> kFixShift, sourceLength - 1));
}

} // namespace

bool supersampleTo(const TMTC& source, TMTC& destination) {
    if (!isScalable(source) || !destination.isValid()) return false;
    constexpr int kSamples = 4;
    const SPoint step = averagingSteps(source.size(), destination.size());
    const auto sampleAt = [](int axisStep, int pixel, int sample) {
        return (axisStep * pixel + axisStep / kSamples * sample) >> kStepShift;
    };
    for (int y = 0; y < destination.height(); ++y) {
        for (int x = 0; x < destination.width(); ++x) {
            CPixelMean mean;
            for (int i = 0; i < kSamples; ++i)
                for (int j = 0; j < kSamples; ++j)
                    mean.add(source.getPixel(sampleAt(step.x, x, j), sampleAt(step.y, y, i)));
            destination.setPixel(x, y, mean.dividedBy(kSamples * kSamples));
        }
    }
    return true;
}

bool boxScaleTo(const TMTC& source, TMTC& destination, SRect area) {
    if (!isScalable(source) || !destination.clipRect(area)) return false;
    const SPoint step = averagingSteps(source.size(), destination.size());
    const SSize box{source.width() / destination.width() + 1, source.height() / destination.height() + 1};
    for (int y = area.top; y < area.bottom(); ++y) {
        for (int x = area.left; x < area.right(); ++x) {
            const SPoint corner{(step.x * x) >> kStepShift, (step.y * y) >> kStepShift};
            destination.setPixel(x, y, boxMean(source, rectFromPointSize(corner, box)));
        }
    }
    return true;
}

bool stretchFrom(TMTC& destination, const TMTC& source, SStretch rects) {
    SRect& to = rects.destination;
    SRect& from = rects.source;
    if (!isScalable(source) || !destination.clipRect(to) || !source.clipRect(from)) return false;
    const SPoint step{fixRatio(from.width, to.width), fixRatio(from.height, to.height)};
    for (int y = 0, previousRow = -1; y < to.height; ++y) {
        const std::span<uint32_t> target = destination.row(to.top + y, to.left, to.width);
        const int sourceRow = from.top + nearestIndex(y, step.y, from.height);
        if (sourceRow == previousRow) {
            std::ranges::copy(destination.row(to.top + y - 1, to.left, to.width), target.begin());
            continue;
        }
        const std::span<const uint32_t> samples = source.row(sourceRow, from.left, from.width);
        for (int x = 0; x < to.width; ++x) target[x] = samples[nearestIndex(x, step.x, from.width)];
        previousRow = sourceRow;
    }
    return true;
}

} // namespace pictarelle
