#include "engine/io/image/png.h"

#include "engine/core/parallel.h"
#include "engine/io/byte_reader.h"
#include "engine/io/compressor.h"
#include "engine/io/image/png_rows.h"

#include <libdeflate.h>
#include <png.h>

#include <atomic>
#include <vector>

namespace pictarelle {
namespace {

// One reading by libpng. It reports an error by a jump back into `attempt`, so a step must own nothing with a
// destructor.
class CPngSession {
public:
    CPngSession() {
        png = png_create_read_struct(
            PNG_LIBPNG_VER_STRING, nullptr, [](png_structp failed, png_const_charp) { png_longjmp(failed, 1); },
            [](png_structp, png_const_charp) {});
        info = png_create_info_struct(png);
    }

    ~CPngSession() { png_destroy_read_struct(&png, &info, nullptr); }

    CPngSession(const CPngSession&) = delete;
    CPngSession& operator=(const CPngSession&) = delete;

    template <class Step> bool attempt(const Step& step) {
        if (!info) return false;
        if (setjmp(png_jmpbuf(png))) return false;
        step();
        return true;
    }

    png_structp png = nullptr;
    png_infop info = nullptr;
};

void readBytes(png_structp png, png_bytep target, size_t count) {
    CByteReader& in = *static_cast<CByteReader*>(png_get_io_ptr(png));
    const ByteSpan source = in.bytes(count);
    if (!in.ok()) png_error(png, "short read");
    std::copy(source.begin(), source.end(), target);
}

void readHeader(png_structp png, png_infop info, CByteReader& in) {
    png_set_read_fn(png, &in, readBytes);
    // Texts and profiles can be made to unpack to any size, and of the optional chunks we use only the resolution.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, reinterpret_cast<png_const_bytep>("pHYs"), 1);
    png_read_info(png, info);
}

SSize declaredSize(png_structp png, png_infop info) {
    return {saturateToInt(png_get_image_width(png, info)), saturateToInt(png_get_image_height(png, info))};
}

// libpng inflates through zlib, at about half the pace of the decompressor, so the image data of a file whose data is
// whole and sound is read here: the IDAT chunks checked and joined on every core, inflated in one go, and the rows
// unfiltered on one thread while the others make pixels of those already done. Whatever this refuses, damage above
// all, is left to libpng, which alone decides what such a file gives; so is an interlaced image.
constexpr std::array<uint8_t, 4> kDataType{'I', 'D', 'A', 'T'};
constexpr size_t kChunkHead = 8;
constexpr uint32_t kLargestChunk = 0x7FFFFFFF;
// The unfiltering thread tells the others of its progress every so many rows.
constexpr int kRowsPerNotice = 16;

struct SDataChunk {
    ByteSpan typeAndBody; // what the CRC covers
    uint32_t crc = 0;
};

// The run of IDAT chunks that begins at `start`. None when one of them is cut short.
std::optional<std::vector<SDataChunk>> dataChunks(ByteSpan file, size_t start) {
    CByteReader in(file, std::endian::big);
    std::vector<SDataChunk> chunks;
    if (!in.seek(start)) return std::nullopt;
    while (in.remaining() >= kChunkHead) {
        const size_t at = in.position();
        const auto length = in.get<uint32_t>();
        if (!std::ranges::equal(in.bytes(kDataType.size()), kDataType)) break;
        if (length > kLargestChunk || !in.skip(length)) return std::nullopt;
        const auto crc = in.get<uint32_t>();
        if (!in.ok()) return std::nullopt;
        chunks.push_back({file.subspan(at + sizeof(length), kDataType.size() + length), crc});
    }
    return chunks;
}

// The chunks' data as one stream; not valid when a CRC is wrong or memory short.
CBuffer<uint8_t> joinedStream(const std::vector<SDataChunk>& chunks, const std::vector<size_t>& starts) {
    CBuffer<uint8_t> stream = CBuffer<uint8_t>::uncleared(static_cast<int64_t>(starts.back()));
    if (!stream) return stream;
    std::atomic<bool> sound{true};
    parallelFor(static_cast<int64_t>(chunks.size()), grainFor(static_cast<int64_t>(stream.size() / chunks.size() + 1)),
                [&](int64_t begin, int64_t end) {
                    for (auto i = static_cast<size_t>(begin); i < static_cast<size_t>(end); ++i) {
                        const ByteSpan checked = chunks[i].typeAndBody;
                        if (libdeflate_crc32(0, checked.data(), checked.size()) != chunks[i].crc)
                            sound.store(false, std::memory_order_relaxed);
                        std::ranges::copy(checked.subspan(kDataType.size()), stream.begin() + starts[i]);
                    }
                });
    return sound ? std::move(stream) : CBuffer<uint8_t>();
}

SPngRowLayout rowLayout(png_structp png, png_infop info) {
    return {static_cast<ePngColor>(png_get_color_type(png, info)), png_get_bit_depth(png, info),
            saturateToInt(png_get_image_width(png, info))};
}

// What libpng's expansion takes from the palette and the transparency chunks, as it has read them.
SPngColors colorsFromChunks(png_structp png, png_infop info, const SPngRowLayout& layout) {
    png_colorp entries = nullptr;
    int entryCount = 0;
    std::vector<std::array<uint8_t, 3>> palette;
    if (png_get_PLTE(png, info, &entries, &entryCount) != 0)
        for (int i = 0; i < entryCount; ++i) palette.push_back({entries[i].red, entries[i].green, entries[i].blue});
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    png_color_16p key = nullptr;
    std::optional<std::array<uint16_t, 3>> transparent;
    ByteSpan paletteAlpha;
    if (png_get_tRNS(png, info, &alphas, &alphaCount, &key) != 0) {
        if (layout.color == ePngColor::Palette && alphas)
            paletteAlpha = {alphas, static_cast<size_t>(alphaCount)};
        else if (layout.color == ePngColor::Grey && key)
            transparent = {key->gray, 0, 0};
        else if (layout.color == ePngColor::Rgb && key)
            transparent = {key->red, key->green, key->blue};
    }
    return pngColors(layout, palette, paletteAlpha, transparent);
}

// Unfilters `raw`, rows with their filter's byte, in place and makes the image's pixels of it, a batch of rows at a
// time so that the calling thread can tell of them. False for a filter that does not exist.
bool pixelsFromRows(const SPngRowLayout& layout, const SPngColors& colors, std::span<uint8_t> raw, TMTC& image,
                    const TReadProgress& progress) {
    const size_t rowBytes = layout.rowBytes(), stride = rowBytes + 1;
    const int height = image.height();
    std::atomic<int> unfiltered{0};
    std::atomic<bool> sound{true};
    const auto unfilter = [&] {
        const Bytes zeros(rowBytes);
        ByteSpan above = zeros;
        for (int y = 0; y < height; ++y) {
            const std::span<uint8_t> line = raw.subspan(y * stride, stride);
            if (!unfilterRow(line[0], line.subspan(1), above, layout.filterStep())) {
                sound.store(false, std::memory_order_relaxed);
                break;
            }
            above = line.subspan(1);
            if ((y + 1) % kRowsPerNotice == 0) {
                unfiltered.store(y + 1, std::memory_order_release);
                unfiltered.notify_all();
            }
        }
        unfiltered.store(height, std::memory_order_release);
        unfiltered.notify_all();
    };
    const auto convertBand = [&](const SEdges& band) {
        for (int y = band.top; y < band.bottom; ++y) {
            for (int done = unfiltered.load(std::memory_order_acquire); done <= y;
                 done = unfiltered.load(std::memory_order_acquire))
                unfiltered.wait(done, std::memory_order_acquire);
            if (!sound.load(std::memory_order_relaxed)) return;
            pngRowToPixels(layout, colors, raw.subspan(y * stride + 1, rowBytes), image.row(y));
        }
    };
    const auto convert = [&] {
        CRowsRead rowsRead(progress, height);
        for (int top = 0; top < height && sound.load(std::memory_order_relaxed); top += rowsRead.batch()) {
            const int bottom = std::min(height, top + rowsRead.batch());
            forEachBand({0, top, image.width(), bottom}, {.rowCost = static_cast<int64_t>(stride)}, convertBand);
            rowsRead.tell(bottom);
        }
    };
    runBeside(unfilter, convert);
    return sound.load();
}

void touchShared(std::span<uint8_t> memory) {
    constexpr int64_t kPiece = int64_t{1} << 20;
    parallelFor(static_cast<int64_t>((memory.size() + kPiece - 1) / kPiece), 1, [&](int64_t begin, int64_t end) {
        const std::span<uint8_t> piece =
            memory.subspan(begin * kPiece, std::min<size_t>(memory.size(), end * kPiece) - begin * kPiece);
        std::ranges::fill(piece, 0);
    });
}

// False, the image perhaps part written, where libpng is to read the data instead.
bool readDirectly(png_structp png, png_infop info, ByteSpan file, size_t dataStart, TMTC& image,
                  const TReadProgress& progress) {
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) return false;
    const SPngRowLayout layout = rowLayout(png, info);
    const std::optional<std::vector<SDataChunk>> chunks = dataChunks(file, dataStart);
    if (!chunks || chunks->empty()) return false;
    const uint64_t rawBytes = (layout.rowBytes() + 1) * static_cast<uint64_t>(image.height());
    // Where each chunk's data goes in the stream. A total that the stream cannot describe is libpng's to refuse.
    std::vector<size_t> starts{0};
    for (const SDataChunk& chunk : *chunks)
        starts.push_back(starts.back() + chunk.typeAndBody.size() - kDataType.size());
    if (rawBytes > kMaxBlockBytes || !canDecompressTo(starts.back(), rawBytes)) return false;
    const CBuffer<uint8_t> stream = joinedStream(*chunks, starts);
    if (!stream) return false;
    CBuffer<uint8_t> raw = CBuffer<uint8_t>::uncleared(static_cast<int64_t>(rawBytes));
    // Inflating is one stream, so the buffer's fresh pages are first touched on every core instead.
    if (raw) touchShared({raw.data(), raw.size()});
    return raw && decompress({stream.data(), stream.size()}, {raw.data(), raw.size()}) &&
           pixelsFromRows(layout, colorsFromChunks(png, info, layout), {raw.data(), raw.size()}, image, progress);
}

void readPixels(png_structp png, png_infop info, TMTC& image, const TReadProgress& progress) {
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != image.row(0).size_bytes()) png_error(png, "unexpected row size");
    CRowsRead rowsRead(progress, passes * image.height());
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < image.height(); ++y) {
            png_read_row(png, writableBytesOf(image.row(y)).data(), nullptr);
            rowsRead.tell(pass * image.height() + y + 1);
        }
}

} // namespace

std::optional<SDecodedImage> pngGetImage(ByteSpan file, const TReadProgress& progress) {
    CByteReader in(file);
    CPngSession session;
    png_structp png = session.png;
    png_infop info = session.info;
    if (!session.attempt([&] { readHeader(png, info, in); })) return std::nullopt;

    const SSize size = declaredSize(png, info);
    if (!canDecompressTo(in.remaining(), png_get_rowbytes(png, info) * size.height)) return std::nullopt;
    std::optional<SDecodedImage> image = allocateImage(size, kMaxImagePixels);
    if (!image) return std::nullopt;
    // libpng has read the first data chunk's length and type.
    if (!readDirectly(png, info, file, in.position() - kChunkHead, image->pixels, progress) &&
        !session.attempt([&] { readPixels(png, info, image->pixels, progress); }))
        return std::nullopt;
    image->dpi = dpiFromPixelsPerMeter(png_get_x_pixels_per_meter(png, info));
    return image;
}

std::optional<SSize> pngImageSize(ByteSpan file) {
    CByteReader in(file);
    CPngSession session;
    if (!session.attempt([&] { readHeader(session.png, session.info, in); })) return std::nullopt;
    return declaredSize(session.png, session.info);
}

} // namespace pictarelle
