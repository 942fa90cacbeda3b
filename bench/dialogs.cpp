// What a filter's dialog computes before it shows, on a layer of 10000 x 10000: the backup of the layer, the histogram
// and the first preview. The window shows the picture at its actual size, as it opens.
#include "engine/core/parallel.h"
#include "engine/filters/filter_core.h"
#include "engine/filters/preview/histogram.h"
#include "engine/filters/preview/preview_copies.h"
#include "support/filter_samples.h"
#include "support/test_picture.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace pictarelle {
namespace {

constexpr SSize kHuge{10000, 10000};
constexpr SEdges kWindowArea{0, 0, 1400, 800};
constexpr int kPreviewBox = 128;

TPaper& hugePicture() {
    static CTestPicture picture(kHuge, 1);
    static const bool painted = [] {
        const TMTC subject = filterSubject(kHuge);
        picture.paper.writeToLayer(0, subject, {}, subject.getBounds());
        picture.paper.selectLayer(0);
        picture.paper.updateAll();
        return true;
    }();
    (void)painted;
    return picture.paper;
}

struct SDialogOpening {
    const char* name;
    void (*open)(CFlt4Core& core);
};

constexpr SDialogOpening kOpenings[] = {
    {"backup only", [](CFlt4Core&) {}},
    {"levels",
     [](CFlt4Core& core) {
         benchmark::DoNotOptimize(countHistogram(core));
         core.preview(SFltLevels{}, kWindowArea);
     }},
    {"older levels", [](CFlt4Core& core) { benchmark::DoNotOptimize(levelsHistogram(core)); }},
    {"gauss",
     [](CFlt4Core& core) {
         const SRect box{kHuge.width / 2 - kPreviewBox, kHuge.height / 2 - kPreviewBox, kPreviewBox, kPreviewBox};
         benchmark::DoNotOptimize(filterCroppedCopy(core, box, SFltGauss{1}, eCropSelection::Applied));
     }},
    {"rotate", [](CFlt4Core& core) { core.preview(SFltRotate{}, kWindowArea); }},
    {"gradient map",
     [](CFlt4Core& core) {
         const SRect frame{kHuge.width / 2 - 99, kHuge.height / 2 - 99, 198, 198};
         benchmark::DoNotOptimize(core.renderArea(sampleFilterParams(eFilter::GradientMap), frame));
     }},
    {"wave",
     [](CFlt4Core& core) {
         benchmark::DoNotOptimize(makeScaledCopy(core, {kPreviewBox, kPreviewBox}));
     }},
};

// Closing the dialog, which frees the backup, is not part of the wait. The memory goes back to the system then, so
// that every opening takes fresh memory for its backup, as the first one does.
void openDialog(benchmark::State& state) {
    const SDialogOpening& opening = kOpenings[state.range(0)];
    TPaper& paper = hugePicture();
    state.SetLabel(opening.name);
    for (auto _ : state) {
        auto core = std::make_unique<CFlt4Core>(paper, 0);
        if (!core->isValid()) state.SkipWithError("no backup");
        opening.open(*core);
        state.PauseTiming();
        core.reset();
        malloc_trim(0);
        state.ResumeTiming();
    }
}

// The floor: as much fresh memory as the backup, in blocks, filled on the same threads.
void freshBlocks(benchmark::State& state) {
    const CBlockVMTC& layer = hugePicture().getLayer(0)->image;
    const int64_t count = int64_t{layer.blocksAcross()} * layer.blocksDown();
    for (auto _ : state) {
        std::vector<CBuffer<uint32_t>> blocks(count);
        parallelFor(count, grainFor(CBlockVMTC::kBlockPixels), [&](int64_t first, int64_t end) {
            for (int64_t number = first; number < end; ++number) {
                blocks[number] = CBuffer<uint32_t>(CBlockVMTC::kBlockPixels);
                std::fill_n(blocks[number].data(), CBlockVMTC::kBlockPixels, kOpaqueWhite);
            }
        });
        state.PauseTiming();
        blocks.clear();
        malloc_trim(0);
        state.ResumeTiming();
    }
}

BENCHMARK(freshBlocks)->Name("wait/dialog floor")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(openDialog)
    ->Name("wait/dialog")
    ->DenseRange(0, std::ssize(kOpenings) - 1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pictarelle
