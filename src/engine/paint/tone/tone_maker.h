// Generates a screentone. The period and angle asked for are snapped to a lattice that repeats on whole pixels, and
// one repeat of it is kept as a tile.
#pragma once

#include "engine/core/geometry.h"
#include "engine/paint/tone/tone_attr.h"

#include <array>
#include <span>
#include <vector>

namespace pictarelle {

class TChannel;

// The pattern repeats by (b, -a) and by (a, b) pixels.
struct SToneLattice {
    int a = 0;
    int b = 0;
    // The length of either repeat, and the distance between the dots along it.
    float length = 0;
    float period = 0;
    float sine = 0;
    float cosine = 0;

    int tileWidth() const { return a + b; }
    int tileHeight() const { return a > b ? a : b; }
    int shift() const { return (b - a) / 2; }
};

class CToneMaker {
public:
    // The period is dpi / lines. A tone that no lattice fits is refused, and the maker keeps the one it had.
    bool setAttr(const SToneAttr& attr);
    bool hasTone() const { return !m_tile.empty(); }
    const SToneLattice& lattice() const { return m_lattice; }

    // The coverage, 255 being full ink; 0 without a tone.
    uint8_t toneValueAt(int x, int y) const;
    // The same from (x, y) rightwards, through a cache: overlapping dabs ask for the same rows again and again.
    void readRow(int x, int y, std::span<uint8_t> values) const;
    // The channel's top left pixel shows the tone at `origin`.
    void fillChannel(TChannel& channel, SPoint origin) const;

private:
    static constexpr int kPercentSteps = 101;
    static constexpr int kRunLength = 64;

    struct SCachedRun {
        bool filled = false;
        int x = 0;
        int y = 0;
        std::array<uint8_t, kRunLength> values{};
    };

    void computeSpots();
    void normalizeSpots();
    void buildPercentTable();
    void render(int percent, int blur);
    uint8_t tileValueAt(int64_t x, int64_t y) const;
    const SCachedRun& cachedRun(int x, int y) const;

    float m_askedAngle = 0;
    float m_askedPeriod = 0;
    uint8_t m_dotType = 0;
    SToneLattice m_lattice;
    // Low where the ink begins: at the centres of the dots.
    std::vector<float> m_spots;
    // The spot value below which each percentage of the tile lies.
    std::array<float, kPercentSteps> m_percentTable{};
    // 0 is full ink.
    std::vector<uint8_t> m_tile;
    mutable std::vector<SCachedRun> m_cache;
};

} // namespace pictarelle
