// What a user waits for on a large picture: saving, opening, exporting, each filter, resampling, turning, flipping and
// reframing the layers, a long replay, and closing a huge picture with the memory that it gives back.
#include "engine/core/memory.h"
#include "engine/core/parallel.h"
#include "engine/core/random.h"
#include "engine/core/releaser.h"
#include "engine/document/layers/layer_geometry.h"
#include "engine/filters/catalogue.h"
#include "engine/filters/filter_core.h"
#include "engine/io/files.h"
#include "engine/io/image/png.h"
#include "engine/record/files/event_file.h"
#include "engine/record/files/layered_file.h"
#include "engine/record/psd/psd_file.h"
#include "engine/workspace/documents/document_list.h"
#include "engine/workspace/documents/opening.h"
#include "support/filter_samples.h"
#include "support/replays.h"
#include "support/resident_memory.h"
#include "support/temp_folder.h"
#include "support/test_workspace.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <png.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace pictarelle {
namespace {

constexpr SSize kLarge{4000, 4000};
constexpr int kLayers = 8;

// Built once, since that takes longer than most of what is timed.
TPaper& largePicture() {
    static CTestPicture picture(kLarge, 1);
    if (picture.paper.getLayerCount() == 1) {
        const TMTC subject = filterSubject(kLarge);
        for (int layer = 0; layer < kLayers; ++layer) {
            if (layer > 0) picture.paper.addLayerAt(layer, eBlendMode::Normal, 255, true);
            picture.paper.writeToLayer(layer, subject, {}, subject.getBounds());
        }
        picture.paper.selectLayer(0);
        picture.paper.updateAll();
    }
    return picture.paper;
}

void save(benchmark::State& state) {
    const CTempFolder folder;
    TPaper& paper = largePicture();
    for (auto _ : state)
        if (!writeLayeredFile(folder.file("large.pti"), paper, {})) state.SkipWithError("not saved");
}

// The disk's part of a save, and its floor: as many bytes as the picture file has, written to a new file and synced.
// The disk's floor under saving a file: writing and syncing as many bytes as the file at `made` holds.
void writeAndSyncAsMuchAs(benchmark::State& state, const std::string& made) {
    const CResult<Bytes> file = loadFromFile(made);
    const Bytes content = file ? *file : Bytes();
    state.SetLabel(std::to_string(content.size() >> 20) + " MiB");
    const std::string copy = made + ".copy";
    for (auto _ : state) {
        const int descriptor = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        for (ByteSpan rest = content; descriptor >= 0 && !rest.empty();) {
            const ssize_t written = ::write(descriptor, rest.data(), rest.size());
            if (written <= 0) break;
            rest = rest.subspan(written);
        }
        if (descriptor < 0 || fsync(descriptor) != 0 || close(descriptor) != 0) state.SkipWithError("not written");
        state.PauseTiming();
        unlink(copy.c_str());
        state.ResumeTiming();
    }
}

void writeAndSync(benchmark::State& state) {
    const CTempFolder folder;
    if (!writeLayeredFile(folder.file("large.pti"), largePicture(), {})) state.SkipWithError("not saved");
    writeAndSyncAsMuchAs(state, folder.file("large.pti"));
}

// Times read(paper) into an empty picture that makeEmpty() gives; making it and closing the opened one are not part
// of the wait.
void timeOpening(benchmark::State& state, const auto& makeEmpty, const auto& read) {
    for (auto _ : state) {
        state.PauseTiming();
        auto empty = makeEmpty();
        state.ResumeTiming();
        if (read(empty->paper) != eStatus::Ok) state.SkipWithError("not opened");
        state.PauseTiming();
        empty.reset();
        state.ResumeTiming();
    }
}

void open(benchmark::State& state) {
    const CTempFolder folder;
    if (!writeLayeredFile(folder.file("large.pti"), largePicture(), {})) state.SkipWithError("not saved");
    timeOpening(
        state, [] { return std::make_unique<SReplayRig>(); },
        [&](TPaper& paper) { return readLayeredFile(folder.file("large.pti"), paper); });
}

// Making the file of the composite, without writing it.
void exportPng(benchmark::State& state) {
    const TMTC& composite = largePicture().compositeImage();
    for (auto _ : state)
        if (!encodePng(composite, 72, eAlpha::Drop)) state.SkipWithError("not encoded");
}

// A photograph of 16 bits a channel, as a scanner or a raw converter writes it: the grainy test image in the high
// bytes and noise in the low ones, filtered and deflated as libpng does by default.
std::string writeDeepPng(const std::string& path, SSize size) {
    const TMTC subject = filterSubject(size);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<uint8_t> row(static_cast<size_t>(size.width) * 6);
    uint32_t random = 1;
    if (file && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, size.width, size.height, 16, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < size.height; ++y) {
            uint8_t* out = row.data();
            for (const uint32_t pixel : subject.row(y))
                for (const uint8_t high : {redOf(pixel), greenOf(pixel), blueOf(pixel)}) {
                    *out++ = high;
                    *out++ = static_cast<uint8_t>((random = lcgNext(random)) >> 24);
                }
            png_write_row(png, row.data());
        }
        png_write_end(png, info);
    }
    png_destroy_write_struct(&png, &info);
    if (file) std::fclose(file);
    return path;
}

const std::string& deepPng() {
    static const CTempFolder folder;
    static const std::string path = writeDeepPng(folder.file("deep.png"), kLarge);
    return path;
}

// Opening that file as a new picture, as the open command does.
void openPng(benchmark::State& state) {
    CTestWorkspace test;
    const std::string& path = deepPng();
    for (auto _ : state) {
        CDocument* document = openFile(test.workspace, path);
        if (!document) state.SkipWithError("not opened");
        state.PauseTiming();
        if (document) test.workspace.documents().close(*document);
        waitForReleases();
        state.ResumeTiming();
    }
}

// The floor of that open: libpng alone, on one thread, reading the file's rows as they are stored.
void readPngRows(benchmark::State& state) {
    const std::string& path = deepPng();
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        if (file && info && setjmp(png_jmpbuf(png)) == 0) {
            png_init_io(png, file);
            png_read_info(png, info);
            std::vector<uint8_t> row(png_get_rowbytes(png, info));
            for (png_uint_32 y = 0; y < png_get_image_height(png, info); ++y) png_read_row(png, row.data(), nullptr);
            benchmark::DoNotOptimize(row.data());
        } else {
            state.SkipWithError("not read");
        }
        png_destroy_read_struct(&png, &info, nullptr);
        if (file) std::fclose(file);
    }
}

void savePsd(benchmark::State& state) {
    const CTempFolder folder;
    TPaper& paper = largePicture();
    for (auto _ : state)
        if (writePsdFile(folder.file("large.psd"), paper) != eStatus::Ok) state.SkipWithError("not saved");
}

void writePsdSize(benchmark::State& state) {
    const CTempFolder folder;
    if (writePsdFile(folder.file("large.psd"), largePicture()) != eStatus::Ok) state.SkipWithError("not saved");
    writeAndSyncAsMuchAs(state, folder.file("large.psd"));
}

void openPsd(benchmark::State& state) {
    const CTempFolder folder;
    if (writePsdFile(folder.file("large.psd"), largePicture()) != eStatus::Ok) state.SkipWithError("not saved");
    timeOpening(
        state, [] { return std::make_unique<CTestPicture>(SSize{}); },
        [&](TPaper& paper) { return readPsdFile(folder.file("large.psd"), paper); });
}

// The memory's part of an open, and its floor: as much fresh memory as the layers' blocks take, filled on as many
// threads as share the open.
void fillMemory(benchmark::State& state) {
    constexpr int64_t kPiece = int64_t{1} << 20;
    int64_t bytes = 0;
    for (const auto& layer : largePicture().layers()) bytes += layer->image.allocatedBytes();
    state.SetLabel(std::to_string(bytes >> 20) + " MiB");
    for (auto _ : state) {
        std::unique_ptr<uint8_t[]> fresh(new uint8_t[bytes]);
        parallelFor((bytes + kPiece - 1) / kPiece, 1, [&](int64_t begin, int64_t end) {
            std::memset(fresh.get() + begin * kPiece, 1, std::min(end * kPiece, bytes) - begin * kPiece);
        });
        benchmark::DoNotOptimize(fresh.get());
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
}

// The whole command, with its undo record and the new composite.
void apply(benchmark::State& state) {
    const auto filter = static_cast<eFilter>(state.range(0));
    TPaper& paper = largePicture();
    state.SetLabel(std::string(filterInfo(filter).action));
    for (auto _ : state) {
        if (!CFlt4Core(paper, 0).apply(sampleFilterParams(filter))) state.SkipWithError("refused");
        state.PauseTiming();
        paper.undo();
        state.ResumeTiming();
    }
}

// The commands that resample, turn, flip or reframe layers, each with its undo record and the new composite.
struct STransformWait {
    const char* name;
    bool (*run)(TPaper& paper);
};
constexpr STransformWait kTransformWaits[] = {
    {"resample smooth",
     [](TPaper& paper) {
         return paper.resampleImage({3000, 3000}, eResampleMethod::Area, eLayerCopy::Attributes);
     }},
    {"resample plain",
     [](TPaper& paper) {
         return paper.resampleImage({5000, 5000}, eResampleMethod::Samples, eLayerCopy::Attributes);
     }},
    {"rotate layer", [](TPaper& paper) { return paper.rotateLayer(0, 30); }},
    {"rotate layer 90", [](TPaper& paper) { return paper.rotateLayer90(0, eTurn::Clockwise); }},
    {"scale layer",
     [](TPaper& paper) {
         return paper.scaleLayer(0, {3000, 5000});
     }},
    {"turn canvas", [](TPaper& paper) { return paper.rotateCanvas90(eTurn::Clockwise); }},
    {"flip visible", [](TPaper& paper) { return paper.transformVisibleLayers(eLayerTransform::FlipHorizontal); }},
    {"rotate visible 180", [](TPaper& paper) { return paper.transformVisibleLayers(eLayerTransform::Rotate180); }},
    {"canvas size",
     [](TPaper& paper) {
         return paper.resizeCanvasEx({4500, 4500}, 4, eLayerCopy::Attributes);
     }},
    {"cut canvas",
     [](TPaper& paper) {
         return paper.resizeCanvas({100, 100, 3000, 3000});
     }},
};

void transform(benchmark::State& state) {
    const STransformWait& wait = kTransformWaits[state.range(0)];
    TPaper& paper = largePicture();
    state.SetLabel(wait.name);
    for (auto _ : state) {
        if (!wait.run(paper)) state.SkipWithError("refused");
        state.PauseTiming();
        paper.undo();
        state.ResumeTiming();
    }
}

// Short strokes all over a picture, each composed as a playback shows it.
void replay(benchmark::State& state) {
    constexpr int kSide = 2000, kStrokes = 5000, kPoints = 30;
    const CTempFolder folder;
    CTestPicture picture({kSide, kSide});
    picture.kit.stroke.setWidth(8);
    uint32_t random = 1;
    const auto anywhere = [&] { return static_cast<float>(((random = lcgNext(random)) >> 8) % kSide); };
    for (int stroke = 0; stroke < kStrokes; ++stroke) {
        SStrokePoint point{anywhere(), anywhere(), 1};
        picture.paper.strokeBegin(point);
        for (int count = 1; count < kPoints; ++count) picture.paper.strokeMove(point = {point.x + 4, point.y + 3, 1});
        picture.paper.strokeEnd();
    }
    if (!saveEventFile(folder.file("long.pe4"), picture.paper, {})) state.SkipWithError("not saved");

    for (auto _ : state) {
        SReplayRig rig;
        rig.replayer.openForReplay(folder.file("long.pe4"));
        if (rig.playOn() != eReplayTick::Ended) state.SkipWithError("an event failed");
    }
}

// Closing the last picture, 8 layers of 10000 x 10000 whose every block is allocated, opened from its file as the user
// would, until its memory has been given back. The counters give the memory that the process holds before the
// picture is opened, while it is open, and after it is closed, and how long the closing thread waits.
void closeLast(benchmark::State& state) {
    constexpr SSize kHuge{10000, 10000};
    constexpr int kTileSide = 1000;
    CTestWorkspace test;
    const std::string path = test.folder.file("huge.pti");
    {
        // Flat blocks with one pixel of another colour each: every block is kept, and the file stays small.
        TMTC tile(kTileSide, kTileSide);
        tile.fillAll(0xFF8090A0);
        for (int y = 0; y < kTileSide; y += CBlockVMTC::kSide)
            for (int x = 0; x < kTileSide; x += CBlockVMTC::kSide) tile.setPixel(x, y, kOpaqueBlack);
        CTestPicture picture(kHuge);
        for (int layer = 0; layer < kLayers; ++layer) {
            if (layer > 0) picture.paper.addLayerAt(layer, eBlendMode::Normal, 255, true);
            for (int y = 0; y < kHuge.height; y += kTileSide)
                for (int x = 0; x < kHuge.width; x += kTileSide)
                    picture.paper.writeToLayer(layer, tile, {x, y}, tile.getBounds());
        }
        if (!writeLayeredFile(path, picture.paper, {})) state.SkipWithError("not saved");
    }
    // What making the file left behind is not the picture's to give back.
    returnFreedMemory();
    double before = 0, open = 0, after = 0, closer = 0;
    for (auto _ : state) {
        state.PauseTiming();
        before = static_cast<double>(residentBytes());
        CDocument* document = openFile(test.workspace, path);
        if (!document) state.SkipWithError("not opened");
        open = static_cast<double>(residentBytes());
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        test.workspace.documents().close(*document);
        closer = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        waitForReleases();
        state.PauseTiming();
        after = static_cast<double>(residentBytes());
        state.ResumeTiming();
    }
    constexpr double kMegabyte = 1 << 20;
    state.counters["before_MB"] = before / kMegabyte;
    state.counters["open_MB"] = open / kMegabyte;
    state.counters["closed_MB"] = after / kMegabyte;
    state.counters["closer_ms"] = closer;
}

// The floor of closing: the system taking back as much memory as the picture's layers hold, written all over.
void closeFloor(benchmark::State& state) {
    constexpr size_t kBytes = size_t{8} * 10000 * 10000 * 4;
    for (auto _ : state) {
        state.PauseTiming();
        void* memory = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) {
            state.SkipWithError("no memory");
            break;
        }
        std::memset(memory, 1, kBytes);
        state.ResumeTiming();
        munmap(memory, kBytes);
    }
}

BENCHMARK(save)->Name("wait/save")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(writeAndSync)->Name("wait/save/disk-floor")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(open)->Name("wait/open")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(exportPng)->Name("wait/png")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(openPng)->Name("wait/png open")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(readPngRows)->Name("wait/png open/libpng-floor")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(savePsd)->Name("wait/psd save")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(writePsdSize)->Name("wait/psd save/disk-floor")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(openPsd)->Name("wait/psd open")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(fillMemory)->Name("wait/open/memory-floor")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(replay)->Name("wait/replay")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(closeLast)->Name("wait/close")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(closeFloor)->Name("wait/close floor")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(transform)
    ->Name("wait/transform")
    ->DenseRange(0, std::ssize(kTransformWaits) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(apply)->Name("wait/filter")->DenseRange(0, kFilterCount - 1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pictarelle
