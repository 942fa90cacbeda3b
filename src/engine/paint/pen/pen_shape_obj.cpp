/*
 * Keeps a pen shape's image, size percentage and id in step with each other. Both public image
 * setters first build a private copy or luminance channel and test it, and only then hand it to
 * setImage, which derives the size range, the percentage and the radius. setParametric goes the
 * other way and drops the image through freeImage.
 */
#include "engine/paint/pen/pen_shape_obj.h"

#include "engine/core/raster.h"

namespace pictarelle {
namespace {

// An image tip may be used from 4 pixels on its shorter side to 512 on its longer one.
constexpr int kSmallestSide = 4;
constexpr int kLargestSide = 512;
constexpr int kLargestPercent = 500;

// Ids start at 1, which leaves 0 free for the parametric tips in the key of CPenShape.
int newShapeId() {
    static int lastId = 0;
    return ++lastId;
}

// The sides must not be 0, which isUsableImage rules out beforehand. A 1000 x 20 image gives
// 20..51 percent. For 10000 x 2 the two limits conflict, so the upper one wins and the range is
// 5..5.
SRange sizeRangeOf(SSize image) {
    const SRange sides = makeRange(image.width, image.height);
    const int high = clampInt(kLargestSide * 100 / sides.high, 1, kLargestPercent);
    return {clampInt(kSmallestSide * 100 / sides.low, 1, high), high};
}

// The rasteriser addresses the image in 16.16.
bool isUsableImage(const TChannel& image) {
    return image.isValid() && sizeFitsIn(image.size(), {kFixMaxWhole, kFixMaxWhole});
}

} // namespace

CPenShapeObj::CPenShapeObj() : m_id(newShapeId()) {}

CPenShapeObj::CPenShapeObj(const SPenShapeParam& params) : CPenShapeObj() {
    setParametric(params);
}

// freeImage renews the id only if there was an image, so the second call covers parametric shapes
// too.
void CPenShapeObj::clear() {
    freeImage();
    renewId();
    m_valid = false;
    m_params = {};
}

bool CPenShapeObj::assign(const CPenShapeObj& other) {
    if (!other.m_valid) return false;
    // Without this early return, setParametric would free the very image that is to be copied.
    if (&other == this) return true;
    setParametric(other.m_params);
    if (other.isImageTip()) {
        setImage(other.m_image, false);
        // setImage has just put the percentage at 100 or the nearest allowed value, so the other
        // shape's own percentage is restored here. The pixels are shared, not duplicated.
        setImageSize(other.m_sizePct);
    }
    return true;
}

std::unique_ptr<CPenShapeObj> CPenShapeObj::clone() const {
    auto copy = std::make_unique<CPenShapeObj>();
    if (!copy->assign(*this)) return nullptr;
    copy->m_name = m_name;
    return copy;
}

int CPenShapeObj::renewId() {
    return std::exchange(m_id, newShapeId());
}

std::optional<SPenShapeParam> CPenShapeObj::getParamRecord() const {
    if (!m_valid) return std::nullopt;
    return m_params;
}

void CPenShapeObj::setParametric(const SPenShapeParam& params) {
    freeImage();
    m_valid = true;
    m_params = params;
}

bool CPenShapeObj::setImageFromChannel(const TChannel& channel, bool resetSize) {
    auto copy = std::make_shared<const TChannel>(channel);
    if (!isUsableImage(*copy)) return false;
    setImage(std::move(copy), resetSize);
    return true;
}

bool CPenShapeObj::setImageFromTMTC(const TMTC& image) {
    auto luminance = std::make_shared<TChannel>(image.size());
    if (!isUsableImage(*luminance) || !lumaToChannel(image, *luminance)) return false;
    setImage(std::move(luminance), true);
    return true;
}

void CPenShapeObj::setImage(std::shared_ptr<const TChannel> image, bool resetSize) {
    m_image = std::move(image);
    m_valid = true;
    m_longerSide = std::max(m_image->width(), m_image->height());
    m_sizeRange = sizeRangeOf(m_image->size());
    // An image with a longer side of 1024 has an upper limit of 50, so it starts at 50 percent
    // with a stored radius of 5000. The radius is written after the reset below, which would
    // otherwise overwrite it.
    m_sizePct = clampInt(100, m_sizeRange.low, m_sizeRange.high);
    if (resetSize) m_params.size = {};
    m_params.size.radius = m_sizePct * 100;
    renewId();
}

// The id stays, because the image is the same.
bool CPenShapeObj::setImageSize(int percent) {
    if (!isImageTip() || percent == m_sizePct || !rangeContains(m_sizeRange, percent)) return false;
    m_sizePct = percent;
    m_params.size.radius = percent * 100;
    return true;
}

bool CPenShapeObj::freeImage() {
    if (!isImageTip()) return false;
    m_image.reset();
    m_sizeRange = {100, 100};
    m_sizePct = 100;
    m_longerSide = 0;
    renewId();
    return true;
}

void CPenShapeObj::makeDefault() {
    setParametric({m_params.control, SPenSize{}, m_params.aliasThreshold});
}

int CPenShapeMngr::addFromParams(const SPenShapeParam& params) {
    return addItem(std::make_unique<CPenShapeObj>(params));
}

int CPenShapeMngr::addDefaults() {
    for (int index = 0; index < kDefaultShapeCount; ++index) addFromParams(*getDefaultShapeParams(index));
    setCurIndex(0);
    return kDefaultShapeCount;
}

} // namespace pictarelle
