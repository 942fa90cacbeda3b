/*
 * Checks the dot screens that CToneMaker computes from type, resolution, line count, percentage,
 * angle and blur. Pixels are compared with recorded checksums, with the share of ink asked for and
 * with their own repetition on the lattice. A refused setAttr has to leave the previous tone
 * working, and rows read through the cache have to match single pixels.
 */
#include "engine/paint/tone/tone_maker.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pictarelle {
namespace {

SToneAttr toneAt300Dpi(uint32_t type, float lines, float percent, float angle, int blur) {
    return {type, 300, lines, percent, angle, blur, true, {}};
}

uint32_t checksum(const CToneMaker& maker) {
    uint32_t sum = 0;
    // The area includes negative coordinates, where a wrong remainder would show. The sum wraps at
    // 32 bits and depends on the order of the pixels.
    for (int y = -40; y < 40; ++y) {
        for (int x = -40; x < 40; ++x) sum = sum * 31 + maker.toneValueAt(x, y);
    }
    return sum;
}

// The lattices and checksums come from a separate single-precision program. One maker serves all cases, so what it
// keeps from tone to tone is tested too.
TEST(ToneMaker, EveryDotTypeGivesThePixelsThatRecordingsRelyOn) {
    // A cell is 300 / lines pixels wide, and the lattice spans enough cells to come near whole
    // pixels: 55 lines at 0 degrees give 5.4545 pixels, and 11 cells make the 60 of the second
    // case.
    const struct {
        uint32_t type;
        float lines, percent, angle;
        int blur, a, b;
        uint32_t checksum;
    } cases[] = {
        {0, 30, 30, 45, 0, 99, 99, 0x5E854A80},  {1, 55, 10, 0, 10, 0, 60, 0x78D11480},
        {2, 40, 50, 15, 5, 64, 239, 0xA6EE4F82}, {3, 25, 40, 30, 0, 30, 52, 0x9D9F44FD},
        {4, 20, 60, 90, 20, 15, 0, 0x13D8C900},  {5, 35, 25, 75, 3, 265, 71, 0x7358696B},
        {6, 30, 70, 0, 0, 0, 10, 0x1B819800},    {7, 18, 35, 60, 8, 433, 250, 0xE826337F},
        {8, 45, 80, 45, 10, 33, 33, 0x375E0BFE}, {9, 12, 50, 22, 40, 103, 255, 0xE0186BA0},
    };
    CToneMaker maker;
    for (const auto& c : cases) {
        SCOPED_TRACE(toneTypeName(c.type));
        // The same lattice at 5 percent and without blur comes first, so the next call must renew
        // what depends on those two alone.
        ASSERT_TRUE(maker.setAttr(toneAt300Dpi(c.type, c.lines, 5, c.angle, 0)));
        ASSERT_TRUE(maker.setAttr(toneAt300Dpi(c.type, c.lines, c.percent, c.angle, c.blur)));
        EXPECT_EQ(maker.lattice().a, c.a);
        EXPECT_EQ(maker.lattice().b, c.b);
        EXPECT_EQ(checksum(maker), c.checksum);
    }
}

TEST(ToneMaker, InksTheShareAskedForAndRepeatsOnItsLattice) {
    for (const int percent : {20, 50, 100}) {
        CToneMaker maker;
        ASSERT_TRUE(maker.setAttr(toneAt300Dpi(0, 25, static_cast<float>(percent), 30, 0)));
        const int a = maker.lattice().a;
        const int b = maker.lattice().b;
        int ink = 0;
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 120; ++x) {
                const uint8_t value = maker.toneValueAt(x, y);
                ink += value;
                ASSERT_EQ(value, maker.toneValueAt(x + a, y + b));
                // (a, b) and (b, -a) are the perpendicular sides of the square on which the tone
                // repeats.
                ASSERT_EQ(value, maker.toneValueAt(x + b, y - a));
            }
        }
        // The sum covers 14400 pixels, so dividing by 144 gives percent: 7200 full pixels make 50.
        EXPECT_NEAR(ink / 255.0 / 144, percent, 1.5);
    }
}

TEST(ToneMaker, RefusesWhatNoLatticeFitsAndKeepsItsTone) {
    CToneMaker maker;
    // 150 lines at 300 dpi would leave cells of 2 pixels. A maker without a tone gives 0.
    EXPECT_FALSE(maker.setAttr(toneAt300Dpi(0, 150, 50, 0, 0)));
    EXPECT_EQ(maker.toneValueAt(3, 4), 0);
    ASSERT_TRUE(maker.setAttr(toneAt300Dpi(0, 30, 50, 45, 0)));
    const uint32_t before = checksum(maker);

    // The first pair comes twice because a refused request must not pass as the current tone when
    // it is repeated. At the other end, 2 lines would need cells of 150 pixels.
    const std::pair<float, float> linesAndAngles[] = {{150, 0}, {150, 0},   {200, 0}, {2, 0},   {0, 0},   {-30, 0},
                                                      {NAN, 0}, {1e30F, 0}, {30, -1}, {30, 91}, {30, NAN}};
    for (const auto& [lines, angle] : linesAndAngles) {
        EXPECT_FALSE(maker.setAttr(toneAt300Dpi(1, lines, 10, angle, 0))) << lines << " lines at " << angle;
        EXPECT_EQ(checksum(maker), before);
    }
}

TEST(ToneMaker, CachedRowsFollowTheToneAndThePosition) {
    CToneMaker maker;
    std::vector<uint8_t> row(700);
    // The second percentage asks for the same rows again, so rows cached for the first one must
    // not be returned.
    for (const float percent : {30.0F, 60.0F}) {
        ASSERT_TRUE(maker.setAttr(toneAt300Dpi(0, 40, percent, 15, 10)));
        // Rows 5 and 517 compete for the same places in the cache.
        for (const int y : {5, 517, -507, 5}) {
            maker.readRow(-90, y, row);
            for (int i = 0; i < 700; ++i) ASSERT_EQ(row[i], maker.toneValueAt(i - 90, y)) << i << ", " << y;
        }
    }
}

} // namespace
} // namespace pictarelle
