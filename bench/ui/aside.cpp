// The interface thread while a large file is read or written aside: the longest that it is kept from its events, as a
// timer of its own finds it, in the whole program (offscreen) under the file's progress panel. The window answers
// within a frame, so the goal is 100 ms. Each iteration opens the picture's PNG file, or saves the picture as a layered
// file, and reports the longest gap between two ticks of a 1 ms timer while the work ran aside.
#include "application.h"
#include "engine/io/image_file.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/opening.h"
#include "engine/workspace/documents/saving.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/settings/command_line.h"
#include "support/rasters.h"
#include "support/temp_folder.h"
#include "ui/app/main_form.h"
#include "ui/platform/settings_files.h"
#include "ui/platform/system_facts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace pictarelle {
namespace {

constexpr SSize kPicture{6000, 4000};
constexpr double kGoalMs = 100;

// The program with settings of its own, started once and kept for every benchmark of this file.
struct SProgram {
    SProgram() {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
            qputenv(name, QByteArray::fromStdString(home.path()));
        benchApplication();
        main = std::make_unique<TMainForm>(store, readSystemFacts(), SCommandLine{});
        main->show();
        while (!main->hasStarted()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        written = pngSaveImage(folder.file("noise.png"), randomRaster(kPicture, 7), 72, eAlpha::Drop);
    }

    const CTempFolder home, folder;
    CSettingsFiles store;
    std::unique_ptr<TMainForm> main;
    bool written = false;
};

SProgram& program() {
    static SProgram started;
    return started;
}

// The longest gap between two ticks while the main window works aside, in ms.
class CBusyWatch {
public:
    explicit CBusyWatch(const TMainForm& main) {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.callOnTimeout([this, &main] {
            const qint64 now = m_clock.nsecsElapsed();
            if (main.isWorkingAside() && m_wasAside) m_longest = std::max(m_longest, now - m_last);
            m_wasAside = main.isWorkingAside();
            m_last = now;
        });
        m_clock.start();
        m_timer.start(1);
    }

    double longestMs() const { return static_cast<double>(m_longest) / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0, m_longest = 0;
    bool m_wasAside = false;
};

void report(benchmark::State& state, double busiestMs) {
    state.counters["busiest_ms"] = busiestMs;
    state.counters["goal_ms"] = kGoalMs;
}

void readAside(benchmark::State& state) {
    SProgram& run = program();
    if (!run.written) return state.SkipWithError("no file to read");
    const std::string path = run.folder.file("noise.png");
    double busiest = 0;
    for (auto _ : state) {
        const CBusyWatch watch(*run.main);
        if (!openFile(run.main->workspace(), path)) state.SkipWithError("not opened");
        busiest = std::max(busiest, watch.longestMs());
        state.PauseTiming();
        run.main->runAction("actFileClose");
        QApplication::processEvents();
        state.ResumeTiming();
    }
    report(state, busiest);
}
BENCHMARK(readAside)->Name("aside/read")->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void writeAside(benchmark::State& state) {
    SProgram& run = program();
    CDocument* document = openFile(run.main->workspace(), run.folder.file("noise.png"));
    if (!document) return state.SkipWithError("not opened");
    double busiest = 0;
    for (auto _ : state) {
        const CBusyWatch watch(*run.main);
        if (saveByKind(*document, run.folder.file("noise.pti"), eReport::No) != eSaveResult::Saved)
            state.SkipWithError("not saved");
        busiest = std::max(busiest, watch.longestMs());
    }
    report(state, busiest);
    run.main->runAction("actFileClose");
    QApplication::processEvents();
}
BENCHMARK(writeAside)->Name("aside/write")->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace pictarelle
