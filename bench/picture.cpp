// Composing a large picture, a whole stroke from its first point to its undo record, and the wait once it ends.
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
        const TMTC noise = makeNoise(side);
        paper.writeToLayer(layer, noise, {}, noise.getBounds());
    }

    // All over, in tiles of the same noise.
    void paintAllOver(int layer, int tileSide) {
        const TMTC noise = makeNoise(tileSide);
        const SSize size = paper.canvasSize();
        for (int y = 0; y < size.height; y += tileSide)
            for (int x = 0; x < size.width; x += tileSide) paper.writeToLayer(layer, noise, {x, y}, noise.getBounds());
    }

    SNoPrompts prompts;
    TStroke stroke{2};
    CPenRender render;
    TPaper paper{prompts, {.stroke = &stroke, .render = &render}};

private:
    TMTC makeNoise(int side) {
        TMTC noise(side, side);
        for (uint32_t& pixel : noise.pixels()) pixel = m_random = lcgNext(m_random);
        return noise;
    }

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

// Eight layers painted in their top left corner, the middle one current, and an airbrush of radius 50.
void paintCorners(SBenchPicture& picture) {
    constexpr int kLayers = 8;
    constexpr int kPaintedSide = 1000;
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
}

// Ten pixels apart.
SStrokePoint strokePoint(int number) {
    return {200 + 8.0f * number, 200 + 6.0f * number, 1};
}

void stroke(benchmark::State& state) {
    constexpr int kPoints = 50;
    SBenchPicture picture(static_cast<int>(state.range(0)));
    paintCorners(picture);
    TPaper& paper = picture.paper;
    for (auto _ : state) {
        paper.strokeBegin(strokePoint(0));
        for (int number = 1; number < kPoints; ++number) paper.strokeMove(strokePoint(number));
        paper.strokeEnd();
    }
    if (!paper.canUndo()) state.SkipWithError("the stroke left no undo record");
}
BENCHMARK(stroke)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What the interface thread does once a short stroke is let go: the command that ends it, and the window, the
// layer's thumbnail and the navigator drawn again. The layer is painted all over, as an opened picture's often is.
void strokeEndWait(benchmark::State& state) {
    constexpr int kPoints = 5;
    constexpr int kTileSide = 1000;
    SBenchPicture picture(static_cast<int>(state.range(0)));
    paintCorners(picture);
    TPaper& paper = picture.paper;
    picture.paintAllOver(paper.getCurLayerIndex(), kTileSide);
    paper.updateAll();
    paper.view().setViewSize({1200, 800});
    const auto showAll = [&] {
        benchmark::DoNotOptimize(paper.paintWindow().getPixel(0, 0));
        benchmark::DoNotOptimize(paper.getCurLayer()->thumbnail().getPixel(0, 0));
        benchmark::DoNotOptimize(paper.renderNavigatorImage({180, 180}).getPixel(0, 0));
    };
    showAll();
    for (auto _ : state) {
        state.PauseTiming();
        paper.strokeBegin(strokePoint(0));
        for (int number = 1; number < kPoints; ++number) paper.strokeMove(strokePoint(number));
        state.ResumeTiming();
        paper.strokeEnd();
        showAll();
    }
    if (!paper.canUndo()) state.SkipWithError("the stroke left no undo record");
}
BENCHMARK(strokeEndWait)->Name("wait/stroke end")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pictarelle
