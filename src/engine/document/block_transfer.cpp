#include "engine/document/block_transfer.h"

#include "engine/core/scale/area_sampler.h"

namespace pictarelle {
namespace {

template <class Format, class Band, class Image> bool scaleByBands(Image& target, SSize size, const Image& source) {
    SRect area = rectFromSize(size);
    if (!target.clipRect(area)) return false;
    Band band(area.width, Image::kSide);
    if (!band.isValid()) return false;

    bool complete = true;
    const auto put = [&](int x, int y, typename Format::TResult mean) {
        const int row = y & Image::kMask;
        band.setPixel(x, row, mean);
        const bool bandIsFull = x == area.width - 1 && (row == Image::kMask || y == area.height - 1);
        if (!bandIsFull || !complete) return;
        complete = target.loadFrom(band, {0, y - row}, {0, 0, area.width, row + 1});
        target.compact();
    };
    const auto scaler = makeScaler<Format>(source.size(), [&](int x, int y) { return source.pixelAt(x, y); });
    return scaler.scale({.source = source.getBounds(), .target = area}, target.size(), put) && complete;
}

} // namespace

bool placeMaskImage(CBlockVCH& target, const CBlockVCH& source, SPoint at) {
    SRect covered = rectFromPointSize(at, source.size());
    return !target.clipRect(covered) || target.copyAllFrom(source, at);
}

bool placeLayerImageCompact(CBlockVMTC& target, const CBlockVMTC& source, SPoint at) {
    for (int top = 0; top < target.height(); top += CBlockVMTC::kSide) {
        SRect band{0, top, target.width(), CBlockVMTC::kSide};
        if (!target.clipRect(band) || !intersectRects(band, rectFromPointSize(at, source.size()))) continue;
        if (!target.copyRectFrom(source, band.topLeft(), rectFromPointSize(band.topLeft() - at, band.size())))
            return false;
        target.compact();
    }
    return true;
}

bool scaleImageCompact(CBlockVCH& target, SSize size, const CBlockVCH& source) {
    return scaleByBands<SByteSamples, TChannel>(target, size, source);
}

bool scaleImageCompact(CBlockVMTC& target, SSize size, const CBlockVMTC& source) {
    return scaleByBands<SColorSamples, TMTC>(target, size, source);
}

} // namespace pictarelle
