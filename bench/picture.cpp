// Composing a large picture, and a whole stroke from its first point to its undo record.
#include "engine/core/random.h"
#include "engine/document/paper.h"
#include "engine/document/user_prompts.h"
#include "engine/paint/pen/pen_render.h"
#include "engine/paint/stroke/stroke.h"

#include <benchmark/benchmark.h>

namespace pictarelle {
namespace {

struct SNoPrompts : IUserPrompts {
    void showWarning(std::string_view text) override { debugOutput(text); }
    bool askOkCancel(std::string_view) override { return false; }
};

struct SBenchPicture {
    explicit SBenchPicture(int side) { paper.initPaper({.size = {side, side}}); }

    // Random colour and alpha, in the top left corner.
    void paintNoise(int layer, int side) {
        TMTC noise(side, side);
        for (uint32_t& pixel : noise.pixels()) pixel = m_random = lcgNext(m_random);
        paper.writeToLayer(layer, noise, {}, noise.getBounds());
    }

    SNoPrompts prompts;
    TStroke stroke{2};
    CPenRender render;
    TPaper paper{prompts, {.stroke = &stroke, .render = &render}};

private:
    uint32_t m_random = 1;
};

void compose(benchmark::State& state, eBlendMode mode) {
    constexpr int kSide = 4096;
    SBenchPicture picture(kSide);
    picture.paintNoise(0, kSide);
    picture.paper.getLayer(0)->blend = {.mode = mode, .opacity = 200};
    for (auto _ : state) picture.paper.composeRect(picture.paper.canvasRect());
}
BENCHMARK_CAPTURE(compose, normal, eBlendMode::Normal)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(compose, multiply, eBlendMode::Multiply)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(compose, overlay, eBlendMode::Overlay)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(compose, hue, eBlendMode::Hue)->Unit(benchmark::kMillisecond);

void stroke(benchmark::State& state) {
    constexpr int kLayers = 8;
    constexpr int kPaintedSide = 1000;
    constexpr int kPoints = 50;
    SBenchPicture picture(static_cast<int>(state.range(0)));
    TPaper& paper = picture.paper;
    for (int layer = 0; layer < kLayers; ++layer) {
        if (layer > 0) paper.addLayerAt(layer, eBlendMode::Normal, 255, true);
        picture.paintNoise(layer, kPaintedSide);
    }
    paper.selectLayer(kLayers / 2);
    paper.updateAll();
    picture.stroke.setPenType(ePenType::Airbrush);
    picture.stroke.loadDefaults(ePenType::Airbrush);
    picture.stroke.setWidth(50);

    // Ten pixels apart.
    const auto point = [](int number) { return SStrokePoint{200 + 8.0f * number, 200 + 6.0f * number, 1}; };
    for (auto _ : state) {
        paper.strokeBegin(point(0));
        for (int number = 1; number < kPoints; ++number) paper.strokeMove(point(number));
        paper.strokeEnd();
    }
    if (!paper.canUndo()) state.SkipWithError("the stroke left no undo record");
}
BENCHMARK(stroke)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pictarelle
