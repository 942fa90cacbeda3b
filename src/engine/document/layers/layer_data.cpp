/*
 * Manages one layer's block image together with the offset that places the canvas on it. Methods
 * that change the pixels also mark the thumbnail stale, and it is drawn only when thumbnail is
 * called, so marking may come before the change. Allocation, copying and transforms work in place
 * and report failure by returning false, after which the layer may already be partly changed.
 */
#include "engine/document/layers/layer_data.h"

#include "engine/core/scale/grid_sampler.h"

#include <utility>

namespace pictarelle {
namespace {

int takeLayerId() {
    static int nextId = 0;
    return nextId++;
}

// The largest offset at which the image still covers the canvas.
SPoint lastOffset(const CLayerData& layer) {
    // An image 120 wide on a canvas 100 wide gives 20. A side shorter than the canvas gives a
    // negative value, which no offset can satisfy in checkOffset.
    return {layer.image.width() - layer.canvasSize.width, layer.image.height() - layer.canvasSize.height};
}

} // namespace

CLayerData::CLayerData() : id(takeLayerId()) {
    blend.mode = eBlendMode::Multiply;
    seedDissolve(0);
}

CLayerData::~CLayerData() = default;

std::unique_ptr<CLayerData> CLayerData::create(SSize size, eBlendMode mode) {
    auto layer = std::make_unique<CLayerData>();
    if (!layer->allocImage(size, mode)) return nullptr;
    return layer;
}

bool CLayerData::allocImage(SSize size, eBlendMode mode) {
    // The old pixels and history go first, so after a refused size or a failed allocation the
    // layer is hidden and its former image is gone.
    freeImage();
    if (!isImageSize(size) || !image.resize(size)) return false;
    image.fillAll(getLayerModeBaseColor(mode));
    offset = {};
    canvasSize = size;
    visible = true;
    lockAlpha = false;
    blend.opacity = 255;
    blend.mode = mode;
    return true;
}

void CLayerData::freeImage() {
    visible = false;
    image = {};
    m_thumbnail = {};
    // Its records would restore pixels of an image that is gone.
    ownUndo.clearAll();
}

// The other layer must not be this one, as allocImage frees the pixels before copyFrom reads them.
bool CLayerData::assignFrom(const CLayerData& other) {
    return allocImage(other.imageSize(), other.blend.mode) && copyFrom(other);
}

bool CLayerData::copyFrom(const CLayerData& other) {
    copyAttributes(other);
    offset = other.offset;
    canvasSize = other.canvasSize;
    renderThumbnail();
    return image.copyBlocksFrom(other.image) && ownUndo.assign(other.ownUndo);
}

void CLayerData::copyAttributes(const CLayerData& other) {
    name = other.name;
    visible = other.visible;
    lockAlpha = other.lockAlpha;
    blend = other.blend;
    m_depth = other.m_depth;
}

std::unique_ptr<CLayerData> CLayerData::makeResized(SSize size, SPoint position) const {
    auto resized = create(size, blend.mode);
    if (!resized || !resized->image.copyRectFrom(image, position, imageRect())) return nullptr;
    resized->index = index;
    // A canvas pixel that read image column 10 must read column 15 once the old image sits 5
    // columns further in.
    resized->offset = offset + position;
    resized->canvasSize = canvasSize;
    resized->blend.random = blend.random;
    return resized;
}

CBlockVMTC CLayerData::swapImage(CBlockVMTC replacement) {
    renderThumbnail();
    return std::exchange(image, std::move(replacement));
}

bool CLayerData::checkOffset() const {
    const SPoint last = lastOffset(*this);
    return inRange(offset.x, 0, last.x) && inRange(offset.y, 0, last.y);
}

bool CLayerData::clampOffset() {
    const bool covered = checkOffset();
    const SPoint last = lastOffset(*this);
    const auto clampAlong = [](int at, int lastAt) { return lastAt < 0 ? at : clampInt(at, 0, lastAt); };
    offset = {clampAlong(offset.x, last.x), clampAlong(offset.y, last.y)};
    return covered;
}

bool CLayerData::moveBy(SPoint vector) {
    // Moving the image right by 5 makes each canvas pixel read 5 columns further left, so the
    // offset falls by 5.
    offset = offset - vector;
    return checkOffset();
}

void CLayerData::seedDissolve(int32_t seed) {
    blend.random = randomInit(seed, 0, 255);
}

bool CLayerData::setAlpha(uint8_t alpha) {
    renderThumbnail();
    return image.setAlpha(alpha);
}

bool CLayerData::fillLayerNeutral() {
    renderThumbnail();
    return image.fillNeutral(blend.mode);
}

bool CLayerData::transform(eLayerTransform type) {
    // With an image 120 wide, a canvas 100 wide and the offset 5, the mirrored offset is 20 - 5 =
    // 15: columns 5 to 104 become 15 to 114. The offset changes only after the flip has succeeded,
    // since moveTo stands behind the &&.
    const SPoint mirrored = lastOffset(*this) - offset;
    const auto moveTo = [this](SPoint newOffset) {
        offset = newOffset;
        return true;
    };
    renderThumbnail();
    switch (type) {
    case eLayerTransform::FlipHorizontal:
        return image.flipHorizontalRect(imageRect()) && moveTo({mirrored.x, offset.y});
    case eLayerTransform::FlipVertical: return image.flipVerticalRect(imageRect()) && moveTo({offset.x, mirrored.y});
    case eLayerTransform::Rotate180: return image.rotate180Rect(imageRect()) && moveTo(mirrored);
    case eLayerTransform::InvertColors: return image.xorAll(kRgbMask);
    case eLayerTransform::InvertAlpha: return image.xorAll(kAlphaMask);
    }
    return false;
}

void CLayerData::drawImageTo(TMTC& target, const SRect& rect) const {
    image.drawTo(target, rect.topLeft(), rect, CBlockVMTC::eEmptyBlocks::Skip);
}

const TMTC& CLayerData::thumbnail() const {
    const SRect window = rectFromPointSize(offset, canvasSize);
    return m_thumbnail.show(window, image.size(), [&](TTC& raster, const std::optional<SRect>& changed) {
        const SScaleRects rects{.source = window, .target = raster.getBounds()};
        if (changed) {
            image.drawScaledTo(raster, rects, boxesReading(rects, image.size(), *changed));
        } else {
            raster.fillAll(kTransparentWhite);
            image.drawScaledTo(raster, rects);
        }
    });
}

int64_t CLayerData::memoryBytes() const {
    if (!image.isValid()) return 0;
    // Counts the thumbnail at the size that fits this canvas, whether or not it has been drawn.
    return image.allocatedBytes() + fitThumbnail(canvasSize).area() * TMTC::bytesPerPixel();
}

} // namespace pictarelle
