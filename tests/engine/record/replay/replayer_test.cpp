/*
 * Feeds event logs to the replayer and checks the result of its ticks, the pixels it paints and
 * the state it leaves behind. A log is either saved from a test picture or put together from
 * packets by stored(), and openForReplay has to accept it before ticks can play it. Tests on the
 * fixture share one rig with its paper, pen and replayer, while the failure and version tests
 * build a new rig for each log so that nothing carries over. The version tests put a version
 * record in front of the start packet and compare what the same packets paint under different
 * numbers.
 */
#include "engine/events/event_mngr.h"
#include "engine/events/packet_catalogue.h"
#include "engine/paint/fill/ellipse_filler.h"
#include "engine/record/files/event_file.h"
#include "support/event_logs.h"
#include "support/rasters.h"
#include "support/replays.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using enum eReplayTick;
using testing::ElementsAre;

constexpr SSize kCanvas{40, 30};
// Hand-made logs need a start packet before their first drawing event; one that begins with
// SClearLayerPacket is refused even though this packet follows.
constexpr SInitPaperPacket kInit{kCanvas, kCanvas, 72, false, true};
constexpr SPenWidthPacket kWidePen{4, 100};

// Lays packets end to end, each as header, body and bulk. The fold over the comma runs from left
// to right, so the bytes keep the order of the arguments.
template <class... Packets> Bytes stored(const Packets&... packets) {
    CByteWriter out;
    const auto append = [&out](const SEncodedPacket& packet) {
        out.write(packet.header);
        out.bytes(packet.body);
        out.bytes(packet.bulk);
    };
    (append(encodePacket(packets).value()), ...);
    return out.take();
}

// The list has to fit into the packet's buffer and its length into a uint8_t; neither is checked
// here.
SStrokePointsPacket points(eEventGroup group, std::initializer_list<SStrokePoint> list) {
    SStrokePointsPacket packet{group, static_cast<uint8_t>(list.size())};
    std::ranges::copy(list, packet.buffer.begin());
    return packet;
}

// A level line at y 15 through the middle of the canvas, so pixel (15, 15), which the tests read,
// lies on it.
SStrokePointsPacket line(eEventGroup group) {
    return points(group, {{5, 15, 1}, {15, 15, 1}, {25, 15, 1}, {35, 15, 1}});
}

// Splits a number into hundreds and the rest: 205 becomes 2 and 5, 306 becomes 3 and 6.
SAppRecordPacket version(int number) {
    return {static_cast<uint16_t>(number / 100), static_cast<uint16_t>(number % 100)};
}

class Replayer : public testing::Test, protected SReplayRig {
protected:
    void open(const Bytes& log) { ASSERT_EQ(replayer.openForReplay(logOf(log)), eReplayOpen::Started); }
    // Takes the way through a real file, so saving and loading the log are exercised as well.
    void open(CTestPicture& source) {
        ASSERT_TRUE(saveEventFile(folder.file("a.pe4"), source.paper));
        ASSERT_EQ(replayer.openForReplay(folder.file("a.pe4")), eReplayOpen::Started);
    }
    uint32_t pixel(int x, int y, int layer = 0) const { return paper.getLayer(layer)->image.pixelAt(x, y); }

    CTempFolder folder;
};

TEST_F(Replayer, SaysWhyALogDoesNotOpen) {
    EXPECT_EQ(replayer.openForReplay(folder.file("none.pe4")), eReplayOpen::FileError);
    CTestPicture source;
    ASSERT_TRUE(saveEventFile(folder.file("a.pe4"), source.paper, {.withThumbnail = false}));
    Bytes newer = folder.read("a.pe4");
    // This one byte is all that separates the file from the one just saved, so it alone has to
    // cause BadVersion.
    newer.at(16) = 35;
    EXPECT_EQ(replayer.openForReplay(folder.write("a.pe4", newer)), eReplayOpen::BadVersion);

    const SSize tooWide{10001, 10};
    // In turn: an empty log, a start packet that comes second, an end alone, a stroke with no
    // picture, and a start packet with a side that is too long.
    for (const Bytes& log : {Bytes{}, stored(SClearLayerPacket{}, kInit), stored(SEndPacket{}),
                             stored(line(eEventGroup::StrokeEnd)), stored(SInitPaperPacket{tooWide, tooWide})}) {
        SReplayRig rig;
        EXPECT_EQ(rig.replayer.openForReplay(logOf(log)), eReplayOpen::UnknownError);
        // A refused log must leave the paper drawing with the pen of its own kit.
        EXPECT_EQ(&rig.paper.getStroke(), &rig.kit.stroke);
    }

    // Only the last byte of the second packet is missing. The start packet is whole, yet opening
    // already fails, so the damage is found before a tick is played.
    Bytes cut = stored(kInit, SClearLayerPacket{});
    cut.pop_back();
    EXPECT_EQ(replayer.openForReplay(logOf(cut)), eReplayOpen::BadPackets);
    EXPECT_THAT(prompts.warnings, ElementsAre("事件包装不正确!"));
}

TEST_F(Replayer, TakesATickForEachPointOrForAWholeStroke) {
    CTestPicture source;
    std::vector<SPointF> path;
    for (int x = 0; x < 39; ++x) path.push_back({static_cast<float>(x), 20});
    source.drawStroke(path);
    source.drawStroke(path);
    open(source);
    ASSERT_EQ(replayer.replayTick(), Stepped); // The start event.

    replayer.setPointByPoint(true);
    int ticks = 0;
    // The stroke opens during the first tick, so the test for an open stroke has to come after a
    // tick. The path has 39 points, x 0 to 38, and takes one tick more than that.
    do {
        ASSERT_EQ(replayer.replayTick(), Stepped);
        ++ticks;
    } while (replayer.isStrokeOpen());
    EXPECT_EQ(ticks, 40);
    // The figure fits one start event and two events for each stroke: 3 of 5 are played, which is
    // 60 percent.
    EXPECT_FLOAT_EQ(paper.events().replayProgress(), 60);

    replayer.setPaused(true);
    // A paused tick must not use up an event; the second stroke is still there to be played whole
    // by the next Stepped tick.
    EXPECT_EQ(replayer.replayTick(), Paused);
    replayer.setPaused(false);
    replayer.setPointByPoint(false);
    EXPECT_EQ(replayer.replayTick(), Stepped);
    EXPECT_FALSE(replayer.isStrokeOpen());
    EXPECT_TRUE(replayer.changes().pixels);
    EXPECT_FALSE(replayer.changes().layers);
    EXPECT_EQ(replayer.replayTick(), Ended);
    // Ticking on after the end is allowed and keeps giving Ended.
    EXPECT_EQ(replayer.replayTick(), Ended);
}

TEST_F(Replayer, StoppedInsideAStrokeKeepsThatStrokeAndRecordsAfterIt) {
    CTestPicture source;
    source.drawStroke({{5, 10}, {30, 10}, {60, 10}});
    const SPictureSnapshot oneStroke = snapshotOf(source.paper);
    source.drawStroke({{5, 30}, {30, 30}, {60, 30}});
    open(source);
    replayer.setPointByPoint(true);
    while (!replayer.isStrokeOpen()) replayer.replayTick();

    // Finishing completes the stroke that has only just opened. The second stroke is dropped from
    // both the picture and the log, which keeps three events.
    ASSERT_TRUE(replayer.finishReplay());
    EXPECT_TRUE(samePicture(paper, oneStroke));
    EXPECT_EQ(paper.events().log().eventCount(), 3);
    // Compared by address: after the replay the paper must use the kit's pen itself, not one with
    // equal values.
    EXPECT_EQ(&paper.getStroke(), &kit.stroke);
    EXPECT_EQ(kit.stroke.color(), 0x00FF00U);
    EXPECT_EQ(kit.stroke.penType(), ePenType::Airbrush);

    // The start is recorded before the next command. The replay below then covers the played part
    // and the new fill together.
    ASSERT_TRUE(paper.recordPaperStart());
    ASSERT_TRUE(paper.fillRectArea(0, {2, 2}, {20, 40}));
    EXPECT_TRUE(replaysAlike(paper));
}

TEST_F(Replayer, DrawsStrokesThatLackTheirBeginOrTheirEnd) {
    // Three broken strokes: the first has no begin, the second is cut off by a rename, and the
    // third is still open when the log runs out.
    open(stored(kInit, SInsertLayerPacket{1, kCanvas}, kWidePen, line(eEventGroup::StrokeEnd), SPenColorPacket{0xFF},
                SStrokeBeginPacket{.layer = 0}, line(eEventGroup::StrokePoints), SRenameLayerPacket{0, "after"},
                SPenColorPacket{0xFF00}, SStrokeBeginPacket{.layer = 1}, line(eEventGroup::StrokePoints)));
    ASSERT_EQ(replayer.replayTick(), Stepped);
    ASSERT_EQ(replayer.replayTick(), Stepped);
    // The stroke without a begin lands on the inserted layer, in black because no colour packet
    // has come yet.
    EXPECT_EQ(pixel(15, 15, 1), 0xFF000000);

    // There is no end packet, so the result is Exhausted and not Ended. The pixels are read before
    // finishReplay, so the open strokes must be drawn without its help.
    EXPECT_EQ(playOn(), Exhausted);
    EXPECT_EQ(pixel(15, 15, 0), 0xFF0000FF);
    EXPECT_EQ(paper.getLayer(0)->name, "after");
    EXPECT_EQ(pixel(15, 15, 1), 0xFF00FF00);
    EXPECT_TRUE(replayer.finishReplay());
}

TEST(ReplayerFailure, LeavesThePictureAloneAndGoesOn) {
    const SPackedCoverage coverage = packCoverage(filledChannel({4, 4}, 255));
    const STonePatternPacket tone{7, {.width = 2, .height = 2}, {}, packChannel(filledChannel({2, 2}, 9))};
    const std::pair<const char*, Bytes> cases[] = {
        {"second creation", stored(kInit)},
        {"no such layer", stored(SFillLayerPacket{5, 0})},
        {"no such current layer", stored(SCurrentLayerPacket{5, 0})},
        {"stroke on no layer", stored(SStrokeBeginPacket{.layer = 5}, line(eEventGroup::StrokeEnd))},
        {"canvas too large", stored(SResizeCanvasExPacket{{10001, 1}})},
        {"tone defined twice", stored(tone, tone)},
        {"unknown tone", stored(SToneStatePacket{7})},
        {"unknown tip", stored(SPenTipStatePacket{7})},
        {"unknown extension", stored(SAppRecordPacket{4, 3, 1})},
        {"colour range without colours",
         stored(SMaskResultPacket{eMaskResultOp::ColorRange, 0, 0, {}, {}, {}, coverage})},
        {"coverage far away",
         stored(SPlacedResultPacket{ePlacedResultOp::Wand, 0, 0, kCanvas, {kIntMax, 0}, {}, {}, coverage})},
    };
    for (const auto& [name, packets] : cases) {
        Bytes log = stored(kInit);
        for (const Bytes& part : {packets, stored(SEndPacket{})}) log.insert(log.end(), part.begin(), part.end());
        SReplayRig rig;
        ASSERT_EQ(rig.replayer.openForReplay(logOf(log)), eReplayOpen::Started);
        // Taken before the first tick and compared after the last, so neither the start event nor
        // the bad packet may alter the picture.
        const SPictureSnapshot before = snapshotOf(rig.paper);
        // The first run stops at the bad packet and the second must reach the end. Each case may
        // therefore fail only once, even where a stroke end still follows the refused begin.
        EXPECT_EQ(rig.playOn(), Failed) << name;
        EXPECT_EQ(rig.playOn(), Ended) << name;
        EXPECT_TRUE(samePicture(rig.paper, before)) << name;
    }
}

// Plays the packets to the end on a new rig and gives the pixels of layer 0. It uses EXPECT
// because ASSERT cannot be used in a function that returns a value.
template <class... Packets> TMTC paintedBy(const Packets&... packets) {
    SReplayRig rig;
    EXPECT_EQ(rig.replayer.openForReplay(logOf(stored(packets..., SEndPacket{}))), eReplayOpen::Started);
    EXPECT_EQ(rig.playOn(), Ended);
    TMTC pixels(kCanvas);
    rig.paper.readFromLayer(0, pixels, {}, pixels.getBounds());
    return pixels;
}

// The layer is empty, so a fill that obeys the lock leaves alpha 0 at (3, 3). Under 205 the flag
// is obeyed; under 206 the same packets fill with alpha 255.
TEST(ReplayerVersions, TheAlphaLockWasOnceASetting) {
    const auto alphaOfFill = [](int number) {
        return paintedBy(version(number), kInit, SPaintFlagsPacket{.lockAlpha = true}, SFillRectPacket{0, {}, {9, 9}})
                   .getPixel(3, 3) >>
               24;
    };
    EXPECT_EQ(alphaOfFill(205), 0U);
    EXPECT_EQ(alphaOfFill(206), 255U);
}

TEST(ReplayerVersions, GradientsOnceRanBetweenThePensColours) {
    const CGradObj green(0x00FF00, 0x00FF00, {});
    const std::span<const SColorSlot> stops = green.stops().getRawSlots();
    // The numbers stand on both sides of each change: 281 and 282, 297 and 298, 299 and 300.
    for (const int number : {281, 282, 297, 298, 299, 300}) {
        const TMTC pixels =
            paintedBy(version(number), kInit, SPenColorPacket{0xFF0000}, SBackgroundPacket{0x0000FF},
                      SGradationColorsPacket{{stops.begin(), stops.end()}}, SGradientFillPacket{0, {10, 0}, {30, 0}});
        const bool ownColors = number == 281 || number == 298 || number == 299;
        // The gradient runs from x 10 to 30, so x 0 and 39 lie beyond its ends and show the pure
        // end colours: red and blue from the pen, or green from the stops.
        EXPECT_EQ(pixels.getPixel(0, 5), ownColors ? 0xFFFF0000 : 0xFF00FF00) << number;
        EXPECT_EQ(pixels.getPixel(39, 5), ownColors ? 0xFF0000FF : 0xFF00FF00) << number;
    }
}

TEST(ReplayerVersions, EllipsesOnceHadAnotherEdge) {
    const SPointF first{-200, -3};
    const SPointF second{20, 25};
    const TMTC newer = paintedBy(version(305), kInit, SFillEllipsePacket{0, first, second});
    // From 306 on the older packet paints the newer edge; under 305 it still paints its own. The
    // ellipse is centred at (-90, 11), so only its right end is on the canvas.
    EXPECT_EQ(paintedBy(version(306), kInit, SOlderFillEllipsePacket{0, first, second}), newer);
    EXPECT_NE(paintedBy(version(305), kInit, SOlderFillEllipsePacket{0, first, second}), newer);
}

TEST(ReplayerVersions, PensOncePickedUpColourWithoutTheLayersOffset) {
    // Noise makes neighbouring pixels differ, so colour picked up from the wrong place shows. On
    // an even colour both ways would look the same.
    const TMTC noise = randomRaster({60, 50});
    const auto smear = [&](int number, eEventGroup group) {
        return paintedBy(version(number), SOlderInitPaperPacket{kCanvas, noise.size()},
                         SPasteImagePacket{ePasteOp::IntoLayer, {0, noise}}, SOffsetLayerPacket{0, {-9, -7}}, kWidePen,
                         SPenColorPacket{0, ePenType::Rubpen}, SStrokeBeginPacket{group}, line(eEventGroup::StrokeEnd));
    };
    EXPECT_NE(smear(223, eEventGroup::StrokeV2), smear(222, eEventGroup::StrokeV2));
    // The change at 223 concerns strokes of the V2 group only; V1 strokes must come out the same
    // under both numbers.
    EXPECT_EQ(smear(223, eEventGroup::StrokeV1), smear(222, eEventGroup::StrokeV1));
}

} // namespace
} // namespace pictarelle
