/*
 * Feeds hand-built streams of older records to the two stages that handle them. TEventPacket::scan
 * walks the whole stream first and gives its counts and largest canvas, or nothing when a record
 * is unknown or of the wrong length. COlderPlayer then takes the scanned stream and is started,
 * stepped until no step is left, and finished. The scan judges the form of the records, so layers,
 * modes and sizes that are out of range get through it and are passed over in playing.
 */
#include "engine/record/older/older_player.h"
#include "support/older_files.h"
#include "support/picture_snapshot.h"
#include "support/rasters.h"
#include "support/test_picture.h"

namespace pictarelle {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

TEST(OlderStreamCheck, CountsRecordsAndFindsTheLargestCanvas) {
    const SOlderStreamInfo bare = TEventPacket::scan(COlderStream(5, 6).ended()).value().info();
    EXPECT_EQ(bare.recordCount, 2);
    EXPECT_EQ(bare.eventCount, 2);

    COlderStream stream(5, 6);
    stream.add(515).words({40, 2}).add(514).words({3, 30}).append(0).add(273, 0).add(518);
    stream.pen(0, 0, 0, 0, 0).words({1, 1, 1024, 1, 2, 2, 1024});
    const SOlderStreamInfo info = TEventPacket::scan(stream.ended()).value().info();
    // Each side is the largest on its own: 40 comes from code 515 and 30 from code 514, though no
    // canvas was 40 x 30. The 7 records include the new canvas and the end; 273, 518 and the
    // stroke are no events, which leaves 4.
    EXPECT_EQ(info.largestCanvas, (SSize{40, 30}));
    EXPECT_EQ(info.recordCount, 7);
    EXPECT_EQ(info.eventCount, 4);
}

// Each record once, between a new canvas and the end. A byte less, or one more, puts the end code out of step.
TEST(OlderStreamCheck, TakesEachRecordWithExactlyItsOwnBytes) {
    struct SCase {
        std::vector<int> codes;
        // The bytes after the code, without the items. Code 304 has a layer, three bytes of colour
        // and a count of two bytes, so 6; two corners of 4 bytes each bring it to 14.
        int fixedBytes;
        int countAt = -1; // where a record with items keeps their count, which is 2 here
        int itemBytes = 0;
        bool isEvent = true;
    };
    const SCase cases[] = {
        {{0, 1, 2, 3, 4}, 25, 23, 6, false},
        {{256, 257, 259, 261}, 1},
        {{258, 516, 517, 528, 529, 530, 531}, 0},
        {{260}, 2},
        {{272, 288, 289, 290, 291, 292}, 1},
        {{273, 277, 519}, 1, -1, 0, false},
        {{274, 275, 276}, 2, -1, 0, false},
        {{518}, 0, -1, 0, false},
        {{293}, 4},
        {{294}, 5},
        {{295}, 9},
        {{296}, 12},
        {{297}, 3, 1, 4},
        {{304}, 6, 4, 4},
        {{305}, 27},
        {{512, 515, 520}, 4},
        {{513}, 3},
        {{514}, 5},
    };
    const auto stream = [](int code, const SCase& with, int extraBytes) {
        COlderStream built(5, 6);
        built.add(code);
        const int bytes = with.fixedBytes + 2 * with.itemBytes + extraBytes;
        for (int index = 0; index < bytes; ++index) built.append(index == with.countAt ? 2 : 0);
        return built.ended();
    };
    for (const SCase& each : cases)
        for (const int code : each.codes) {
            const std::optional<TEventPacket> whole = TEventPacket::scan(stream(code, each, 0));
            ASSERT_TRUE(whole) << code;
            EXPECT_EQ(whole->info().recordCount, 3) << code;
            EXPECT_EQ(whole->info().eventCount, each.isEvent ? 3 : 2) << code;
            // A record without bytes of its own has none to leave out, and the shortened stream
            // would be the whole one again.
            if (each.fixedBytes > 0) {
                EXPECT_FALSE(TEventPacket::scan(stream(code, each, -1))) << code;
            }
            EXPECT_FALSE(TEventPacket::scan(stream(code, each, 1))) << code;
        }
    for (const int unknown : {5, 255, 262, 271, 278, 287, 298, 303, 306, 511, 521, 527, 532, 0xFFFE})
        EXPECT_FALSE(TEventPacket::scan(COlderStream(5, 6).add(unknown).ended())) << unknown;
}

TEST(OlderStreamCheck, RefusesWhatIsCutUnknownOrWithoutACanvas) {
    Bytes resampleFirst = COlderStream(5, 6).ended();
    // A new canvas is code 512, stored low byte first as 0 and 2. With a 3 in front it becomes
    // 515, which resamples a canvas that does not exist yet.
    resampleFirst[0] = 3;
    for (const Bytes& stream : {Bytes{}, Bytes{0xFF, 0xFF}, resampleFirst, COlderStream(5, 6).unended(),
                                COlderStream(5, 6).add(278, 0).ended(),
                                COlderStream(5, 6).pen(0, 0, 0, 0, 0).words({1, 1, 1024, 2, 2, 2, 1024}).ended()})
        EXPECT_FALSE(TEventPacket::scan(stream)) << testing::PrintToString(stream);
}

// Scans and plays a stream to its end while it is constructed, counting the steps. value() throws
// for a stream that the scan refuses, so this is for whole streams only.
struct SPlayed : CTestPicture {
    explicit SPlayed(const COlderStream& stream) : CTestPicture(SSize{}) {
        COlderPlayer player(paper, TEventPacket::scan(stream.ended()).value());
        EXPECT_TRUE(player.start("older"));
        while (player.playEventPacket()) ++steps;
        EXPECT_FLOAT_EQ(player.stream().progress(), 100);
        player.finish(eEngineLevel::DabStepper);
        EXPECT_TRUE(isInStep(paper));
    }

    uint32_t pixel(int x, int y, int layer = 0) const { return paper.getLayer(layer)->image.pixelAt(x, y); }

    int steps = 0;
};

TEST(OlderStream, DrawsAPointAtEachStepAndLeavesAPictureToPaintOn) {
    COlderStream stream(40, 30);
    stream.pen(0, 0, 0xFF, 0, 0).words({2, 10, 1024, 3, 15, 10, 1024, 30, 10, 1024, 38, 10, 1024});
    stream.pen(305, 0, 0, 0, 0xFF).words({0, 5, 22, 35, 22});
    stream.pen(0, 0, 0, 0, 0).words({20, 2, 1024, 0});
    SPlayed played(stream);
    // The first stroke has one point and 3 more, which makes 4 steps; the line is one step, and so
    // is the stroke of a single point. The canvas and the end add none.
    EXPECT_EQ(played.steps, 4 + 1 + 1);
    EXPECT_EQ(played.pixel(18, 10), kRed);
    EXPECT_EQ(played.pixel(18, 22), kBlue);
    EXPECT_EQ(played.pixel(18, 16), kWhite);

    EXPECT_EQ(played.kit.stroke.color(), 0U);
    played.drawStroke({{2, 16}, {18, 16}, {38, 16}});
    EXPECT_EQ(played.pixel(18, 16), 0xFF000000);
    EXPECT_TRUE(played.paper.undo());
    EXPECT_EQ(played.pixel(18, 16), kWhite);
}

// On a canvas of 3 x 2 whose top left pixel is red.
TEST(OlderStream, EachRecordChangesThePixelsAsItShould) {
    // The fill is a step of the history too: an undo right after it leaves all white, while an
    // undo after 518 or 519 finds nothing to take back and the red stays.
    const auto start = [] { return COlderStream(3, 2).add(296, 0).words({0, 0, 1, 1}).color(0xFF, 0, 0); };
    const uint32_t R = kRed, W = kWhite, B = kBlue, K = 0xFF000000, C = 0xFF00FFFF;
    // Rectangles are a position and a size, and may reach over the edge: 1, -1, 9, 2 covers rows
    // -1 and 0, so only the two right pixels of the upper row are cleared.
    const std::pair<COlderStream, TMTC> cases[] = {
        {start().add(288, 0), rasterOf({{W, W, W}, {R, W, W}})},
        {start().add(289, 0), rasterOf({{W, W, R}, {W, W, W}})},
        {start().add(290, 0), rasterOf({{W, W, W}, {W, W, R}})},
        {start().add(291, 0), rasterOf({{C, K, K}, {K, K, K}})},
        {start().add(528), rasterOf({{W, W, W}, {R, W, W}})},
        {start().add(529), rasterOf({{W, W, R}, {W, W, W}})},
        {start().add(292, 0), rasterOf({{W, W, W}, {W, W, W}})},
        {start().add(293, 0).color(0, 0, 0xFF), rasterOf({{B, B, B}, {B, B, B}})},
        {start().add(294, 0).words({1, 1}), rasterOf({{W, W, W}, {W, R, W}})},
        {start().add(293, 0).color(0, 0, 0xFF).add(295, 0).words({1, -1, 9, 2}), rasterOf({{B, W, W}, {B, B, B}})},
        {start().add(516), rasterOf({{W, R}, {W, W}, {W, W}})},
        {start().add(517), rasterOf({{W, W}, {W, W}, {R, W}})},
        // Anchor 2 is the top right.
        {start().add(514).words({4, 3}).append(2), rasterOf({{W, R, W, W}, {W, W, W, W}, {W, W, W, W}})},
        {start().add(293, 0).color(0, 0, 0xFF).add(515).words({2, 1}), rasterOf({{B, B}})},
        // Undo, also of nothing once the history has been cleared.
        {start().add(293, 0).color(0, 0, 0xFF).add(272, 0), rasterOf({{R, W, W}, {W, W, W}})},
        {start().add(272, 0), rasterOf({{W, W, W}, {W, W, W}})},
        {start().add(528).add(272, 0), rasterOf({{R, W, W}, {W, W, W}})},
        {start().add(518).add(272, 0), rasterOf({{R, W, W}, {W, W, W}})},
        {start().add(519, 0).add(272, 0), rasterOf({{R, W, W}, {W, W, W}})},
        // Yellow multiplied with the lower layer.
        {start().add(256, 0).add(293, 1).color(0xFF, 0xFF, 0).add(258),
         rasterOf({{R, 0xFFFFFF00, 0xFFFFFF00}, {0xFFFFFF00, 0xFFFFFF00, 0xFFFFFF00}})},
    };
    for (const auto& [stream, expected] : cases) {
        const SPlayed played(stream);
        EXPECT_EQ(played.paper.getLayerCount(), 1);
        EXPECT_TRUE(samePixels(played.layerPixels(0), expected)) << testing::PrintToString(stream.ended());
    }
}

TEST(OlderStream, FillsPolygons) {
    COlderStream stream(40, 30);
    stream.add(304, 0).color(0, 0, 0xFF).words({4, 2, 2, 30, 2, 30, 25, 2, 25});
    stream.add(297, 0).words({3, 0, 0, 20, 0, 0, 20});
    const SPlayed played(stream);
    // Blue fills x 2 to 30 and y 2 to 25, then the triangle below x + y = 20 is cleared. 20, 20
    // lies beyond that triangle, 5, 5 within it, and 35, 20 was never filled.
    EXPECT_EQ(played.pixel(20, 20), kBlue);
    EXPECT_EQ(played.pixel(5, 5), kWhite);
    EXPECT_EQ(played.pixel(35, 20), kWhite);
}

TEST(OlderStream, ArrangesLayers) {
    COlderStream stream(3, 2);
    stream.add(256, 1).add(256, 200).add(273, 1).add(259, 0); // Modes 0, 1, 0 and a copy of the second.
    // The copy is of the layer that 273 selected and goes on top, giving modes 0, 1, 0, 1. The top
    // one gets opacity 90 and the third mode 2. Moving the top one to the bottom gives 1, 0, 1, 2;
    // deleting index 1 leaves 1, 1, 2, and 277 hides the middle one.
    stream.add(275, 3, 90).add(276, 2, 2).add(260, 3, 0).add(257, 1).add(277, 1).add(513, 1, 2, 3);
    stream.add(258); // Refused: the visible layers differ in mode.
    const SPlayed played(stream);
    std::string layers;
    for (const auto& layer : played.paper.layers())
        layers += std::to_string(static_cast<int>(layer->blend.mode)) + '/' + std::to_string(layer->blend.opacity) +
                  (layer->visible ? " " : "/hidden ");
    EXPECT_EQ(layers, "1/90 1/255/hidden 2/255 ");
    EXPECT_EQ(played.paper.state().paperColor, 0x030201U) << "the colour value 0x010203 has red in its low byte";
}

TEST(OlderStream, PassesOverWhatIsOutOfRange) {
    COlderStream stream(3, 2);
    for (const int code : {257, 261, 272, 273, 277, 288, 292, 519}) stream.add(code, 9);
    stream.add(276, 0, 22).add(514).words({5, 5}).append(9).add(514).words({0, 5}).append(0);
    stream.add(515).words({65535, 5}).add(512).words({0, 0}).add(304, 0, 0, 0, 0).words({0});
    stream.pen(0, 9, 0, 0, 0).words({1, 1, 1024, 1, 2, 2, 1024}).pen(305, 9, 0, 0, 0).words({0, 0, 0, 2, 1});
    // As an unsigned count of 16 bits, -32768 is 32768. All of those corners follow, so that the
    // scan accepts the record and it is the player that passes over it.
    stream.add(304, 0, 0, 0, 0).words({-32768});
    for (int point = 0; point < 32768; ++point) stream.words({point % 2 * 9, point / 2 % 2 * 9});
    EXPECT_TRUE(samePicture(SPlayed(stream).paper, snapshotOf(SPlayed(COlderStream(3, 2)).paper)));

    // A canvas without width has the right form for the scan; only the start refuses it.
    CTestPicture picture(SSize{});
    COlderPlayer player(picture.paper, TEventPacket::scan(COlderStream(0, 5).ended()).value());
    EXPECT_FALSE(player.start("older"));
}

} // namespace
} // namespace pictarelle
