// One step of the marching ants in a drawing window: the wand's outline on a large photo, at three zooms. The first
// paint, which works the outline's window pixels out, is not timed; a step recolours them and repaints what they
// cover.
#include "application.h"
#include "engine/core/parallel.h"
#include "engine/core/random.h"
#include "engine/document/view/zoom.h"
#include "support/test_picture.h"
#include "ui/canvas/view/canvas_surface.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace pictarelle {
namespace {

constexpr SSize kPhoto{6000, 4000};
constexpr SSize kWindow{1600, 1000};
constexpr int kWandRange = 50;

// Smooth colours with detail at every scale, as in a photo of clouds, so that the wand's outline winds as it would
// there: value noise of four octaves in each channel.
TMTC cloudPhoto() {
    constexpr std::array kCells{600, 150, 38, 10};
    TMTC photo(kPhoto);
    forEachBand({0, 0, kPhoto.width, kPhoto.height}, {.rowCost = kPhoto.width * 48}, [&](const SEdges& band) {
        const auto lattice = [](int octave, int channel, int x, int y) {
            uint32_t hash = lcgNext(static_cast<uint32_t>(((octave * 3 + channel) * 65537 + y) * 92821 + x));
            return static_cast<double>(lcgNext(hash) >> 24);
        };
        for (int y = band.top; y < band.bottom; ++y) {
            for (int x = 0; x < kPhoto.width; ++x) {
                std::array<int, 3> channels{};
                for (int channel = 0; channel < 3; ++channel) {
                    double value = 0, weight = 0.5;
                    for (int octave = 0; octave < std::ssize(kCells); ++octave, weight /= 2) {
                        const int cell = kCells[octave], cx = x / cell, cy = y / cell;
                        const double fx = double(x % cell) / cell, fy = double(y % cell) / cell;
                        const double top =
                            lattice(octave, channel, cx, cy) * (1 - fx) + lattice(octave, channel, cx + 1, cy) * fx;
                        const double bottom = lattice(octave, channel, cx, cy + 1) * (1 - fx) +
                                              lattice(octave, channel, cx + 1, cy + 1) * fx;
                        value += weight * (top * (1 - fy) + bottom * fy);
                    }
                    channels[channel] = static_cast<int>(value / 0.9375);
                }
                photo.setPixel(x, y, makeArgb(255, channels[0], channels[1], channels[2]));
            }
        }
    });
    return photo;
}

struct SWandPicture {
    SWandPicture() {
        const int layer = picture.addLayer(cloudPhoto());
        picture.paper.magicWand(layer, {.point = {kPhoto.width / 2, kPhoto.height / 2}, .tolerance = kWandRange},
                                eCombineMode::New);
        picture.paper.updateAll();
    }
    CTestPicture picture{kPhoto};
};

TPaper& wandPicture() {
    static SWandPicture wand;
    return wand.picture.paper;
}

void antsStep(benchmark::State& state) {
    QApplication& app = benchApplication();
    TPaper& paper = wandPicture();
    CPaperView& view = paper.view();
    view.setViewSize(kWindow);
    const auto scales = CPaperView::getZoomTable();
    const auto percent = [&](float scale) { return static_cast<int64_t>(std::lround(scale * 100)); };
    const auto level = std::ranges::find_if(scales, [&](float scale) { return percent(scale) == state.range(0); });
    view.setZoomLevel(kMinZoomLevel + static_cast<int>(level - scales.begin()));
    view.setScrollPos({kPhoto.width / 2, kPhoto.height / 2});
    view.setViewOffset({kWindow.width / 2, kWindow.height / 2});
    CCanvasSurface surface(paper, nullptr);
    surface.resize(kWindow.width, kWindow.height);
    surface.show();
    app.processEvents();
    for (auto _ : state) {
        surface.stepAnts();
        app.processEvents();
    }
}
// At 15 %, 50 % and 100 %.
BENCHMARK(antsStep)->Name("ants/wand")->Arg(15)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pictarelle
