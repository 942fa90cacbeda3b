/*
 * Checks how a gradation turns a pixel into a colour, and how the list of gradations protects its
 * first entry and its working copy. The fixture's ramp makes the low byte of a colour tell the
 * position along it, so shape, repeat and round trip can be read off as one number. Some tests
 * depend on the order of setMode and setPoints, since setting the points uses the mode and radii
 * already in place.
 */
#include "engine/paint/gradation/grad_mngr.h"
#include "engine/paint/gradation/gradation.h"
#include "support/rasters.h"

namespace pictarelle {
namespace {

using enum eGradShape;

// The gradation's end points are in fixed point, while valueAt and the tables use whole pixels.
SPoint at(int x, int y) {
    return {intToFix(x), intToFix(y)};
}

// From black to red, so that the low byte of a value is its position.
class GradationTest : public testing::Test {
protected:
    int levelAt(int x, int y) const { return static_cast<int>(m_gradation.valueAt(x, y) & 0xFF); }

    // The ramp has to be declared first: members are built in order, and the gradation is
    // constructed from the ramp's stops.
    CGradObj m_ramp{0x000000, 0x0000FF, "ramp"};
    CGradation m_gradation{m_ramp.stops(), at(10, 10), at(18, 10)};
};

TEST_F(GradationTest, SpreadsTheStopsByShapeMapAndRepeat) {
    constexpr SGradRepeat kRoundTrip{.map = eGradMap::RoundTrip};
    constexpr SGradRepeat kEndless{.repeatType = eGradRepeatType::BothWays};
    // The run is 8 pixels long, from x = 10 to 18. Pixel 12 is 2/8 along, so 255 / 4 gives 63, and
    // its y plays no part. With two repeats, 22 is 1.5 runs along and gives 127, while 28 is past
    // both and stays at 255; without an end it is 2.25 runs along and gives 63. For the radial
    // case, (3, -4) is 5 pixels away, and 5/8 of 255 is 159. Angles run from the right by way of
    // down, left and up.
    const struct {
        SGradRepeat mode;
        SPoint point;
        int level;
    } cases[] = {
        {{}, {10, 10}, 0},
        {{}, {12, 99}, 63},
        {{}, {18, 10}, 255},
        {{}, {22, 10}, 255},
        {{}, {8, 10}, 0},
        {{.count = 2}, {22, 10}, 127},
        {{.count = 2}, {28, 10}, 255},
        {kEndless, {28, 10}, 63},
        {kEndless, {8, 10}, 191},
        {kRoundTrip, {14, 10}, 255},
        {kRoundTrip, {16, 10}, 127},
        {kRoundTrip, {18, 10}, 0},
        {{.shape = Radial}, {13, 6}, 159},
        {{.shape = Angular}, {10, 15}, 63},
        {{.shape = Angular}, {5, 10}, 127},
        {{.shape = Angular}, {10, 5}, 191},
        {{.shape = Angular, .count = 4}, {5, 15}, 127},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(m_gradation.setMode(c.mode));
        EXPECT_EQ(levelAt(c.point.x, c.point.y), c.level) << "case " << &c - cases;
    }
}

// The points span 8 by 4. Set in the linear mode, they give a circle of radius 8, and (0, 2) is
// 2/8 along, or 63. Setting the same points again in the radial mode makes 4 the vertical radius,
// so the pixel is 2/4 along, or 127.
TEST_F(GradationTest, IsAnEllipseOnlyIfItWasRadialWhenThePointsWereSet) {
    m_gradation.setPoints(at(0, 0), at(8, 4));
    m_gradation.setMode({.shape = Radial});
    EXPECT_EQ(levelAt(0, 2), 63);
    m_gradation.setPoints(at(0, 0), at(8, 4));
    EXPECT_EQ(levelAt(0, 2), 127);
}

// Straight down is a quarter turn, but a half turn from the start after an upward radial gradation: its radii, negative
// downwards, swap straight down and up for the direction of the new points, and are then set again.
TEST_F(GradationTest, AnAngularStartDependsOnTheRadiiSetBefore) {
    const struct {
        SPoint earlierEnd;
        SPoint point;
        int level;
    } cases[] = {
        {{0, 8}, {-5, 0}, 63}, {{0, -8}, {-5, 0}, 191}, {{0, -8}, {0, 5}, 127},
        {{0, -8}, {0, -5}, 0}, {{8, 0}, {0, 5}, 0},
    };
    // The order of the four calls is what counts: the radial points leave the radii behind that
    // the angular setPoints then reads. Setting the radial points anew also keeps one case from
    // affecting the next.
    for (const auto& c : cases) {
        m_gradation.setMode({.shape = Radial});
        m_gradation.setPoints(at(0, 0), at(c.earlierEnd.x, c.earlierEnd.y));
        m_gradation.setMode({.shape = Angular});
        m_gradation.setPoints(at(0, 0), at(0, 8));
        EXPECT_EQ(levelAt(c.point.x, c.point.y), c.level) << "case " << &c - cases;
    }
}

TEST_F(GradationTest, EqualPointsGiveTheFirstStopAndBadModesAreRefused) {
    for (const eGradShape shape : {Linear, Radial}) {
        m_gradation.setMode({.shape = shape});
        // Equal points leave no length to divide by, so the first stop answers for the whole
        // plane.
        m_gradation.setPoints(at(3, 3), at(3, 3));
        EXPECT_EQ(m_gradation.valueAt(9, 9), 0xFF000000);
    }
    for (const SGradRepeat bad : {SGradRepeat{.shape = eGradShape{3}}, SGradRepeat{.map = eGradMap{2}},
                                  SGradRepeat{.repeatType = eGradRepeatType{2}}, SGradRepeat{.count = 0}})
        EXPECT_FALSE(m_gradation.setMode(bad));
    // A refused mode leaves the former one in place, here the last shape of the loop above.
    EXPECT_EQ(m_gradation.mode(), (SGradRepeat{.shape = Radial}));
}

TEST_F(GradationTest, FillsWithTheSameValuesInPixelOrderAndSeesEditedStops) {
    m_gradation.setMode({.shape = Radial, .count = 2});
    TMTC image(30, 20);
    // Only the ramp is edited between the passes, so the second one shows that the gradation reads
    // its stops afresh. The bytes of 0x20804010 all differ, which would reveal any mix-up of
    // channels or alpha.
    for (const uint32_t color : {0xFF0000FFU, 0x20804010U}) {
        m_ramp.stops().setSlotColor(1, color, true);
        // The rectangle reaches beyond every edge and is clipped to the whole image. The one that
        // starts at x = 30, just past the last column, has nothing to fill and gives false.
        ASSERT_TRUE(m_gradation.fillRect(image, {-5, -5, 99, 99}));
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 30; ++x) ASSERT_EQ(image.getPixel(x, y), swapRedBlue(m_gradation.valueAt(x, y)));
        }
    }
    EXPECT_FALSE(m_gradation.fillRect(image, {30, 0, 5, 5}));
}

TEST(GradMngr, TheFixedEntryStaysFirstWhateverIsDoneToTheList) {
    CGradMngr list({.shape = Radial, .count = 3});
    list.addDefaults();
    ASSERT_EQ(list.count(), 5);
    EXPECT_FALSE(list.deleteItem(0));
    EXPECT_FALSE(list.swapItems(0, 1));
    EXPECT_EQ(list.insertAt(0, list.getItem(1)->clone()), -1);
    // In this falling order a name that starts with "*" would go behind "untitled", so the fixed
    // entry can stay first only by being left out of the sort.
    list.sortItems([](const CGradObj& a, const CGradObj& b) { return a.name() > b.name(); });
    EXPECT_EQ(list.getItem(0)->name(), "** 2色固定 **");
    EXPECT_EQ(list.getFixed()->repeat(), (SGradRepeat{.shape = Radial, .count = 3}));

    // The fourth built-in gradation is three solid bands.
    EXPECT_EQ(list.getItem(1)->name(), "untitled4");
    // A third of 0x10000, rounded down, is 21845, and that position still belongs to the first
    // band. The second ends at 43690 in the same way.
    const CColorSlotGroup& bands = list.getItem(1)->stops();
    EXPECT_EQ(bands.colorAt(21845), 0xFFFF0000);
    EXPECT_EQ(bands.colorAt(21846), 0xFF00FF00);
    EXPECT_EQ(bands.colorAt(43691), 0xFF0000FF);
}

TEST(GradMngr, SettingsGoIntoTheWorkingCopyUntilTheNextSelection) {
    CGradMngr list;
    list.addDefaults();
    // Nothing has been selected yet, so there is no working copy to take the settings.
    EXPECT_FALSE(list.setCurRepeat({}));
    list.select(1);
    // A count below 1 is raised to 1 here rather than refused. The list's own entry keeps its
    // settings.
    ASSERT_TRUE(list.setCurRepeat({.shape = Angular, .count = -4}));
    EXPECT_EQ(list.workCopy()->repeat(), (SGradRepeat{.shape = Angular, .count = 1}));
    EXPECT_EQ(list.getCur()->repeat(), SGradRepeat{});

    ASSERT_TRUE(list.setItemStops(1, list.getItem(2)->stops()));
    // Selecting the same entry again makes a new working copy, which drops the settings above and
    // picks up the entry's new stops.
    list.select(1);
    EXPECT_EQ(list.workCopy()->repeat(), SGradRepeat{});
    EXPECT_TRUE(list.workStops().equals(list.getItem(2)->stops()));
}

} // namespace
} // namespace pictarelle
