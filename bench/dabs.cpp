// A thousand soft airbrush dabs along the diagonal of an image, by each engine that has an airbrush.
#include "engine/core/raster.h"
#include "engine/paint/older/dab_primitives.h"
#include "engine/paint/pen/pen_render.h"
#include "engine/paint/plot/plot_chain.h"

#include <benchmark/benchmark.h>

namespace pictarelle {
namespace {

// Both benchmarks hand timeDabs a callable that draws one dab, so they share the image size,
// chain, centres, opacity and colour and differ in the drawing call alone. One iteration is a full
// run of kDabCount dabs at the radius given by the benchmark's argument.
constexpr int kSide = 2048;
constexpr int kDabCount = 1000;
constexpr float kOpacity = 0.5f;
constexpr uint32_t kColor = 0x336699;

template <class DrawDab> void timeDabs(benchmark::State& state, DrawDab drawDab) {
    TMTC image(kSide, kSide);
    const CPlotChain chain = CPlotChain().withWriter(eColorWriter::Over);
    const auto radius = static_cast<float>(state.range(0));
    for (auto _ : state) {
        for (int index = 0; index < kDabCount; ++index) {
            // Centres run from 300 to 300 + 999 * 1.37 = 1668.63, so at radius 200 the dabs span
            // 100 to 1868.63 and stay inside the 2048 pixels.
            const float at = 300 + static_cast<float>(index) * 1.37f;
            drawDab(image, chain, SPointF{at, at}, radius);
        }
        // Makes the compiler treat the painted pixels as read, so that it can't drop the writes.
        benchmark::ClobberMemory();
    }
}

void methodDabs(benchmark::State& state) {
    CPenRender render;
    timeDabs(state, [&](TMTC& image, const CPlotChain& chain, SPointF center, float radius) {
        render.drawDab(image, chain, {center, radius, kOpacity}, kColor);
    });
}

void stepperDabs(benchmark::State& state) {
    timeDabs(state, [](TMTC& image, const CPlotChain& chain, SPointF center, float radius) {
        drawSoftDab(image, chain, airFalloff(3), {center, radius, kOpacity}, kColor);
    });
}

BENCHMARK(methodDabs)->Name("dabs")->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(stepperDabs)->Name("stepper-dabs")->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pictarelle
