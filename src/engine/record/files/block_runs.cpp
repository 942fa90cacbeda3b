#include "engine/record/files/block_runs.h"

#include "engine/io/compressor.h"

namespace pictarelle {
namespace {

constexpr int kMostPixelBlocksInRun = 16;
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

template <class Pixel> int runLength(const CBlockImage<Pixel>& image, int first) {
    const bool allocated = blockByNumber(image, first).isAllocated();
    const int end = allocated ? std::min(first + kMostPixelBlocksInRun, blockTotal(image)) : blockTotal(image);
    int next = first + 1;
    while (next < end && blockByNumber(image, next).isAllocated() == allocated) ++next;
    return next - first;
}

template <class Pixel> void writeRun(CByteWriter& out, const CBlockImage<Pixel>& image, int first, int count) {
    CByteWriter raw;
    for (int number = first; number < first + count; ++number) {
        const SBlockDesc<Pixel>& block = blockByNumber(image, number);
        if (block.isAllocated())
            raw.bytes(bytesOf(block.pixels));
        else
            raw.write(uint32_t{block.uniform});
    }
    SRunHeader header{kBlockSize<Pixel>, eRunKind::Fills, count, 0, static_cast<uint32_t>(raw.size())};
    Bytes data = raw.take();
    if (blockByNumber(image, first).isAllocated()) {
        data = compressToMemory(data);
        header.kind = eRunKind::Pixels;
        header.storedLength = static_cast<uint32_t>(data.size());
    }
    writeChunk(out, kRunFormat<Pixel>.tag, header, data);
}

template <class Pixel> eStatus placePixels(CBlockImage<Pixel>& image, int first, const SRunHeader& run, ByteSpan data) {
    constexpr size_t kBlockBytes = CBlockImage<Pixel>::kBlockBytes;
    if (run.rawLength != run.blockCount * kBlockBytes || run.storedLength == 0 || run.storedLength > data.size())
        return kRunFormat<Pixel>.badSizes;
    const std::optional<Bytes> raw = decompressToMemory(data.first(run.storedLength), run.rawLength);
    if (!raw) return kRunFormat<Pixel>.badSizes;
    for (int index = 0; index < run.blockCount; ++index) {
        const int number = first + index;
        const std::span<Pixel> block = image.allocBlock(number % image.blocksAcross(), number / image.blocksAcross());
        if (block.empty()) return kRunFormat<Pixel>.notAllocated;
        std::copy_n(raw->data() + index * kBlockBytes, kBlockBytes, writableBytesOf(block).data());
    }
    return eStatus::Ok;
}

template <class Pixel> eStatus placeFills(CBlockImage<Pixel>& image, int first, const SRunHeader& run, ByteSpan data) {
    if (run.blockCount * kFillValueSize > data.size()) return kRunFormat<Pixel>.badSizes;
    CByteReader values(data);
    for (int number = first; number < first + run.blockCount; ++number) {
        const auto value = static_cast<Pixel>(values.get<uint32_t>());
        image.fillBlock(number % image.blocksAcross(), number / image.blocksAcross(), value);
    }
    return eStatus::Ok;
}

// Answers the number of blocks placed.
template <class Pixel> CResult<int> readRun(CByteReader& in, CBlockImage<Pixel>& image, int first) {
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
    const eStatus status =
        run.kind == eRunKind::Pixels ? placePixels(image, first, run, data) : placeFills(image, first, run, data);
    if (status != eStatus::Ok) return status;
    return run.blockCount;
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
    for (int first = 0; first < blockTotal(image);) {
        const int count = runLength(image, first);
        writeRun(out, image, first, count);
        first += count;
    }
}

template <class Pixel> eStatus readBlockRuns(CByteReader& in, CBlockImage<Pixel>& image) {
    for (int first = 0; first < blockTotal(image);) {
        const CResult<int> placed = readRun(in, image, first);
        if (!placed) return placed.status();
        first += *placed;
    }
    return eStatus::Ok;
}

template eStatus checkStoredGeometry<uint8_t>(const SStoredGeometry&, size_t);
template eStatus checkStoredGeometry<uint32_t>(const SStoredGeometry&, size_t);
template void writeBlockRuns(CByteWriter&, const CBlockImage<uint8_t>&);
template void writeBlockRuns(CByteWriter&, const CBlockImage<uint32_t>&);
template eStatus readBlockRuns(CByteReader&, CBlockImage<uint8_t>&);
template eStatus readBlockRuns(CByteReader&, CBlockImage<uint32_t>&);

} // namespace pictarelle
