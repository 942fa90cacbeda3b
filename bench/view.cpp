// Drawing a large picture's window: the whole window after a change of zoom, angle or smoothing, and what a pan draws,
// beside the floor of reading once the picture's pixels that the window covers.
#include "engine/core/fixed.h"
#include "engine/core/parallel.h"
#include "engine/core/random.h"
#include "engine/document/view/paper_view.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace pictarelle {
namespace {

constexpr SSize kPicture{10000, 10000};
constexpr SSize kWindow{1600, 1000};
constexpr SPoint kPan{40, 25};
// Half the width of the screen, as the window keeps it around the picture.
constexpr int kScrollMargin = 960;
constexpr float kTurn = 43;

// Built once: filling it takes longer than what is timed. Opaque random colours.
const TMTC& largePicture() {
    static const TMTC picture = [] {
        TMTC noise(kPicture);
        forEachBand({0, 0, kPicture.width, kPicture.height}, {.rowCost = kPicture.width}, [&](const SEdges& band) {
            uint32_t random = static_cast<uint32_t>(band.top) * 2654435761u + 1;
            for (int y = band.top; y < band.bottom; ++y)
                for (uint32_t& pixel : noise.row(y)) pixel = (random = lcgNext(random)) | 0xFF000000;
        });
        return noise;
    }();
    return picture;
}

// The picture's middle in the middle of the window, as the window places it.
struct SPlacedView {
    SPlacedView(int zoomLevel, bool turned, bool smooth) {
        view.setViewSize(kWindow);
        view.setZoomLevel(zoomLevel);
        view.setSmoothView(smooth);
        if (turned) {
            view.setViewAngleDeg(kTurn);
            view.setViewOrigin({kPicture.width / 2.0f, kPicture.height / 2.0f});
        }
        const float scale = view.getZoomScale();
        scroll = {truncToInt(kPicture.width / 2 * scale) + kScrollMargin - kWindow.width / 2,
                  truncToInt(kPicture.height / 2 * scale) + kScrollMargin - kWindow.height / 2};
        applyScroll();
    }

    // What the window does with a drag of the picture by `vector`.
    void pan(SPoint vector) {
        if (view.isRotated()) return view.moveViewBy(vector);
        scroll = scroll - vector;
        applyScroll();
    }

    void applyScroll() {
        const double scale = view.getZoomScale();
        const auto gapBefore = [](int position) { return std::max(kScrollMargin - position, 0); };
        const auto firstVisible = [&](int position) {
            return truncToInt(std::max(position - kScrollMargin, 0) / scale);
        };
        view.setViewOffset({gapBefore(scroll.x), gapBefore(scroll.y)});
        view.setScrollPos({firstVisible(scroll.x), firstVisible(scroll.y)});
    }

    CPaperView view;
    SPoint scroll;
};

int zoomLevelOf(int64_t percent) {
    const auto scales = CPaperView::getZoomTable();
    const auto found = std::ranges::find_if(scales, [&](float scale) { return truncToInt(scale * 100) == percent; });
    return kMinZoomLevel + static_cast<int>(found - scales.begin());
}

void drawWhole(benchmark::State& state, bool turned, bool smooth) {
    const TMTC& picture = largePicture();
    SPlacedView placed(zoomLevelOf(state.range(0)), turned, smooth);
    for (auto _ : state) {
        // Off and on again, which draws the whole window as a change of zoom does.
        placed.view.setSmoothView(!smooth);
        placed.view.markStale({});
        state.PauseTiming();
        benchmark::DoNotOptimize(placed.view.render(picture, eBackdrop::None).getPixel(0, 0));
        placed.view.setSmoothView(smooth);
        state.ResumeTiming();
        benchmark::DoNotOptimize(placed.view.render(picture, eBackdrop::None).getPixel(0, 0));
    }
}

// Back and forth, so that each pan starts from a window that is all drawn.
void drawPan(benchmark::State& state, bool turned, bool smooth) {
    const TMTC& picture = largePicture();
    SPlacedView placed(zoomLevelOf(state.range(0)), turned, smooth);
    benchmark::DoNotOptimize(placed.view.render(picture, eBackdrop::None).getPixel(0, 0));
    int sign = 1;
    for (auto _ : state) {
        placed.pan({sign * kPan.x, sign * kPan.y});
        sign = -sign;
        benchmark::DoNotOptimize(placed.view.render(picture, eBackdrop::None).getPixel(0, 0));
    }
}

// Each covered pixel read once, on the same threads: the rows of the canvas that the window meets, each from where the
// window's outline enters it to where it leaves.
void readCovered(benchmark::State& state, bool turned) {
    const TMTC& picture = largePicture();
    const CPaperView& view = SPlacedView(zoomLevelOf(state.range(0)), turned, true).view;
    const SPointF corners[] = {view.windowToCanvasF({0, 0}), view.windowToCanvasF({float(kWindow.width), 0}),
                               view.windowToCanvasF({float(kWindow.width), float(kWindow.height)}),
                               view.windowToCanvasF({0, float(kWindow.height)})};
    const auto span = [&](int y) {
        const double middle = y + 0.5;
        double left = kPicture.width, right = 0;
        for (int side = 0; side < 4; ++side) {
            const SPointF a = corners[side], b = corners[(side + 1) % 4];
            if ((a.y <= middle) == (b.y <= middle)) continue;
            const double x = a.x + (middle - a.y) / (b.y - a.y) * (b.x - a.x);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        return std::pair{std::clamp(truncToInt(left), 0, kPicture.width),
                         std::clamp(truncToInt(std::ceil(right)), 0, kPicture.width)};
    };
    for (auto _ : state) {
        forEachBand({0, 0, kPicture.width, kPicture.height}, {.rowCost = kPicture.width}, [&](const SEdges& band) {
            uint32_t sum = 0;
            for (int y = band.top; y < band.bottom; ++y) {
                const auto [left, right] = span(y);
                for (int x = left; x < right; ++x) sum += picture.getPixel(x, y);
            }
            benchmark::DoNotOptimize(sum);
        });
    }
}

// At 6 %, 25 % and 100 %.
void atZooms(benchmark::internal::Benchmark* row) {
    row->Arg(6)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond);
}

const bool kRegistered = [] {
    for (const bool turned : {true, false}) {
        const std::string angle = turned ? "view/turned" : "view/upright";
        for (const bool smooth : {true, false}) {
            const std::string kind = angle + (smooth ? "/smooth" : "/plain");
            atZooms(benchmark::RegisterBenchmark((kind + "/whole").c_str(), drawWhole, turned, smooth));
            atZooms(benchmark::RegisterBenchmark((kind + "/pan").c_str(), drawPan, turned, smooth));
        }
        atZooms(benchmark::RegisterBenchmark((angle + "/floor").c_str(), readCovered, turned));
    }
    return true;
}();

} // namespace
} // namespace pictarelle
