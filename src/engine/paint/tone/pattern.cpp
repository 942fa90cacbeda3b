/*
 * Turns a repeating tile or a generated screentone into ink coverage, and draws either one as
 * black on white. valueAt() and readRow() apply the placement's offset and invert flag, while the
 * drawing methods ignore both. A bitmap reads from its tile; a tone computes through its maker,
 * which setTone() must have set up, and takes thumbnails from its sample tile. Construction,
 * copying and renewId() draw ids from one counter that both kinds share.
 */
#include "engine/paint/tone/pattern.h"

#include "engine/core/raster.h"

#include <utility>

namespace pictarelle {
namespace {

constexpr SSize kToneSampleSize{64, 64};

int nextPatternId() {
    static int lastId = 0;
    return ++lastId;
}

// Rounding down keeps the result in 0 to length - 1 left of the origin too: position -1 with
// length 64 gives 63, where % would give -1.
int wrapped(int64_t position, int length) {
    return static_cast<int>(position - floorDiv(position, length) * length);
}

uint32_t inkOver(uint32_t pixel, uint8_t coverage) {
    return withRgb(pixel, makeGray(255 - coverage));
}

// Calls draw(pixel, tile byte) for the tile repeated from the corner of what the raster holds of the rectangle.
template <class Draw> void repeatTile(const TChannel& tile, TMTC& target, const SRect& rect, Draw draw) {
    // Counts rows from the first one visited, so a clipped rectangle still starts with the tile's
    // top row.
    int y = 0;
    target.forEachRow(rect, [&](std::span<uint32_t> pixels) {
        const std::span<const uint8_t> bytes = tile.row(y++ % tile.height());
        for (size_t x = 0; x < pixels.size(); ++x) draw(pixels[x], bytes[x % bytes.size()]);
    });
}

void invertBy(uint8_t mask, std::span<uint8_t> values) {
    if (mask == 0) return;
    for (uint8_t& value : values) value ^= mask;
}

} // namespace

CPatObj::CPatObj(TChannel tile) : m_tile(std::move(tile)), m_id(nextPatternId()) {}

CPatObj::CPatObj(const CPatObj& source)
    : m_tile(source.m_tile), m_id(nextPatternId()), m_name(source.m_name), m_placement(source.m_placement) {}

int CPatObj::renewId() {
    return std::exchange(m_id, nextPatternId());
}

std::unique_ptr<CPatObj> CPatObj::clone() const {
    std::unique_ptr<CPatObj> copy = makeCopy();
    return copy->m_tile.isValid() ? std::move(copy) : nullptr;
}

SSize CPat8::getTileSize() const {
    return m_tile.size();
}

SRange CPat8::getPreviewScale() const {
    // Lets the shorter side shrink to about 10 pixels: 1000 / 32 allows a 64 x 32 tile 31 percent.
    // The floor of 1 serves sides above 1000.
    return {std::max(1000 / std::min(m_tile.width(), m_tile.height()), 1), 200};
}

uint8_t CPat8::valueAt(int x, int y) const {
    uint8_t value = 0;
    readRow(x, y, {&value, 1});
    return value;
}

void CPat8::readRow(int x, int y, std::span<uint8_t> values) const {
    const SPoint offset = placement().offset;
    const std::span<const uint8_t> row = m_tile.row(wrapped(int64_t{y} + offset.y, m_tile.height()));
    size_t column = wrapped(int64_t{x} + offset.x, m_tile.width());
    // The first run may begin inside the tile, later ones at column 0: with width 64, column 60
    // and 10 values, 4 are copied and then 6.
    for (size_t done = 0; done < values.size(); column = 0) {
        const size_t count = std::min(row.size() - column, values.size() - done);
        std::copy_n(&row[column], count, &values[done]);
        done += count;
    }
    invertBy(invertMask(), values);
}

void CPat8::fillRect(TMTC& target, SRect rect) const {
    repeatTile(m_tile, target, rect, [](uint32_t& pixel, uint8_t ink) { pixel = inkOver(pixel, ink); });
}

CPat8Tone::CPat8Tone() : CPatObj(TChannel(kToneSampleSize)) {}

CPat8Tone::CPat8Tone(const SToneAttr& attr, TChannel tile) : CPatObj(std::move(tile)), m_attr(attr) {
    setName(attr.name);
}

bool CPat8Tone::setTone(const SToneAttr& attr) {
    if (!m_tile.isValid() || !m_maker.setAttr(attr)) return false;
    m_attr = attr;
    setName(attr.name);
    m_maker.fillChannel(m_tile, {0, 0});
    return true;
}

SToneAttr CPat8Tone::attr() const {
    SToneAttr attr = m_attr;
    attr.name = name();
    return attr;
}

// The scales that keep the period within what a lattice can have.
SRange CPat8Tone::getPreviewScale() const {
    // Solves period = dpi * scale / 100 / lines for the scale: at 600 dpi and 60 lines, 3.5 gives
    // 35 and 127.5 gives 1275.
    const auto scaleFor = [this](double period) { return truncToInt(period * m_attr.lines * 100 / m_attr.dpi); };
    return {std::max(scaleFor(3.5), 1), scaleFor(127.5)};
}

uint8_t CPat8Tone::valueAt(int x, int y) const {
    const SPoint at = SPoint{x, y} - placement().offset;
    return m_maker.toneValueAt(at.x, at.y) ^ invertMask();
}

void CPat8Tone::readRow(int x, int y, std::span<uint8_t> values) const {
    const SPoint at = SPoint{x, y} - placement().offset;
    m_maker.readRow(at.x, at.y, values);
    invertBy(invertMask(), values);
}

void CPat8Tone::drawTone(TMTC& target, SRect rect, SPoint origin) const {
    // Without a maker the target is left alone rather than painted white. Clipping does not shift
    // the tone, since positions count from the target's own origin.
    if (!m_maker.hasTone() || !target.clipRect(rect)) return;
    for (int y = rect.top; y < rect.bottom(); ++y) {
        for (int x = rect.left; x < rect.right(); ++x) {
            const SPoint at = SPoint{x, y} + origin;
            target.setPixel(x, y, inkOver(target.getPixel(x, y), m_maker.toneValueAt(at.x, at.y)));
        }
    }
}

void CPat8Tone::fill(TMTC& target, SRect rect) const {
    // Blank pixels become transparent and inked ones opaque, whatever the target held: ink 128
    // gives opaque gray 127.
    repeatTile(m_tile, target, rect, [](uint32_t& pixel, uint8_t ink) { pixel = inkOver(ink ? kAlphaMask : 0, ink); });
}

} // namespace pictarelle
