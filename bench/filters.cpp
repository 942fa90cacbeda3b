// The kernels of three filters on an opaque layer of random colours.
#include "engine/core/random.h"
#include "engine/filters/catalogue.h"
#include "engine/filters/kernels/context.h"

#include <benchmark/benchmark.h>

namespace pictarelle {
namespace {

// Each benchmark passes one filter's parameters to timeKernel, which fills the source and builds
// the context once, before timing starts. An iteration is then a single runKernel call over the
// whole area, and a kernel that returns false marks the benchmark as failed.
constexpr SSize kSize{2048, 2048};

void timeKernel(benchmark::State& state, const TFilterParams& params) {
    TMTC source(kSize);
    // The fixed seed gives every filter and every run the same pixels.
    uint32_t random = 1;
    for (uint32_t& pixel : source.pixels()) {
        random = lcgNext(random);
        pixel = withAlpha(random >> 8, 255);
    }
    CBlockVMTC layer(kSize);
    layer.loadAllFrom(source);
    // Source and destination are separate images, so each iteration filters the same noise and not
    // the result of the one before.
    const SFltContext context{.source = CSourcePixels(source),
                              .destination = &layer,
                              .filterRect = edgesFromSize(kSize),
                              .workRect = edgesFromSize(kSize)};
    for (auto _ : state)
        if (!runKernel(context, params, eFilterRun::Final)) state.SkipWithError("refused");
}

void blur(benchmark::State& state) {
    timeKernel(state, defaultFilterParams(eFilter::Blur));
}

void levels(benchmark::State& state) {
    timeKernel(state, SFltLevels{.inputBlack = {20, 0, 0, 0}, .midtone = {80, 100, 100, 100}});
}

void rotate(benchmark::State& state) {
    timeKernel(state, SFltRotate{.angle = 30});
}

BENCHMARK(blur)->Name("filter/blur")->Unit(benchmark::kMillisecond);
BENCHMARK(levels)->Name("filter/levels")->Unit(benchmark::kMillisecond);
BENCHMARK(rotate)->Name("filter/rotate")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pictarelle
