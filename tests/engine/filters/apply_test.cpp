// Applying filters as commands: the event, the undo step, replay, refusals and lack of memory.
#include "engine/events/event_mngr.h"
#include "engine/filters/filter_event.h"
#include "engine/filters/filter_replay.h"
#include "filter_rig.h"
#include "support/allocation_failure.h"
#include "support/block_images.h"
#include "support/event_logs.h"
#include "support/picture_snapshot.h"

#include <gmock/gmock.h>

#include <bit>
#include <cstring>
#include <limits>
#include <random>

namespace pictarelle {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The log version for ordinary replays, late enough for the alpha lock to be respected;
// EarlyLogsIgnoreTheAlphaLock passes 206 instead.
constexpr int kCurrentVersion = 400;

// Reads the whole context, changes one field and puts it back, so the other paint settings stay as
// they were.
void setLogVersion(TPaper& paper, int version) {
    SPaintContext context = paper.paintContext();
    context.logVersion = version;
    paper.setPaintContext(context);
}

// Plays the filter packets of one picture's log, with their textures, on another. Gives how many succeeded.
int replayFilters(CFilterRig& from, CFilterRig& onto, int version = kCurrentVersion) {
    setLogVersion(onto.paper, version);
    // Collects the textures met so far. In the log they come ahead of the block packet that uses
    // them, so one pass is enough.
    TFloorTextures textures;
    int played = 0;
    for (const SRawPacket& raw : packetsOf(from.paper.events().log())) {
        // An empty optional counts as nothing and does not reach replayFilter. Since a header
        // belongs to one packet type, a raw packet is played at most once.
        const auto play = [&](const auto& packet) { played += packet && replayFilter(onto.paper, *packet); };
        // The number is how many 32-bit words of values the packet carries. Each raw packet is
        // tried against all the sizes.
        play(decodePacket<SFilterPacket<0>>(raw));
        play(decodePacket<SFilterPacket<2>>(raw));
        play(decodePacket<SFilterPacket<4>>(raw));
        play(decodePacket<SFilterPacket<6>>(raw));
        // The comparison gives the index: the second texture goes to slot 1, any other to slot 0.
        if (const auto texture = decodePacket<STexturePacket>(raw))
            textures[texture->op == eTextureOp::Second] = std::make_shared<const TMTC>(texture->body.image.toRaster());
        if (const auto block = decodePacket<SFilterBlockPacket>(raw))
            played += replayFilter(onto.paper, *block, textures);
    }
    return played;
}

// Runs its tests once for each filter of the catalogue, with that filter's sample values.
class EveryFilter : public testing::TestWithParam<SFilterInfo> {
protected:
    const TFilterParams params = sampleFilterParams(GetParam().filter);
};

TEST_P(EveryFilter, IsOneEventAndOneUndoStepAndReplays) {
    for (const eSetting setting : kAllSettings) {
        SCOPED_TRACE(static_cast<int>(setting));
        CSubjectRig rig(setting);
        const SPictureSnapshot before = snapshotOf(rig.paper);
        const int eventsBefore = rig.eventCount();
        // This filter changes alpha, so a locked layer refuses it, and there is nothing to replay
        // or undo in this setting.
        if (setting == eSetting::Locked && GetParam().filter == eFilter::DensityToAlpha) {
            EXPECT_FALSE(rig.apply(params));
            continue;
        }
        ASSERT_TRUE(rig.apply(params));
        const SPictureSnapshot after = snapshotOf(rig.paper);
        // Guards the rest of the test: sample values that changed nothing would let replay and
        // undo pass without doing any work.
        EXPECT_FALSE(samePicture(after, before));
        EXPECT_TRUE(isInStep(rig.paper));
        EXPECT_EQ(rig.eventCount(), eventsBefore + 1);
        // The filter's own packet must come last in its event, after any textures or settings that
        // it needs.
        EXPECT_EQ(rig.commandPackets().back(), (SPacketHeader{GetParam().group, GetParam().code}));

        CSubjectRig replayed(setting);
        EXPECT_EQ(replayFilters(rig, replayed), 1);
        EXPECT_TRUE(samePicture(replayed.paper, after));
        // Replay must not record or make an undo step. Otherwise playing a log would write its
        // events a second time.
        EXPECT_EQ(replayed.eventCount(), eventsBefore);
        EXPECT_FALSE(replayed.paper.canUndo());
        EXPECT_THAT(replayed.prompts.warnings, IsEmpty());

        ASSERT_TRUE(rig.paper.undo());
        EXPECT_TRUE(samePicture(rig.paper, before));
        EXPECT_TRUE(isInStep(rig.paper));
        ASSERT_TRUE(rig.paper.redo());
        EXPECT_TRUE(samePicture(rig.paper, after));
    }
}

// Under the sanitizers this also finds overflows and stray reads.
TEST_P(EveryFilter, SurvivesAnyStoredValues) {
    // Each pattern is an extreme for some reading of a word. As integers they include 0, the
    // largest, the smallest and -1; as floats, 0x7F7FFFFF is the largest finite number, 0x7F800000
    // infinity, 0xFFFFFFFF not a number and 0xC2C80000 is -100. The last two patterns set several
    // bytes at once, for words that pack switches or modes.
    constexpr uint32_t kExtremes[] = {0,          1,          2,          3,          200,        1024,
                                      0x10000,    0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x7F7FFFFF, 0xFF7FFFFF,
                                      0x7F800000, 0x3F800000, 0xC2C80000, 0x00000101, 0x00020102};
    const SFilterEvent event = encodeFilter(params, {.layer = 1}).value();
    // Seeded with the filter's code, so a failing round comes back on the next run.
    std::mt19937 random(GetParam().code);
    for (int round = 0; round < 60; ++round) {
        // Widths run from 1 to 7 and heights from 1 to 5. As 7 and 5 have no common factor, 60
        // rounds meet all 35 sizes, starting with a single pixel.
        CFilterRig rig(filterSubject({1 + round % 7, 1 + round % 5}));
        // In odd rounds the selection starts left of and above the layer, so clipping is tried
        // along with the values.
        if (round % 2) selectFeathered(rig, {-2, -1, 7, 6});
        const TMTC before = rig.pixels();
        // Replaces whole words at random, about two at most on average whatever the length: for 16
        // bytes each of the 4 words has one chance in 3, for 56 bytes each of the 14 has one in 8.
        // Changing few words lets some packets get past the first checks and into the filter.
        const auto spoil = [&](std::span<uint8_t> bytes) {
            for (size_t at = 0; at + 4 <= bytes.size(); at += 4)
                if (random() % (bytes.size() / 8 + 1) == 0)
                    std::memcpy(&bytes[at], &kExtremes[random() % std::size(kExtremes)], 4);
        };
        // The packet is a copy, so the changes of one round do not pile up in the next.
        const auto play = [&]<class Packet>(Packet packet) {
            spoil(writableBytesOf(packet.words));
            if constexpr (std::is_same_v<Packet, SFilterBlockPacket>) {
                TFloorTextures none;
                // A block packet keeps its records outside the words, so they are spoiled
                // separately.
                spoil(packet.data);
                return replayFilter(rig.paper, packet, none);
            } else {
                return replayFilter(rig.paper, packet);
            }
        };
        // A filter may accept strange values and paint what it likes. One that refuses must not
        // have touched a pixel.
        if (std::visit(play, event.packet)) continue;
        EXPECT_TRUE(samePixels(rig.pixels(), before));
    }
}

// The action becomes part of the test's name, so each must be unique and made of letters, digits
// and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryFilter, testing::ValuesIn(filterCatalogue().begin(), filterCatalogue().end()),
                         [](const auto& entry) { return std::string(entry.param.action); });

TEST(FilterApply, RefusesUnsoundValuesAndChangesNothing) {
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    SFltGradientMap tooLong = std::get<SFltGradientMap>(sampleFilterParams(eFilter::GradientMap));
    // Fills every colour slot, and the name of 100 letters is added to that, to make a record that
    // is too long to store.
    for (int stop = 0; stop < CColorSlotGroup::kMaxSlots; ++stop) tooLong.stops.putSlot(stop, 0, 255, 100);
    tooLong.stops.setName(std::string(100, 'x'));
    // Each entry has a reason to be refused: not a number or infinity, a black level not below the
    // white one, a zero divisor, sizes whose arithmetic would overflow, or a mode past the last
    // one. The default gradient map is refused because it has no stops.
    const TFilterParams cases[] = {
        SFltGamma{.green = kNan},
        SFltLighting{.lights = {{.tilt = std::numeric_limits<float>::infinity()}}},
        SFltLevels{.inputBlack = {0, 0, 255, 0}},
        SFltLevels{.midtone = {100, 0, 100, 100}},
        SFltLevelsOld{.inputMiddle = 255},
        SFltHueSat{.lightness = 128},
        SFltHlsOld{.saturation = 101},
        SFltPosterizeOld{255},
        SFltCustomKernel{.divisor = 0},
        SFltCustomKernel{.weights = {kIntMax}},
        SFltMotionBlur{.distance = kIntMax},
        SFltMotionBlurOld{.distance = 0},
        SFltZoomBlurOld{.strength = -1},
        SFltZoomBlurOld{.strength = 1e9f},
        SFltMosaic{0},
        SFltMosaicOld{1},
        SFltMosaicOld{100000},
        SFltHalftone{0},
        SFltNoise{kIntMax},
        SFltDiffuse{.radius = 40000},
        SFltDiffuse{.mode = eDiffuseMode{3}},
        SFltPolar{ePolarMode{2}},
        SFltGauss{60},
        SFltCloud{.tile = {0, 20}},
        SFltCloud{.contrast = -1},
        SFltTile{.colorCount = 0},
        SFltTile{.colorCount = 4},
        SFltTile{.shape = eTileShape::Triangle, .width = 1},
        SFltTile{.width = 60000},
        SFltGradientMap{},
        tooLong,
    };
    CFilterRig rig(filterSubject({300, 12}));
    const SPictureSnapshot before = snapshotOf(rig.paper);
    const int events = rig.eventCount();
    for (const TFilterParams& params : cases) EXPECT_FALSE(rig.apply(params)) << actionOf(params);
    EXPECT_TRUE(samePicture(rig.paper, before));
    EXPECT_EQ(rig.eventCount(), events);
    EXPECT_FALSE(rig.paper.canUndo());
    // A bad value is refused silently. The test for lack of memory below expects warnings instead.
    EXPECT_THAT(rig.prompts.warnings, IsEmpty());
}

TEST(FilterApply, NeedsALayerAndASelectionThatMeetsIt) {
    CFilterRig rig(filterSubject({20, 20}), {4, 4});
    // There is no layer 9.
    EXPECT_FALSE(applyFilter(rig.paper, 9, SFltPosterize{}));
    rig.select({2, 3, 5, 6});
    // The rectangle is in the layer's own pixels: 2 + 4 = 6 and 3 + 4 = 7, then 5 wide and 6 high
    // to 11 and 13. The right and bottom edges are exclusive.
    EXPECT_EQ(CFlt4Core(rig.paper, rig.index).filterRect(), (SEdges{6, 7, 11, 13}));
    rig.select({});
    EXPECT_FALSE(rig.apply(SFltPosterize{}));
    // 16 + 4 = 20 is the first column past a layer 20 wide, so selection and layer only touch.
    selectFeathered(rig, {16, 0, 10, 10});
    EXPECT_FALSE(rig.apply(SFltPosterize{}));
}

TEST(FilterApply, AllocatesOnlyTheBlocksThatItWrites) {
    CTestPicture picture({128, 128});
    // A reference, so each count below sees the image as the last filter left it.
    const CBlockVMTC& image = picture.paper.getLayer(0)->image;
    // Columns 30 to 33 cross the border between blocks at 32 while rows 40 to 43 stay in one row
    // of blocks, so the selection lies in two blocks.
    picture.select({30, 40, 4, 4});
    ASSERT_TRUE(applyFilter(picture.paper, 0, SFltLevelsOld{}));
    EXPECT_EQ(allocatedBlocks(image), 0) << "the older family skips transparent pixels";
    ASSERT_TRUE(applyFilter(picture.paper, 0, SFltLevels{}));
    EXPECT_EQ(allocatedBlocks(image), 2);
    ASSERT_TRUE(applyFilter(picture.paper, 0, SFltMotionBlur{}));
    // The whole picture: 128 x 128 in blocks of 32 x 32 is 4 x 4 = 16.
    EXPECT_EQ(allocatedBlocks(image), 16);
    ASSERT_TRUE(applyFilter(picture.paper, 0, SFltGauss{}));
    EXPECT_EQ(allocatedBlocks(image), 0) << "it compacts";
}

TEST(FilterApply, LackOfMemoryAtAnyPointLeavesAllOrNothing) {
    for (const eFilter filter : {eFilter::Cloud, eFilter::MotionBlur}) {
        size_t reported = 0;
        // Moves the failure one allocation later in each run. The sweep ends with the first run in
        // which no allocation failed, so every allocation of the filter has failed once by then.
        // Starting failures at 1 just lets the loop begin.
        for (int allowed = 0, failures = 1; failures > 0; ++allowed) {
            CTestPicture picture({70, 70});
            picture.drawStroke({{5, 5}, {20, 9}});
            const SPictureSnapshot before = snapshotOf(picture.paper);
            const int events = picture.eventCount();
            bool applied = false;
            {
                // Lives in its own block, because the snapshots and comparisons after it need
                // memory themselves.
                const CAllocationFailure failure(allowed, 1);
                applied = applyFilter(picture.paper, 0, sampleFilterParams(filter));
                failures = failure.failures();
            }
            // Adds 0 or 1: a filter that reports success has its event in the log, and one that
            // fails leaves none.
            EXPECT_EQ(picture.eventCount(), events + applied) << allowed;
            // A filter may succeed although an allocation failed. Its undo step must then be
            // whole, so undoing has to give the first picture again.
            if (applied) picture.paper.undo();
            EXPECT_TRUE(samePicture(picture.paper, before)) << allowed;
            EXPECT_TRUE(isInStep(picture.paper)) << allowed;
            reported += picture.prompts.warnings.size();
        }
        // At least one of the failures has to reach the user as a warning.
        EXPECT_GT(reported, 0U);
    }
}

TEST(FilterApply, DensityToAlphaNeedsAnUnlockedLayerThatIsNoGroup) {
    CFilterRig rig(filterSubject({8, 8}));
    EXPECT_TRUE(isFilterAvailable(rig.paper, eFilter::DensityToAlpha));
    rig.layer().lockAlpha = true;
    EXPECT_FALSE(isFilterAvailable(rig.paper, eFilter::DensityToAlpha));
    // Moving the layer a level deeper makes layer 0 its group. Layer 0 itself is not locked, so
    // this refusal comes from its being a group.
    rig.layer().setDepth(1);
    rig.paper.selectLayer(0);
    EXPECT_FALSE(isFilterAvailable(rig.paper, eFilter::DensityToAlpha));
    EXPECT_TRUE(isFilterAvailable(rig.paper, eFilter::Blur));
}

// The packet's type depends on the filter, so a visitor copies the words out of whichever one it
// is. The resolution of 72 shows up in the floor filter's first word.
std::vector<uint32_t> storedWords(const TFilterParams& params) {
    const auto wordsOf = [](const auto& packet) {
        return std::vector<uint32_t>(packet.words.begin(), packet.words.end());
    };
    return std::visit(wordsOf, encodeFilter(params, {.dpi = 72}).value().packet);
}

TEST(FilterEvent, WordsLieInTheStoredOrder) {
    // Values that a filter keeps as floats are stored as their bits. Comparing words shows which
    // kind a field is: the old contrast stores its 5 as an integer and its 2 as a float.
    constexpr auto kOne = std::bit_cast<uint32_t>(1.0f), kTwo = std::bit_cast<uint32_t>(2.0f);
    // Small fields share a word, the first in the lowest byte. Black levels 1, 2, 3, 4 give
    // 0x04030201. The tile's 3 colours, shape 1 and width 0x200 give 0x02000103. A negative number
    // keeps its 32 bits, so -2 is 0xFFFFFFFE. Words that a filter does not use are 0.
    const std::pair<TFilterParams, std::vector<uint32_t>> cases[] = {
        {SFltLevels{.inputBlack = {1, 2, 3, 4}}, {0x04030201, 0x64646464, 0xFFFFFFFF, 0, 0xFFFFFFFF, 1}},
        {SFltHueSat{1, 2, 3, false, true}, {1, 2, 3, 0x100}},
        {SFltDiffuse{5, eDiffuseMode::Lighter, 7, true, true}, {5, 2, 7, 0x10001}},
        {SFltRotate{2, false}, {kTwo, 0x100}},
        {SFltScale{3, 4, true}, {3, 4, 0x101, 0}},
        {SFltPolar{ePolarMode::RectToPolar, true}, {0x100, 0}},
        {SFltNoiseOld{true, 9}, {1, 9}},
        {SFltContrastOld{5, 2}, {5, kTwo}},
        {SFltMotionBlurOld{2, 1, true}, {kTwo, kOne}},
        {SFltZoomBlurOld{2, {3, 4}, true}, {kTwo, 3, 4, 1}},
        {SFltGammaOld{2}, {kTwo, kTwo, kTwo, 0}},
        {SFltRenderEmboss{.angle = 1, .amount = 2}, {kOne, kTwo}},
        {SFltTwist{2, true, {1, 0}}, {kTwo, 1, kOne, 0}},
        {SFltWave{.columnAmplitude = 1, .rowAmplitude = 2, .columnWaves = 0, .rowWaves = 1, .phase = 2},
         {kOne, kTwo, 0, kOne, kTwo, 0}},
        {SFltTile{3, eTileShape::Triangle, 0x200, {4, 5, 6}}, {0x02000103, 4, 5, 6}},
        {SFltRock{{1, 2, 3, {4, 5}, 6}, 7}, {1, 2, 3, 0x50004, 0x70006, 0}},
        {SFltLighting{.ambientPercent = -2, .ambientColor = 9}, {0xFFFFFFFE, 9, 0, 0, 0, 0, 0, 0}},
        {sampleFilterParams(eFilter::Floor), {96 << 16 | 72, 0, 0, 0, 0, 0, 0, 0}},
        {sampleFilterParams(eFilter::GradientMap), {2, 0x100, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& [params, words] : cases) EXPECT_EQ(storedWords(params), words) << actionOf(params);
    // These sizes are part of the stored format, so a field added to one of the records shows up
    // here. The lighting tests depend on the 56.
    EXPECT_THAT((std::array{recordSize<SFltCustomKernel>(), recordSize<SFltLight>(), recordSize<SFltFloor>()}),
                ElementsAre(108, 56, 63));
}

// On a black layer 32 wide, point lights of range 0 on the ground, light k on pixel (k, 0) with 10 (k + 1) per cent
// of a black colour: each pixel gains 128 x 10 (k + 1) / 100, which a white ambient at 100 per cent keeps.
TEST(FilterReplay, LightingPlaysUpToSixteenLightsOfItsList) {
    SFltLighting lighting{.lights = {}, .ambientPercent = 100, .ambientColor = kOpaqueWhite};
    for (int k = 0; k < 17; ++k)
        lighting.lights.push_back(
            {.intensity = 10 * (k + 1), .color = kOpaqueBlack, .range = 0, .position = {k / 32.0f, 0}, .height = 0});
    // If the seventeenth light were checked or played, the replay would fail on this value.
    lighting.lights.back().tilt = std::numeric_limits<float>::quiet_NaN();
    CFilterRig rig(filledRaster({32, 2}, kOpaqueBlack));
    auto packet = std::get<SFilterBlockPacket>(encodeFilter(lighting, {.layer = rig.index}).value().packet);
    // Recording writes all the lights; the limit of sixteen belongs to playing.
    EXPECT_EQ(packet.count, 17);
    EXPECT_EQ(packet.data.size(), 17U * 56);
    TFloorTextures none;
    ASSERT_TRUE(replayFilter(rig.paper, packet, none)) << "the seventeenth light, unchecked, is ignored";

    // Fractions are dropped: the first light adds 12.8 and the sixteenth 204.8, which give 12 and
    // 204.
    const uint8_t lit[] = {12, 25, 38, 51, 64, 76, 89, 102, 115, 128, 140, 153, 166, 179, 192, 204};
    const TMTC pixels = rig.pixels();
    for (int x = 0; x < 32; ++x) {
        EXPECT_EQ(pixels.getPixel(x, 0), opaqueGrey(x < 16 ? lit[x] : 0)) << x;
        // With a range of 0 a light reaches just its own pixel, so the row below stays black.
        EXPECT_EQ(pixels.getPixel(x, 1), kOpaqueBlack) << x;
    }

    // 34 x 28 = 952 = 17 x 56, so the data has the right total length and the refusal must come
    // from the record size.
    packet.elementSize = 28;
    packet.count = 34;
    EXPECT_FALSE(replayFilter(rig.paper, packet, none)) << "records of another size";
    packet = {.op = packet.op, .layer = rig.index, .elementSize = 56, .words = {90, kOpaqueWhite}};
    EXPECT_TRUE(replayFilter(rig.paper, packet, none)) << "no light at all";
    // Works on the picture that the first replay lit: pixel 15 had 204, and 204 + 229 - 255 = 178.
    EXPECT_EQ(rig.pixels().getPixel(15, 0), opaqueGrey(178)) << "the ambient term alone, 90 x 255 / 100 - 255";
}

// As above: a light of a type beyond the spotlight casts nothing, and still counts among the sixteen, so the light
// after it is the seventeenth.
TEST(FilterReplay, LightingSkipsALightOfAnUnknownType) {
    SFltLighting lighting{.lights = {}, .ambientPercent = 100, .ambientColor = kOpaqueWhite};
    for (int k = 0; k < 17; ++k)
        lighting.lights.push_back(
            {.intensity = 10 * (k + 1), .color = kOpaqueBlack, .range = 0, .position = {k / 32.0f, 0}, .height = 0});
    // Stored bytes can hold any type, hence the casts. The two values stand at the second and the
    // sixteenth place, so the last place within the limit is tried too.
    lighting.lights[1].type = static_cast<eLightType>(7);
    lighting.lights[15].type = static_cast<eLightType>(255);
    CFilterRig rig(filledRaster({32, 2}, kOpaqueBlack));
    const auto packet = std::get<SFilterBlockPacket>(encodeFilter(lighting, {.layer = rig.index}).value().packet);
    TFloorTextures none;
    ASSERT_TRUE(replayFilter(rig.paper, packet, none));

    // Pixel 16 stays black. If the unknown lights did not count, the last light would be played
    // there and give 128 x 170 / 100 = 217.
    const uint8_t lit[] = {12, 0, 38, 51, 64, 76, 89, 102, 115, 128, 140, 153, 166, 179, 192, 0, 0};
    const TMTC pixels = rig.pixels();
    for (int x = 0; x < 17; ++x) EXPECT_EQ(pixels.getPixel(x, 0), opaqueGrey(lit[x])) << x;
}

TEST(FilterReplay, FormerGammaCodePlaysAsGamma) {
    constexpr auto kTwo = std::bit_cast<uint32_t>(2.0f);
    CFilterRig rig(filledRaster({8, 8}, opaqueGrey(128)));
    // A packet for layer -1 is refused, so the gamma is applied just once in this test.
    EXPECT_FALSE(replayFilter(rig.paper, SFilterPacket<4>{.op = 17, .layer = -1, .words = {kTwo, kTwo, kTwo}}));
    // The mask index 99 has no mask behind it and must not stop the replay.
    EXPECT_TRUE(replayFilter(rig.paper,
                             SFilterPacket<4>{.op = 17, .layer = rig.index, .mask = 99, .words = {kTwo, kTwo, kTwo}}));
    // With a gamma of 2, 128 becomes 255 x (128 / 255) squared, about 64.25, stored as 64.
    EXPECT_EQ(rig.pixels().getPixel(0, 0), opaqueGrey(64));
}

TEST(FilterReplay, EarlyLogsIgnoreTheAlphaLock) {
    CSubjectRig locked(eSetting::Locked), unlocked(eSetting::Feathered), replayed(eSetting::Locked);
    // The second rig supplies the expected pixels: the same mosaic on a layer without the lock.
    // The polar filter is added to the first log to show that not every filter ignores the lock.
    ASSERT_TRUE(locked.apply(SFltMosaicOld{5}) && unlocked.apply(SFltMosaicOld{5}) && locked.apply(SFltPolar{}));
    // One of the two packets plays. The refused one must leave the mosaic's result as it is.
    EXPECT_EQ(replayFilters(locked, replayed, 206), 1) << "polar coordinates refuse";
    EXPECT_TRUE(samePixels(replayed.pixels(), unlocked.pixels()));
    EXPECT_THAT(replayed.prompts.warnings, ElementsAre(""));
}

TEST(FilterReplay, FloorWithoutItsTextureWarnsAndUsesTheLayer) {
    SFltFloor floor = std::get<SFltFloor>(sampleFilterParams(eFilter::Floor));
    CFilterRig rig(filterSubject({30, 30}));
    auto packet = std::get<SFilterBlockPacket>(encodeFilter(floor, {.layer = rig.index}).value().packet);
    TFloorTextures none;
    EXPECT_TRUE(replayFilter(rig.paper, packet, none));
    EXPECT_THAT(rig.prompts.warnings, ElementsAre("播放必要的图像目标不足! (38, 40)"));
    // A floor with no textures at all is the reference: replay without the recorded texture must
    // paint the same pixels, so falling back to the layer is not a failure.
    floor.textures = {};
    EXPECT_TRUE(samePixels(rig.pixels(), filtered(filterSubject({30, 30}), floor)));

    // The record must be exactly 63 bytes long; with one more the packet is refused, not cut.
    packet.data.push_back(0);
    EXPECT_FALSE(replayFilter(rig.paper, packet, none)) << "another length";
}

} // namespace
} // namespace pictarelle
