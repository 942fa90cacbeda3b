// Filters share their rows between threads: whatever the number of threads, the same pixels, blocks and events.
#include "engine/core/parallel.h"
#include "engine/filters/preview/histogram.h"
#include "filter_rig.h"
#include "support/allocation_failure.h"
#include "support/block_images.h"
#include "support/picture_snapshot.h"

#include <gmock/gmock.h>

#include <numeric>

namespace pictarelle {
namespace {

// So wide that every row of blocks is a band of its own. With the selection the work begins one row above a row of
// blocks, and the layer ends part of the way down one. Blocks that nothing was written to lie in every band, so that
// filters allocate blocks in several at once.
struct CWideRig : CFilterRig {
    static constexpr SSize kSize{2100, 70};
    static constexpr SPoint kOffset{3, 2};
    static constexpr SRect kSelected{5, 29, 2060, 50};

    static TMTC subject() {
        TMTC pixels = filterSubject(kSize);
        constexpr int kSide = CBlockVMTC::kSide;
        for (int top = 0; top < kSize.height; top += kSide)
            for (int left = top / kSide % 2 * kSide; left < kSize.width; left += 5 * kSide)
                pixels.fillRect({left, top, kSide, kSide}, kTransparentWhite);
        return pixels;
    }

    explicit CWideRig(eSetting setting) : CFilterRig(subject(), kOffset) {
        addLayer(randomRaster({kSize.width + 40, kSize.height + 20}));
        paper.selectLayer(index);
        layer().lockAlpha = setting == eSetting::Locked;
        if (setting != eSetting::Plain) selectFeathered(*this, kSelected);
        kit.stroke.setColor(0x123456);
    }
};

// What the filtered layer shows and how it is stored.
struct SOutcome {
    SPictureSnapshot picture;
    std::vector<SEdges> content;
    int64_t allocated = 0;
    std::vector<SPacketHeader> packets;
};

SOutcome outcomeOf(CWideRig& rig) {
    const CBlockVMTC& image = rig.layer().image;
    return {snapshotOf(rig.paper),
            {image.content().begin(), image.content().end()},
            image.allocatedBytes(),
            rig.commandPackets()};
}

void expectSame(const SOutcome& actual, const SOutcome& expected) {
    EXPECT_TRUE(samePicture(actual.picture, expected.picture));
    EXPECT_EQ(actual.content, expected.content);
    EXPECT_EQ(actual.allocated, expected.allocated);
    EXPECT_EQ(actual.packets, expected.packets);
}

TEST(FilterThreads, TheWorkSplitsUnevenly) {
    CWideRig rig(eSetting::Feathered);
    const CFlt4Core core(rig.paper, rig.index);
    const SEdges& work = core.filterRect();
    EXPECT_EQ(work.top % CBlockVMTC::kSide, CBlockVMTC::kSide - 1) << "a first band of one row";
    EXPECT_NE(work.bottom % CBlockVMTC::kSide, 0) << "a last band shorter than the rest";
    CWideRig plain(eSetting::Plain);
    EXPECT_EQ(CFlt4Core(plain.paper, plain.index).filterRect().bottom, CWideRig::kSize.height);
}

struct SThreadCase {
    std::string name;
    TFilterParams params;
};

std::vector<SThreadCase> threadCases() {
    std::vector<SThreadCase> cases;
    for (const SFilterInfo& info : filterCatalogue())
        cases.push_back({std::string(info.action), sampleFilterParams(info.filter)});
    // A tile of noise large enough to be made in bands, and cells and dots taller than a band.
    cases.push_back({"LargeCloud", SFltCloud{.noiseColor = kOpaqueWhite, .seed = 3, .tile = {1500, 70}}});
    cases.push_back({"LargeMosaic", SFltMosaic{.cellSize = 40}});
    cases.push_back({"LargeMosaicOld", SFltMosaicOld{.cellSize = 70}});
    cases.push_back({"LargeHalftone", SFltHalftone{.dotSize = 20, .redAngle = 10}});
    cases.push_back({"LongMotionBlur", SFltMotionBlur{.distance = 40, .angle = 100}});
    return cases;
}

// One filter at a time, so that each is a test of its own under the thread sanitizer's slowness.
class FilterOnThreads : public testing::TestWithParam<SThreadCase> {
protected:
    const TFilterParams& params() const { return GetParam().params; }
};

TEST_P(FilterOnThreads, MakesTheSameLayerAsOnOne) {
    for (const eSetting setting : kAllSettings) {
        SCOPED_TRACE(testing::Message() << "in setting " << static_cast<int>(setting));
        const auto applied = [&](int threads) {
            const CThreadCount chosen(threads);
            CWideRig rig(setting);
            rig.apply(params());
            return outcomeOf(rig);
        };
        expectSame(applied(4), applied(1));
    }
}

TEST_P(FilterOnThreads, PreviewsTheSameAsOnOne) {
    // From one row above a row of blocks to part of the way down another.
    const SEdges visible{40, 29, 1900, 65};
    const auto previewed = [&](int threads) {
        const CThreadCount chosen(threads);
        CWideRig rig(eSetting::Feathered);
        CFlt4Core core(rig.paper, rig.index);
        EXPECT_TRUE(core.preview(withKeepAlpha(params(), false), visible));
        SOutcome outcome = outcomeOf(rig);
        // The picture's composite shows the preview.
        outcome.picture.layers.push_back({"composite", TMTC(rig.paper.compositeImage())});
        return outcome;
    };
    expectSame(previewed(4), previewed(1));
}

INSTANTIATE_TEST_SUITE_P(Catalogue, FilterOnThreads, testing::ValuesIn(threadCases()),
                         [](const auto& entry) { return entry.param.name; });

// Every band but the first and the last, which are shorter, is refused its buffer; or, where the layer has no blocks,
// every block that a band would allocate is refused, also while the picture is drawn again. Several bands fail, and
// the user hears of it once, as from one thread.
TEST(FilterThreads, LackOfMemoryInBandsIsToldAsOnOneThreadAndTakenBack) {
    const struct {
        eFilter filter;
        bool transparent;
    } cases[] = {{eFilter::Blur, false}, {eFilter::Twist, false}, {eFilter::Levels, true}, {eFilter::Twist, true}};
    for (const auto& [filter, transparent] : cases) {
        SCOPED_TRACE(testing::Message() << filterInfo(filter).action << (transparent ? " on nothing" : ""));
        const auto warningsOn = [&](int threads) {
            CWideRig rig(eSetting::Feathered);
            if (transparent) rig.setLayerPixels(rig.index, TMTC(CWideRig::kSize));
            const SPictureSnapshot before = snapshotOf(rig.paper);
            const int events = rig.eventCount();
            const int bandWidth = CFlt4Core(rig.paper, rig.index).filterRect().width();
            int told = 0;
            {
                const COutOfMemorySink sink([&](std::string_view) { ++told; });
                const size_t refused =
                    transparent ? CBlockVMTC::kBlockBytes : sizeof(uint32_t) * bandWidth * CBlockVMTC::kSide;
                const CAllocationGate gate([&](size_t bytes) { return bytes != refused; });
                const CThreadCount chosen(threads);
                EXPECT_FALSE(rig.apply(sampleFilterParams(filter)));
            }
            EXPECT_EQ(rig.eventCount(), events);
            EXPECT_FALSE(rig.paper.canUndo());
            EXPECT_TRUE(samePicture(rig.paper, before));
            EXPECT_TRUE(isInStep(rig.paper));
            return told + std::ssize(rig.prompts.warnings);
        };
        const int64_t alone = warningsOn(1);
        EXPECT_EQ(warningsOn(4), alone);
        EXPECT_EQ(alone, 1);
    }
}

// The backup that a dialog opens with is copied on several threads, and the histograms are counted in bands and
// added. Some opaque blocks are one flat colour, kept as a single value, and the selection covers them in part.
TEST(FilterThreads, DialogsOpenWithAnExactBackupAndHistogram) {
    const auto opened = [](CWideRig& rig) {
        TMTC pixels = rig.pixels();
        for (const SRect& flat : {SRect{320, 32, 64, 32}, SRect{1024, 0, 32, 64}, SRect{2080, 64, 20, 6}})
            pixels.fillRect(flat, 0xFF336699);
        rig.setLayerPixels(rig.index, pixels);
        rig.layer().image.compact();
    };
    // Each pixel weighs its coverage times its alpha; the older picture counts each covered pixel once a colour.
    const auto plainCount = [](CWideRig& rig) {
        const TMTC pixels = rig.pixels();
        const CMaskData& mask = *rig.paper.getCurMask();
        const SPoint toMask = mask.offset - rig.layer().offset;
        std::array<std::array<int64_t, 256>, 4> weights{};
        std::array<int64_t, 256> covered{};
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                const uint32_t pixel = pixels.getPixel(x, y);
                const int coverage = mask.image.pixelAt(x + toMask.x, y + toMask.y);
                const int64_t weight = coverage * alphaOf(pixel);
                const uint8_t levels[] = {redOf(pixel), greenOf(pixel), blueOf(pixel), pixelLuma(pixel)};
                for (int channel = 0; channel < 4; ++channel) weights[channel][levels[channel]] += weight;
                if (coverage != 0)
                    for (int channel = 0; channel < 3; ++channel) ++covered[levels[channel]];
            }
        }
        return std::pair(weights, covered);
    };

    CWideRig plain(eSetting::Feathered);
    opened(plain);
    ASSERT_GT(plain.layer().image.allocatedBytes(), 0);
    const auto [weights, covered] = plainCount(plain);
    for (const int threads : {1, 3, 8}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        const CThreadCount chosen(threads);
        CWideRig rig(eSetting::Feathered);
        opened(rig);
        const CFlt4Core core(rig.paper, rig.index);
        EXPECT_TRUE(sameBlocks(core.backup(), rig.layer().image));

        const SHistogram histogram = countHistogram(core);
        const SHistogramChannel* channels[] = {&histogram.red, &histogram.green, &histogram.blue, &histogram.luma};
        for (int channel = 0; channel < 4; ++channel) {
            for (int level = 0; level < 256; ++level) {
                const float expected = static_cast<float>(weights[channel][level] / 65025.0);
                ASSERT_EQ(channels[channel]->bins[level], expected) << "channel " << channel << ", level " << level;
            }
        }
        const int64_t total = std::accumulate(weights[3].begin(), weights[3].end(), int64_t{0});
        EXPECT_EQ(histogram.total, static_cast<float>(total / 65025.0));

        // A column of black as high as its share of four times the mean of the levels but black.
        const double levelsButBlack =
            static_cast<double>(std::accumulate(covered.begin() + 1, covered.end(), int64_t{0}));
        const TMTC older = levelsHistogram(core);
        for (int level = 0; level < 256; ++level) {
            const int height = truncToInt(static_cast<double>(covered[level]) / (levelsButBlack * 4 / 255) * 128);
            int black = 0;
            for (int y = 0; y < older.height(); ++y) black += older.getPixel(level, y) == kOpaqueBlack;
            ASSERT_EQ(black, std::clamp(height, 0, older.height())) << "level " << level;
        }
    }
}

} // namespace
} // namespace pictarelle
