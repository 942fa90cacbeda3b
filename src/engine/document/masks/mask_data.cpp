/*
 * Creates, copies and reads masks whose image sits on the canvas by an offset: a canvas point plus
 * the offset is the image point. The factories go through create() or createMask(), then fill the
 * image, and return null if a step fails. Functions that hand out bounds convert them back to the
 * canvas.
 */
#include "engine/document/masks/mask_data.h"

#include "engine/document/block_transfer.h"
#include "engine/document/layers/layer_data.h"

namespace pictarelle {
namespace {

// Every mask that is constructed uses up a number, even one whose image then fails, so ids can
// have gaps.
int takeMaskId() {
    static int nextId = 0;
    return nextId++;
}

template <class Convert>
std::unique_ptr<CMaskData> makeFromLayer(const CLayerData& layer, const std::string& origin, Convert&& convert) {
    // The mask takes the layer's bounds, so pixel (x, y) of one image belongs to pixel (x, y) of
    // the other.
    auto mask = CMaskData::create(layer.getBoundsOnCanvas());
    if (!mask || !convert(mask->image)) return nullptr;
    mask->image.compact();
    mask->name = origin + "(" + layer.name + ")";
    return mask;
}

SEdges imageToCanvas(const CMaskData& mask, const SEdges& edges) {
    return edgesFromPointSize(edges.topLeft() - mask.offset, edgesSize(edges));
}

} // namespace

CMaskData::CMaskData() : id(takeMaskId()) {}

std::unique_ptr<CMaskData> CMaskData::create(const SEdges& bounds) {
    auto mask = std::make_unique<CMaskData>();
    if (!mask->createMask(edgesSize(bounds))) return nullptr;
    // Bounds that start at column 10 give an offset of -10, so canvas column 10 is image column 0.
    mask->offset = -bounds.topLeft();
    return mask;
}

std::unique_ptr<CMaskData> CMaskData::makeFromLayerBrightness(CLayerData& layer) {
    return makeFromLayer(layer, "亮度",
                         [&](CBlockVCH& target) { return target.setFromLuma(layer.image, CBlockVCH::eLuma::Dark); });
}

std::unique_ptr<CMaskData> CMaskData::makeFromLayerAlpha(CLayerData& layer) {
    return makeFromLayer(layer, "遮罩", [&](CBlockVCH& target) { return target.setFromAlpha(layer.image); });
}

std::unique_ptr<CMaskData> CMaskData::makeCopy() const {
    auto copy = std::make_unique<CMaskData>();
    // A mask without image gives a copy without image, not null. The copy keeps index, name and
    // offset but has an id of its own.
    if (isAllocated() && !(copy->createMask(image.size()) && copy->image.copyBlocksFrom(image))) return nullptr;
    copy->index = index;
    copy->name = name;
    copy->offset = offset;
    return copy;
}

std::unique_ptr<CMaskData> CMaskData::makeReframed(const SEdges& bounds) const {
    auto reframed = create(bounds);
    // The third argument is the old image's place in the new one: going from a left edge of 0 to
    // one of -5 puts it at column 5.
    if (!reframed || !placeMaskImage(reframed->image, image, reframed->offset - offset)) return nullptr;
    reframed->index = index;
    reframed->name = name;
    return reframed;
}

bool CMaskData::createMask(SSize size) {
    updateThumbnail();
    // The old image is gone from here on, even if the new one fails. A size that isImageSize
    // refuses leaves the mask without image and gives no warning.
    image = isImageSize(size) ? CBlockVCH(size) : CBlockVCH();
    if (isImageSize(size) && !isAllocated()) warnOutOfMemory("CMaskData::createMask: exception!");
    return isAllocated();
}

std::optional<SEdges> CMaskData::getContentBounds() const {
    const auto content = image.nonZeroBounds();
    if (!content) return std::nullopt;
    return imageToCanvas(*this, *content);
}

// Coarser than getContentBounds: it goes by the blocks in use, cut to the image because the last
// ones can stick out.
std::optional<SEdges> CMaskData::getBlockBounds() const {
    auto blocks = image.usedBlockBounds();
    if (!blocks || !image.clipEdges(*blocks)) return std::nullopt;
    return imageToCanvas(*this, *blocks);
}

// -1 tells a point outside the image from an unselected one, which gives 0.
int CMaskData::getValue(SPoint point) const {
    const SPoint inImage = point + offset;
    return image.contains(inImage.x, inImage.y) ? image.pixelAt(inImage.x, inImage.y) : -1;
}

bool CMaskData::invert() {
    // 200 becomes 55, and fully selected pixels become 0, so blocks may have emptied by the time
    // compact() runs.
    if (!image.xorAll(255)) return false;
    image.compact();
    updateThumbnail();
    return true;
}

bool CMaskData::multiplyAlpha(TMTC& raster) const {
    // A mask without image leaves the raster alone and counts as success.
    if (!isAllocated()) return true;
    SRect area = edgesToRect(getBounds());
    if (!raster.clipRect(area)) return false;
    // One row of values is reused for the whole area. The raster is addressed in canvas
    // coordinates, and its pixels outside the mask's bounds keep their alpha.
    TChannel values(area.width, 1);
    if (!values.isValid()) return false;
    for (int y = area.top; y < area.bottom(); ++y) {
        image.readRow(area.left + offset.x, y + offset.y, values.row(0));
        raster.forEachPixelFrom(values, {area.left, y}, values.getBounds(), [](uint32_t& pixel, uint8_t value) {
            pixel = withAlpha(pixel, mul255(alphaOf(pixel), value));
        });
    }
    return true;
}

const TTC& CMaskData::thumbnail(SSize canvasSize) const {
    // The canvas as it lies in the mask's image. It can reach beyond the image, so the raster is
    // cleared before the mask is drawn.
    const SRect window = rectFromPointSize(offset, canvasSize);
    // A mask's thumbnail is only ever stale as a whole.
    return m_thumbnail.show(window, image.size(), [&](TTC& raster, const std::optional<SRect>&) {
        raster.fillAll(0);
        if (isAllocated()) image.drawScaledTo(raster, {.source = window, .target = raster.getBounds()});
    });
}

} // namespace pictarelle
