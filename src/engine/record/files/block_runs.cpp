#include "engine/record/files/block_runs.h"

#include "engine/core/parallel.h"
#include "engine/io/compressor.h"

#include <vector>

namespace pictarelle {
namespace {

constexpr int kMostPixelBlocksInRun = 16;
// Runs that one thread takes at a time: a run of pixels is well worth handing over, but a few of them together keep
// the threads from queueing for work.
constexpr int64_t kRunsPerPiece = 4;
constexpr size_t kFillValueSize = 4;
// Far beyond what can be painted, and small enough for sums of sides and offsets to fit an int.
constexpr int kFarthestPixel = 1 << 24;

enum class eRunKind : uint32_t { Pixels = 1, Fills = 2 };

struct SRunHeader {
    SSize blockSize;
    eRunKind kind = eRunKind::Pixels;
    int blockCount = 0;
    uint32_t storedLength = 0; // 0 for fills
    uint32_t rawLength = 0;
    void fields(auto& io) { io(blockSize, kind, blockCount, storedLength, rawLength, SPadding{8}); }
};

struct SRunFormat {
    uint32_t tag;
    eStatus badGeometry;
    eStatus empty;
    eStatus badKind;
    eStatus badSizes;
    eStatus notAllocated;
};

template <class Pixel>
constexpr SRunFormat kRunFormat{kLayerRunTag,          eStatus::LayerBlockGeometry, eStatus::LayerRunEmpty,
                                eStatus::LayerRunKind, eStatus::LayerRunSizes,      eStatus::LayerBlockNotAllocated};
template <>
constexpr SRunFormat kRunFormat<uint8_t>{kMaskRunTag,           eStatus::MaskBlockGeometry,
                                         eStatus::MaskRunEmpty, eStatus::MaskRunKind,
                                         eStatus::MaskRunSizes, eStatus::MaskBlockNotAllocated};

template <class Pixel> constexpr SSize kBlockSize{CBlockImage<Pixel>::kSide, CBlockImage<Pixel>::kSide};

template <class Pixel> int blockTotal(const CBlockImage<Pixel>& image) {
    return image.blocksAcross() * image.blocksDown();
}

template <class Pixel> const SBlockDesc<Pixel>& blockByNumber(const CBlockImage<Pixel>& image, int number) {
    return *image.blockAt(number % image.blocksAcross(), number / image.blocksAcross());
}

// A stretch of blocks in row-major order.
struct SBlockRange {
    int first = 0;
    int count = 0;
};

template <class Pixel> int runLength(const CBlockImage<Pixel>& image, int first) {
    const bool allocated = blockByNumber(image, first).isAllocated();
    const int end = allocated ? std::min(first + kMostPixelBlocksInRun, blockTotal(image)) : blockTotal(image);
    int next = first + 1;
    while (next < end && blockByNumber(image, next).isAllocated() == allocated) ++next;
    return next - first;
}

template <class Pixel> std::vector<SBlockRange> planRuns(const CBlockImage<Pixel>& image) {
    std::vector<SBlockRange> runs;
    for (int first = 0; first < blockTotal(image); first += runs.back().count)
        runs.push_back({first, runLength(image, first)});
    return runs;
}

// `raw` and `compressor` are reused from run to run.
template <class Pixel>
void writeRun(CByteWriter& out, const CBlockImage<Pixel>& image, SBlockRange run, CByteWriter& raw,
              CCompressor& compressor) {
    raw.cutBack(0);
    for (int number = run.first; number < run.first + run.count; ++number) {
        const SBlockDesc<Pixel>& block = blockByNumber(image, number);
        if (block.isAllocated())
            raw.bytes(bytesOf(block.pixels));
        else
            raw.write(uint32_t{block.uniform});
    }
    SRunHeader header{kBlockSize<Pixel>, eRunKind::Fills, run.count, 0, static_cast<uint32_t>(raw.size())};
    if (!blockByNumber(image, run.first).isAllocated()) {
        writeChunk(out, kRunFormat<Pixel>.tag, header, raw.data());
        return;
    }
    const Bytes data = compressor.compress(raw.data());
    header.kind = eRunKind::Pixels;
    header.storedLength = static_cast<uint32_t>(data.size());
    writeChunk(out, kRunFormat<Pixel>.tag, header, data);
}

template <class Pixel>
void writeRuns(CByteWriter& out, const CBlockImage<Pixel>& image, std::span<const SBlockRange> runs) {
    CByteWriter raw;
    CCompressor compressor;
    for (const SBlockRange& run : runs) writeRun(out, image, run, raw, compressor);
}

// A run as the file has it, checked but not yet placed.
struct SStoredRun {
    int first = 0;
    SRunHeader header;
    ByteSpan data;
    size_t end = 0; // where the reader stands after it
};

template <class Pixel> using TBandBlocks = typename CBlockImage<Pixel>::CBandWriter::CBand;

template <class Pixel> eStatus checkPixelSizes(const SRunHeader& run, ByteSpan data) {
    constexpr size_t kBlockBytes = CBlockImage<Pixel>::kBlockBytes;
    const bool fits = run.rawLength == run.blockCount * kBlockBytes && run.storedLength != 0 &&
                      run.storedLength <= data.size() && canDecompressTo(run.storedLength, run.rawLength);
    return fits ? eStatus::Ok : kRunFormat<Pixel>.badSizes;
}

// Everything but unpacking the pixels. Answers the run, or why it cannot be read.
template <class Pixel> CResult<SStoredRun> readRunHeader(CByteReader& in, const CBlockImage<Pixel>& image, int first) {
    const SRunFormat& format = kRunFormat<Pixel>;
    SChunkHead head;
    SRunHeader run;
    if (!in.read(head, run)) return eStatus::ShortRead;
    if (head.tag != format.tag) return eStatus::WrongTag;
    if (run.blockSize != kBlockSize<Pixel>) return format.badGeometry;
    if (run.kind != eRunKind::Pixels && run.kind != eRunKind::Fills) return format.badKind;
    if (run.blockCount < 1) return format.empty;
    if (run.blockCount > blockTotal(image) - first || head.length < recordSize<SRunHeader>()) return format.badSizes;
    const ByteSpan data = in.bytes(head.length - recordSize<SRunHeader>());
    if (!in.ok()) return eStatus::ShortRead;
    if (run.kind == eRunKind::Fills && run.blockCount * kFillValueSize > data.size()) return format.badSizes;
    if (run.kind == eRunKind::Pixels)
        if (const eStatus status = checkPixelSizes<Pixel>(run, data); status != eStatus::Ok) return status;
    return SStoredRun{first, run, data, in.position()};
}

// Fills set an unallocated block to their value and fill an allocated one, as fillBlock does. `raw` is reused from run
// to run. A run of pixels that cannot be unpacked places nothing; one whose blocks cannot all be had keeps those
// before the first that could not.
template <class Pixel>
eStatus placeRun(TBandBlocks<Pixel>& blocks, int across, const SStoredRun& run, Bytes& raw,
                 CDecompressor& decompressor) {
    const auto blockAt = [&](int index) { return SPoint{(run.first + index) % across, (run.first + index) / across}; };
    if (run.header.kind == eRunKind::Fills) {
        CByteReader values(run.data);
        for (int index = 0; index < run.header.blockCount; ++index) {
            const auto value = static_cast<Pixel>(values.get<uint32_t>());
            const SPoint block = blockAt(index);
            if (!blocks.setUniform(block.x, block.y, value))
                std::ranges::fill(blocks.allocate(block.x, block.y), value);
        }
        return eStatus::Ok;
    }
    constexpr size_t kBlockBytes = CBlockImage<Pixel>::kBlockBytes;
    raw.resize(run.header.rawLength);
    if (!decompressor.decompress(run.data.first(run.header.storedLength), raw)) return kRunFormat<Pixel>.badSizes;
    for (int index = 0; index < run.header.blockCount; ++index) {
        const SPoint block = blockAt(index);
        const std::span<Pixel> pixels = blocks.allocateToOverwrite(block.x, block.y);
        if (pixels.empty()) return kRunFormat<Pixel>.notAllocated;
        std::copy_n(raw.data() + index * kBlockBytes, kBlockBytes, writableBytesOf(pixels).data());
    }
    return eStatus::Ok;
}

} // namespace

template <class Pixel> eStatus checkStoredGeometry(const SStoredGeometry& geometry, size_t bytesLeft) {
    constexpr int kSide = CBlockImage<Pixel>::kSide;
    constexpr SEdges kReach{-kFarthestPixel, -kFarthestPixel, kFarthestPixel, kFarthestPixel};
    const SSize size = geometry.imageSize;
    if (!sizeCovers({kFarthestPixel, kFarthestPixel}, size)) return eStatus::ImageTooLarge;
    if (size.isEmpty() || !edgesContain(kReach, geometry.offset)) return kRunFormat<Pixel>.badGeometry;
    const SSize grid{(size.width + kSide - 1) / kSide, (size.height + kSide - 1) / kSide};
    if (geometry.blockSize != kBlockSize<Pixel> || geometry.blockGrid != grid) return kRunFormat<Pixel>.badGeometry;
    // Not even the best compression stores a block in fewer bytes than a fill value takes.
    return static_cast<uint64_t>(grid.area()) <= bytesLeft / kFillValueSize ? eStatus::Ok : kRunFormat<Pixel>.badSizes;
}

template <class Pixel> void writeBlockRuns(CByteWriter& out, const CBlockImage<Pixel>& image) {
    const std::vector<SBlockRange> runs = planRuns(image);
    // Each run is a stream of its own, so its bytes are the same whichever thread makes them; the pieces are joined
    // in order.
    std::vector<Bytes> pieces((runs.size() + kRunsPerPiece - 1) / kRunsPerPiece);
    parallelFor(std::ssize(runs), kRunsPerPiece, [&](int64_t begin, int64_t end) {
        const std::span<const SBlockRange> mine = std::span(runs).subspan(begin, end - begin);
        if (mine.size() == runs.size()) return writeRuns(out, image, mine);
        CByteWriter piece;
        writeRuns(piece, image, mine);
        pieces[begin / kRunsPerPiece] = piece.take();
    });
    // Room for all at once: grown piece by piece, a large layer would be copied and its fresh memory touched again and
    // again.
    size_t joined = out.size();
    for (const Bytes& piece : pieces) joined += piece.size();
    out.reserve(joined);
    for (const Bytes& piece : pieces) out.bytes(piece);
}

template <class Pixel> eStatus readBlockRuns(CByteReader& in, CBlockImage<Pixel>& image) {
    // The headers are read first, and the runs placed afterwards, so that a damaged run leaves the blocks before it and
    // nothing after it, as reading run after run would.
    std::vector<SStoredRun> runs;
    eStatus headerStatus = eStatus::Ok;
    for (int first = 0; first < blockTotal(image); first += runs.back().header.blockCount) {
        CResult<SStoredRun> run = readRunHeader(in, image, first);
        if (!run) {
            headerStatus = run.status();
            break;
        }
        runs.push_back(*run);
    }

    // Pieces of runs are placed at once, each into its own blocks, and what lies after the first run that failed is
    // taken back.
    std::vector<eStatus> statuses(runs.size(), eStatus::Ok);
    typename CBlockImage<Pixel>::CBandWriter writer(image, image.getBounds(), CBlockImage<Pixel>::eMarking::Handed);
    const auto firstBlock = [&](int64_t index) {
        return index < std::ssize(runs) ? runs[index].first : runs.back().first + runs.back().header.blockCount;
    };
    writer.writePieces(
        std::ssize(runs), kRunsPerPiece, firstBlock, [&](int64_t begin, int64_t end, TBandBlocks<Pixel>& blocks) {
            Bytes raw;
            CDecompressor decompressor;
            for (int64_t index = begin; index < end; ++index) {
                statuses[index] = placeRun<Pixel>(blocks, image.blocksAcross(), runs[index], raw, decompressor);
                if (statuses[index] != eStatus::Ok) break;
            }
        });
    const auto failed = std::ranges::find_if(statuses, [](eStatus status) { return status != eStatus::Ok; });
    if (failed != statuses.end()) {
        const SStoredRun& run = runs[failed - statuses.begin()];
        writer.discardFrom(run.first + run.header.blockCount);
        in.seek(run.end);
        return *failed;
    }
    return headerStatus;
}

template eStatus checkStoredGeometry<uint8_t>(const SStoredGeometry&, size_t);
template eStatus checkStoredGeometry<uint32_t>(const SStoredGeometry&, size_t);
template void writeBlockRuns(CByteWriter&, const CBlockImage<uint8_t>&);
template void writeBlockRuns(CByteWriter&, const CBlockImage<uint32_t>&);
template eStatus readBlockRuns(CByteReader&, CBlockImage<uint8_t>&);
template eStatus readBlockRuns(CByteReader&, CBlockImage<uint32_t>&);

} // namespace pictarelle
