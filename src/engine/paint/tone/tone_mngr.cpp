/*
 * Fills a tone list and masks drawing coverage with its current item. List items hold a tile, or a
 * tone's attributes with a sample; makeWorkCopy() builds from the current one a separate copy at
 * the wanted scale, and toneCoverage() and applyToRow() read that copy. Whoever changes the
 * current item's scale, tile or attributes must call makeWorkCopy() again, while refreshWorkCopy()
 * is enough for the name, offset and invert flag.
 */
#include "engine/paint/tone/tone_mngr.h"

#include "engine/core/drawing/dabs.h"
#include "engine/core/scale/scale_image.h"

#include <numbers>

namespace pictarelle {
namespace {

constexpr int kFullScale = 100;
constexpr int kMaxWorkSide = 10000;

// The dots are drawn on a channel of a fixed size, so a larger tile stays blank beyond it.
TChannel makeDotPattern(SSize size, float spacing, float radius) {
    TChannel dots(256, 256);
    // Half the diagonal of a grid square: a spacing of 8 puts the first dot about 5.66 pixels in,
    // both ways.
    const float first = spacing * std::numbers::sqrt2_v<float> / 2;
    drawDabGrid(dots, {.start = {first, first},
                       .end = pointToFloat({size.width, size.height}),
                       .step = {spacing, spacing},
                       .radius = radius});
    TChannel tile(size);
    tile.copyFrom(dots);
    return tile;
}

std::unique_ptr<CPatObj> makePatternWorkCopy(const CPatObj& pattern) {
    const auto scaled = [&](int side) {
        // Widened before multiplying so that a large scale cannot overflow; 1 percent of 64 pixels
        // comes to 0 and is raised to 1.
        return clampInt(saturateToInt(int64_t{pattern.placement().scale} * side / kFullScale), 1, kMaxWorkSide);
    };
    const TChannel& source = pattern.tile();
    TChannel tile(scaled(source.width()), scaled(source.height()));
    const bool made =
        tile.size() == source.size()
            ? tile.copyFrom(source)
            : CScaleImageCH(source).scale(tile, {.source = source.getBounds(), .target = tile.getBounds()});
    return made ? std::make_unique<CPat8>(std::move(tile)) : nullptr;
}

std::unique_ptr<CPatObj> makeToneWorkCopy(const CPat8Tone& tone) {
    SToneAttr attr = tone.attr();
    const int scale = tone.placement().scale;
    // The period is dpi / lines, so scaling dpi scales the tone: 600 dpi and 60 lines at 50
    // percent give a period of 5 instead of 10.
    if (scale != kFullScale) attr.dpi = static_cast<float>(scale * double{attr.dpi} / kFullScale);
    auto copy = std::make_unique<CPat8Tone>();
    return copy->setTone(attr) ? std::move(copy) : nullptr;
}

} // namespace

int CToneMngr::addDotPattern(SSize size, float spacing, float radius) {
    return addPatternFromChannel(makeDotPattern(size, spacing, radius));
}

int CToneMngr::addPatternFromChannel(TChannel tile, const SPatternPlacement& placement) {
    if (!tile.isValid()) return -1;
    auto pattern = std::make_unique<CPat8>(std::move(tile));
    pattern->placement() = placement;
    return addItem(std::move(pattern));
}

int CToneMngr::addTone(const SToneAttr& attr) {
    auto tone = std::make_unique<CPat8Tone>();
    if (!tone->setTone(attr)) return -1;
    // The sample is made by now, and the work copy builds a maker of its own.
    tone->releaseMaker();
    return addItem(std::move(tone));
}

int CToneMngr::addTone(const SToneAttr& attr, TChannel tile) {
    return tile.isValid() ? addItem(std::make_unique<CPat8Tone>(attr, std::move(tile))) : -1;
}

void CToneMngr::addDefaults() {
    addDotPattern({64, 64}, 8, 2);
    addDotPattern({64, 64}, 16, 3);
}

const CPat8Tone* CToneMngr::getTone(int index) const {
    return dynamic_cast<const CPat8Tone*>(getItem(index));
}

bool CToneMngr::updateTone(int index, const SToneAttr& attr) {
    auto* tone = dynamic_cast<CPat8Tone*>(getItem(index));
    if (!tone || !tone->setTone(attr)) return false;
    tone->releaseMaker();
    tone->renewId();
    return true;
}

bool CToneMngr::renameItem(int index, std::string name) {
    if (!isValidIndex(index)) return false;
    getItem(index)->setName(std::move(name));
    if (index == curIndex()) refreshWorkCopy();
    return true;
}

const CPatObj* CToneMngr::makeWorkCopy() {
    // Dropped first, so that a failed build leaves no copy and coverage then passes unchanged
    // instead of through the former item.
    m_workCopy.reset();
    if (const CPat8Tone* tone = getTone(curIndex()))
        m_workCopy = makeToneWorkCopy(*tone);
    else if (hasCur())
        m_workCopy = makePatternWorkCopy(*getCur());
    refreshWorkCopy();
    return workCopy();
}

void CToneMngr::refreshWorkCopy() {
    if (!m_workCopy) return;
    m_workCopy->setName(getCur()->name());
    m_workCopy->placement() = getCur()->placement();
    // The copy's tile or dpi already includes the scale.
    m_workCopy->placement().scale = kFullScale;
}

uint8_t CToneMngr::toneCoverage(int x, int y, uint8_t coverage) const {
    const SPoint at = SPoint{x, y} + m_origin;
    return m_workCopy ? mul255(coverage, m_workCopy->valueAt(at.x, at.y)) : coverage;
}

void CToneMngr::applyToRow(int x, int y, std::span<uint8_t> coverage) const {
    if (!m_workCopy) return;
    std::array<uint8_t, 256> values;
    SPoint at = SPoint{x, y} + m_origin;
    // Handed over in runs of up to 256: 600 pixels go as 256, 256 and 88. readRow() applies the
    // placement's offset itself, so `at` carries just the origin.
    while (!coverage.empty()) {
        const size_t count = std::min(values.size(), coverage.size());
        m_workCopy->readRow(at.x, at.y, {values.data(), count});
        for (size_t i = 0; i < count; ++i) coverage[i] = mul255(coverage[i], values[i]);
        coverage = coverage.subspan(count);
        at = at + SPoint{static_cast<int>(count), 0};
    }
}

} // namespace pictarelle
