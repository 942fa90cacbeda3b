#include "engine/paint/tone/tone_maker.h"

#include "engine/core/channel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

// All arithmetic here is in single precision: which pixels a tone inks is part of every recording that uses it.

namespace pictarelle {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kMinPeriod = 3;
constexpr float kMaxPeriod = 128;
// In pixels: how far a repeat may reach, how near to a whole pixel it need come, and what it may lack of one that it
// still counts.
constexpr float kLongestRepeat = 512;
constexpr float kNearEnough = 0.05F;
constexpr float kSnapSlack = 0.15F;

// The spot functions, over a cell from -1 to 1 both ways. Ink begins where they are highest.
float spotRound(float x, float y) {
    return 1 - x * x - y * y;
}

float spotCorner(float x, float y) {
    return (std::abs(x) - 1) * (std::abs(x) - 1) + (std::abs(y) - 1) * (std::abs(y) - 1) - 1;
}

float spotDiamond(float x, float y) {
    const float distance = std::abs(x) + std::abs(y);
    if (distance <= 0.75F) return spotRound(x, y);
    return distance <= 1.23F ? 1 - (0.85F * std::abs(x) + std::abs(y)) : spotCorner(x, y);
}

// Through double precision, so that the result does not depend on the maths library's last bit.
float sine(float radians) {
    return static_cast<float>(std::sin(double{radians}));
}

float cosine(float radians) {
    return static_cast<float>(std::cos(double{radians}));
}

constexpr std::array<float (*)(float, float), kToneTypeCount> kSpotFunctions{
    [](float x, float y) { return std::abs(x) + std::abs(y) > 1 ? spotCorner(x, y) : spotRound(x, y); },
    spotRound,
    [](float x, float y) { return (cosine(kPi * x) + cosine(kPi * y)) / 2; },
    [](float, float y) { return -std::abs(y); },
    [](float x, float) { return x; },
    [](float, float y) { return y; },
    [](float x, float y) { return -std::max(std::abs(x), std::abs(y)); },
    [](float x, float y) { return -std::min(std::abs(x), std::abs(y)); },
    spotDiamond,
    [](float x, float y) { return (0.9F * std::abs(x) + std::abs(y)) / 2; },
};

// Unlike floor, this takes a negative whole number one lower still.
int64_t cellOf(float value) {
    return int64_t{truncToInt(value)} - (value < 0 ? 1 : 0);
}

float cellCoordinate(float value) {
    return 2 * (value - static_cast<float>(cellOf(value))) - 1;
}

float fracDistance(float value) {
    const float fraction = std::abs(value) - std::trunc(std::abs(value));
    return fraction > 0.5F ? 1 - fraction : fraction;
}

// After how many steps from dot to dot the position comes closest to a whole pixel.
int latticeFit(float stepX, float stepY) {
    const int limit = truncToInt(kLongestRepeat / std::max(stepX, stepY)) - 1;
    int best = 1;
    float bestError = 10;
    for (int i = 1; i <= limit; ++i) {
        const auto steps = static_cast<float>(i);
        const float error = fracDistance(steps * stepX) + fracDistance(steps * stepY);
        if (error < kNearEnough) return i;
        if (error < bestError) {
            bestError = error;
            best = i;
        }
    }
    return best;
}

uint8_t thresholdValue(float spot, float low, float high) {
    if (spot <= low) return 0;
    if (spot >= high) return 255;
    return clampByte(truncToInt((spot - low) * 255 / (high - low)));
}

// None unless the angle is 0 to 90 degrees and the period, once snapped, is 3 to 128 pixels.
std::optional<SToneLattice> snapLattice(float angle, float period) {
    // Snapping moves a period by far less than this margin. The test is written so that NaN fails it.
    if (!(angle >= 0 && angle <= 90 && period >= kMinPeriod / 2 && period <= kMaxPeriod * 2)) return std::nullopt;

    const float radians = angle * kPi / 180;
    const float stepX = period * cosine(radians);
    const float stepY = period * sine(radians);
    const auto dots = static_cast<float>(latticeFit(stepX, stepY));

    SToneLattice lattice;
    lattice.a = truncToInt(dots * stepY + kSnapSlack);
    lattice.b = truncToInt(dots * stepX + kSnapSlack);
    lattice.length = std::sqrt(static_cast<float>(lattice.a * lattice.a + lattice.b * lattice.b));
    lattice.period = lattice.length / dots;
    if (lattice.period < kMinPeriod || lattice.period > kMaxPeriod) return std::nullopt;
    lattice.sine = static_cast<float>(lattice.a) / lattice.length;
    lattice.cosine = static_cast<float>(lattice.b) / lattice.length;
    return lattice;
}

} // namespace

bool CToneMaker::setAttr(const SToneAttr& attr) {
    if (!(attr.lines > 0)) return false;
    const float period = attr.dpi / attr.lines;
    const auto dotType = static_cast<uint8_t>(std::min<uint32_t>(attr.type & 0xFF, kToneTypeCount - 1));

    if (!hasTone() || period != m_askedPeriod || attr.angle != m_askedAngle || dotType != m_dotType) {
        const std::optional<SToneLattice> lattice = snapLattice(attr.angle, period);
        if (!lattice) return false;
        m_lattice = *lattice;
        m_askedPeriod = period;
        m_askedAngle = attr.angle;
        m_dotType = dotType;
        computeSpots();
        normalizeSpots();
        buildPercentTable();
    }
    render(clampInt(truncToInt(attr.percent), 0, 100), attr.blur);
    return true;
}

void CToneMaker::computeSpots() {
    const auto spotFunction = kSpotFunctions[m_dotType];
    const float s = m_lattice.sine;
    const float c = m_lattice.cosine;
    m_spots.clear();
    for (int row = 0; row < m_lattice.tileHeight(); ++row) {
        const float y = static_cast<float>(row + m_lattice.shift()) + 0.5F;
        for (int column = 0; column < m_lattice.tileWidth(); ++column) {
            const float x = static_cast<float>(column) + 0.5F;
            m_spots.push_back(-spotFunction(cellCoordinate((c * x - s * y) / m_lattice.period),
                                            cellCoordinate((s * x + c * y) / m_lattice.period)));
        }
    }
}

// A spot that raises the maximum is not tried as the minimum, so the result may reach a little below 0.
void CToneMaker::normalizeSpots() {
    float highest = 0;
    float lowest = 10000;
    for (const float spot : m_spots) {
        if (spot > highest)
            highest = spot;
        else
            lowest = std::min(lowest, spot);
    }
    const float range = highest - lowest;
    for (float& spot : m_spots) spot = range != 0 ? (spot - lowest) / range : 0;
}

void CToneMaker::buildPercentTable() {
    std::vector<float> sorted = m_spots;
    std::ranges::sort(sorted);
    for (size_t percent = 0; percent < m_percentTable.size(); ++percent)
        m_percentTable[percent] = sorted[std::min(percent * sorted.size() / 100, sorted.size() - 1)];
}

// The soft edge reaches `blur` percent steps each way, and at least over the steps that share this one's value.
void CToneMaker::render(int percent, int blur) {
    const auto step = m_percentTable.begin() + percent;
    const auto [equalBegin, equalEnd] = std::equal_range(m_percentTable.begin(), m_percentTable.end(), *step);
    const int below = std::min(std::max(static_cast<int>(step - equalBegin), blur), percent);
    const int above = std::min(std::max(static_cast<int>(equalEnd - step) - 1, blur), 100 - percent);
    const float low = step[-below];
    const float high = step[above];

    m_tile.resize(m_spots.size());
    std::ranges::transform(m_spots, m_tile.begin(), [=](float spot) { return thresholdValue(spot, low, high); });
    m_cache.clear();
}

uint8_t CToneMaker::toneValueAt(int x, int y) const {
    if (!hasTone()) return 0;
    const float centreX = static_cast<float>(x) + 0.5F;
    const float centreY = static_cast<float>(y) + 0.5F;
    const int64_t i = cellOf((centreX * m_lattice.cosine - centreY * m_lattice.sine) / m_lattice.length);
    const int64_t j = cellOf((centreX * m_lattice.sine + centreY * m_lattice.cosine) / m_lattice.length);
    const int64_t originX = i * m_lattice.b + j * m_lattice.a;
    const int64_t originY = j * m_lattice.b - i * m_lattice.a;
    return 255 - tileValueAt(x - originX, y - originY);
}

// One repeat is a tilted square. Those of its corners that stick out of the tile are found elsewhere in it.
uint8_t CToneMaker::tileValueAt(int64_t x, int64_t y) const {
    const int a = m_lattice.a;
    const int b = m_lattice.b;
    const auto move = [&](int dx, int dy) {
        x += dx;
        y += dy;
    };
    y -= m_lattice.shift();
    if (y >= 0) {
        if (x < a && y >= a)
            move(b, -a);
        else if (x >= a && y >= b)
            move(-a, -b);
    } else if (-y > (x < b ? b : a)) {
        move(a - b, a + b);
    } else if (x < b) {
        move(a, b);
    } else {
        move(-b, a);
    }
    const int width = m_lattice.tileWidth();
    return m_tile[std::clamp<int64_t>(y, 0, m_lattice.tileHeight() - 1) * width + std::clamp<int64_t>(x, 0, width - 1)];
}

void CToneMaker::readRow(int x, int y, std::span<uint8_t> values) const {
    // Unsigned, because a stored offset can put the row anywhere.
    auto column = static_cast<uint32_t>(x);
    while (!values.empty()) {
        const uint32_t skipped = column % kRunLength;
        const size_t count = std::min<size_t>(kRunLength - skipped, values.size());
        std::copy_n(cachedRun(static_cast<int>(column - skipped), y).values.begin() + skipped, count, values.begin());
        values = values.subspan(count);
        column += static_cast<uint32_t>(count);
    }
}

void CToneMaker::fillChannel(TChannel& channel, SPoint origin) const {
    for (int y = 0; y < channel.height(); ++y) {
        for (int x = 0; x < channel.width(); ++x) channel.setPixel(x, y, toneValueAt(origin.x + x, origin.y + y));
    }
}

// The cache holds any area of 512 x 512 pixels whole.
const CToneMaker::SCachedRun& CToneMaker::cachedRun(int x, int y) const {
    constexpr uint32_t kRows = 512;
    constexpr uint32_t kRunsPerRow = 512 / kRunLength;
    m_cache.resize(kRows * kRunsPerRow);
    const uint32_t row = static_cast<uint32_t>(y) % kRows;
    SCachedRun& run = m_cache[row * kRunsPerRow + static_cast<uint32_t>(x) / kRunLength % kRunsPerRow];
    if (!run.filled || run.x != x || run.y != y) {
        run = {.filled = true, .x = x, .y = y};
        for (int i = 0; i < kRunLength; ++i) run.values[i] = toneValueAt(x + i, y);
    }
    return run;
}

} // namespace pictarelle
