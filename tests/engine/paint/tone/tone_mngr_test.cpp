/*
 * Exercises a list of tones and patterns and the working copy of its current item, which supplies
 * the values for painting. Tests that change an item's placement directly call refreshWorkCopy or
 * makeWorkCopy before they look at the result, while select, sort, rename, delete and similar
 * calls on the list bring the copy up to date themselves. The helper paintedRow compares the row
 * route with the single-pixel route on the way.
 */
#include "engine/paint/tone/tone_mngr.h"
#include "support/rasters.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::ElementsAre;

SToneAttr dots(float lines, float percent) {
    return {0, 300, lines, percent, 0, 0, true, "dots"};
}

std::vector<uint8_t> paintedRow(const CToneMngr& tones, int x, int y, size_t count, uint8_t coverage = 255) {
    std::vector<uint8_t> row(count, coverage);
    tones.applyToRow(x, y, row);
    for (size_t i = 0; i < count; ++i) EXPECT_EQ(row[i], tones.toneCoverage(x + static_cast<int>(i), y, coverage));
    return row;
}

TEST(ToneMngr, APatternRepeatsWithItsOffsetAddedAndScalesTheCoverage) {
    CToneMngr tones;
    tones.addPatternFromChannel(channelOf({{0, 100, 255}, {10, 20, 30}}));
    // With nothing selected the coverage passes through unchanged.
    EXPECT_THAT(paintedRow(tones, 0, 0, 2, 77), ElementsAre(77, 77));

    tones.select(0);
    // Column -1 wraps to the last one. In the next check row -2 wraps to row 0, and coverage 128
    // turns 100 into 100 * 128 / 255, cut to 50.
    EXPECT_THAT(paintedRow(tones, -1, 0, 5), ElementsAre(255, 0, 100, 255, 0));
    EXPECT_THAT(paintedRow(tones, 0, -2, 3, 128), ElementsAre(0, 50, 128));
    paintedRow(tones, -300, 1, 600);

    tones.getCur()->placement() = {.offset = {1, 1}, .invert = true};
    tones.refreshWorkCopy();
    // The offset is added to the position, so (0, 0) reads the tile at (1, 1), where 20 is
    // inverted to 235.
    EXPECT_THAT(paintedRow(tones, 0, 0, 3), ElementsAre(235, 225, 245));
}

TEST(ToneMngr, AToneMovesByItsOffsetAndGrowsWithItsScale) {
    CToneMngr tones;
    tones.select(tones.addTone(dots(30, 30)));
    const std::vector<uint8_t> plain = paintedRow(tones, 0, 4, 40);
    tones.getCur()->placement().offset = {3, 2};
    tones.refreshWorkCopy();
    // A tone moves along with its offset, so (3, 6) now shows what was at (0, 4). This is the
    // opposite sense to a pattern.
    EXPECT_EQ(paintedRow(tones, 3, 6, 40), plain);

    // Assigning the whole placement also drops the offset set before. Doubling the scale must
    // equal halving the lines from 30 to 15.
    tones.getCur()->placement() = {.scale = 200};
    tones.makeWorkCopy();
    const std::vector<uint8_t> doubled = paintedRow(tones, 0, 8, 40);
    tones.select(tones.addTone(dots(15, 30)));
    EXPECT_EQ(paintedRow(tones, 0, 8, 40), doubled);
}

TEST(ToneMngr, TheWorkingCopyOfAPatternStaysBetweenOneAndTenThousandPixels) {
    CToneMngr tones;
    tones.addPatternFromChannel(channelOf({{0, 0, 200, 200}, {0, 0, 200, 200}}), {.scale = 50});
    tones.select(0);
    EXPECT_TRUE(samePixels(tones.workCopy()->tile(), channelOf({{0, 200}})));

    // Zero and negative scales still have to yield a tile of one pixel.
    for (const int scale : {0, -100, kIntMin}) {
        tones.getCur()->placement().scale = scale;
        EXPECT_EQ(tones.makeWorkCopy()->tile().size(), (SSize{1, 1}));
    }
    // 6000 pixels at 200 percent would be 12000 and are held to 10000, while the height doubles to
    // 2.
    tones.select(tones.addPatternFromChannel(filledChannel({6000, 1}, 9), {.scale = 200}));
    EXPECT_EQ(tones.workCopy()->tile().size(), (SSize{10000, 2}));

    tones.select(tones.addPatternFromChannel(filledChannel({1001, 1001}, 9)));
    EXPECT_EQ(tones.getCur()->getPreviewScale(), (SRange{1, 200}));
    EXPECT_EQ(tones.addPatternFromChannel(TChannel()), -1);
}

TEST(ToneMngr, MakingOrEditingOtherTonesLeavesWhatIsPaintedAlone) {
    CToneMngr tones;
    tones.select(tones.addTone(dots(30, 30)));
    const std::vector<uint8_t> before = paintedRow(tones, 0, 4, 40);
    const int other = tones.addTone(dots(10, 90));
    const int oldId = tones.getItem(other)->id();
    EXPECT_TRUE(tones.updateTone(other, dots(20, 70)));
    // A successful update gives the tone a new id; the refused one after it leaves the attributes
    // as they were.
    EXPECT_NE(tones.getItem(other)->id(), oldId);
    EXPECT_FALSE(tones.updateTone(other, dots(2, 70)));
    EXPECT_EQ(tones.getTone(other)->attr(), dots(20, 70));
    EXPECT_EQ(tones.addTone(dots(2, 70)), -1);
    EXPECT_EQ(paintedRow(tones, 0, 4, 40), before);
}

TEST(ToneMngr, AStoredToneThatCannotBeMadeLeavesNoWorkingCopy) {
    CToneMngr tones;
    tones.select(tones.addTone(dots(30, 30)));
    // Zero lines are accepted here together with a channel, but no working copy can be made from
    // them. The copy of the earlier tone must not stay behind, and coverage then passes unchanged.
    tones.select(tones.addTone(dots(0, 30), filledChannel({4, 4}, 1)));
    EXPECT_EQ(tones.workCopy(), nullptr);
    EXPECT_EQ(tones.toneCoverage(1, 1, 99), 99);
}

TEST(ToneMngr, TheWorkingCopyFollowsEveryEditOfTheList) {
    CToneMngr tones;
    for (const char* name : {"c", "a", "b"}) tones.renameItem(tones.addDotPattern({8, 8}, 4, 1), name);
    EXPECT_EQ(tones.select(99), 2);
    EXPECT_EQ(tones.workCopy()->name(), "b");
    // The selection is a position and not an item: after sorting to a, b, c index 2 means c, and
    // after the swap it means a.
    tones.sortItems([](const CPatObj& x, const CPatObj& y) { return x.name() < y.name(); });
    EXPECT_EQ(tones.workCopy()->name(), "c");
    tones.swapItems(0, 2);
    EXPECT_EQ(tones.workCopy()->name(), "a");
    tones.renameItem(2, "z");
    EXPECT_EQ(tones.workCopy()->name(), "z");
    // Deleting the last item moves the index back to 1, which holds b. Inserting a clone in front
    // then puts c at index 1.
    tones.deleteItem(2);
    EXPECT_EQ(tones.workCopy()->name(), "b");
    tones.insertAt(0, tones.getCur()->clone());
    EXPECT_EQ(tones.workCopy()->name(), "c");
    // deleteItem returns false once nothing is left to delete, which ends the loop.
    while (tones.deleteItem(0)) {
    }
    EXPECT_EQ(tones.curIndex(), -1);
    EXPECT_EQ(tones.workCopy(), nullptr);
}

TEST(ToneMngr, TheFirstBuiltInPatternHasADotEveryEightPixels) {
    CToneMngr tones;
    tones.addDefaults();
    ASSERT_EQ(tones.count(), 2);
    const TChannel& tile = tones.getItem(0)->tile();
    ASSERT_EQ(tile.size(), (SSize{64, 64}));
    for (int y = 0; y < 64; y += 8) {
        for (int x = 0; x < 64; x += 8) {
            EXPECT_EQ(tile.getPixel(x + 5, y + 5), 255);
            EXPECT_EQ(tile.getPixel(x + 1, y + 1), 0);
        }
    }
}

TEST(Patterns, DrawInkAsBlackFromTheCornerOfTheRectangle) {
    TMTC target = filledRaster({4, 2}, 0x80123456);
    // The rectangle is larger than the raster and gets cut. The pattern starts at its corner, x =
    // 1, where ink 255 gives black, and the alpha of 0x80 stays.
    CPat8(channelOf({{255, 0}})).fill(target, {1, 1, 9, 9});
    EXPECT_TRUE(samePixels(target, rasterOf({{0x80123456, 0x80123456, 0x80123456, 0x80123456},
                                             {0x80123456, 0x80000000, 0x80FFFFFF, 0x80000000}})));

    CPat8Tone tone;
    ASSERT_TRUE(tone.setTone(dots(30, 30)));
    TMTC shifted(20, 20);
    TMTC sample(20, 20);
    // The origin (3, 1) is added to the position, so (x, 3) shows the tone at (x + 3, 4).
    tone.drawTone(shifted, shifted.getBounds(), {3, 1});
    tone.fill(sample, sample.getBounds());
    // Stops at 17 because x + 3 must stay within the 20 columns of the sample.
    for (int x = 0; x < 17; ++x) {
        EXPECT_EQ(shifted.getPixel(x, 3), makeGray(255 - tone.valueAt(x + 3, 4)));
        EXPECT_EQ(sample.getPixel(x + 3, 4) & kRgbMask, shifted.getPixel(x, 3));
    }
}

} // namespace
} // namespace pictarelle
