// Writing PNG files. The image data is one zlib stream made of pieces of a fixed number of rows, each filtered and
// deflated on its own and ended at a byte boundary, so that the pieces are made on several threads at once and the
// file is the same for any number of them.
#include "engine/core/parallel.h"
#include "engine/core/pixel.h"
#include "engine/core/vectorize.h"
#include "engine/io/byte_writer.h"
#include "engine/io/image/png.h"
#include "engine/io/image/png_rows.h"

#include <zlib.h>

#include <array>
#include <new>

namespace pictarelle {
namespace {

constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<uint8_t, 4> kHeaderType{'I', 'H', 'D', 'R'}, kDensityType{'p', 'H', 'Y', 's'},
    kDataType{'I', 'D', 'A', 'T'}, kEndType{'I', 'E', 'N', 'D'};

// Enough rows for deflate to find its matches, few enough that an ordinary picture makes a piece for every thread.
constexpr int kRowsPerPiece = 64;
// How many pieces each thread makes between two reports of progress.
constexpr int kPiecesPerReport = 2;

// The settings of libpng, which give files of the size that other programs make of the same image.
constexpr int kLevel = 6;
constexpr int kWindowBits = 15;
constexpr size_t kWindowBytes = size_t{1} << kWindowBits;
constexpr int kMemoryLevel = 8;
// The stream's header for that window and level.
constexpr uint8_t kZlibHeader[] = {0x78, 0x9C};

// None, Sub, Up, Average and Paeth, by their numbers in the file.
constexpr int kFilterCount = 5;

// zlib takes a null pointer, which an empty span may have, for a request of the initial value.
uLong continueCrc(uLong crc, ByteSpan bytes) {
    return bytes.empty() ? crc : crc32_z(crc, bytes.data(), bytes.size());
}

template <class... Fields> Bytes bigEndianBytes(const Fields&... list) {
    CByteWriter out(std::endian::big);
    out.write(list...);
    return out.take();
}

struct SImageHeader {
    SSize size;
    uint8_t depth = 8;
    uint8_t colorType = 0;
    uint8_t compression = 0, filter = 0, interlace = 0;
    void fields(auto& io) { io(size.width, size.height, depth, colorType, compression, filter, interlace); }
};

constexpr uint8_t kColorTypeRgb = 2, kColorTypeRgba = 6;

struct SDensity {
    uint32_t across = 0, down = 0;
    uint8_t unit = 1; // per metre
    void fields(auto& io) { io(across, down, unit); }
};

// The bytes of a row as the file lays them out: red, green, blue and, with alpha, alpha.
template <int kChannels> PICTARELLE_VECTORIZE void packRow(std::span<const uint32_t> pixels, uint8_t* bytes) {
    for (const uint32_t pixel : pixels) {
        bytes[0] = redOf(pixel);
        bytes[1] = greenOf(pixel);
        bytes[2] = blueOf(pixel);
        if constexpr (kChannels == 4) bytes[3] = alphaOf(pixel);
        bytes += kChannels;
    }
}

// Each filter of a row at once, from the row and the one above it as they stand. The first `kStep` bytes have no
// left neighbour.
inline void filterByte(const std::array<uint8_t*, kFilterCount>& out, size_t i, uint8_t byte, uint8_t above,
                       uint8_t left, uint8_t corner) {
    out[1][i] = static_cast<uint8_t>(byte - left);
    out[2][i] = static_cast<uint8_t>(byte - above);
    out[3][i] = static_cast<uint8_t>(byte - (left + above) / 2);
    out[4][i] = static_cast<uint8_t>(byte - paethPredictor(left, above, corner));
}

template <int kStep>
PICTARELLE_VECTORIZE void filterRow(const uint8_t* __restrict row, const uint8_t* __restrict above, size_t count,
                                    std::array<uint8_t*, kFilterCount> out) {
    for (size_t i = 0; i < std::min<size_t>(kStep, count); ++i) filterByte(out, i, row[i], above[i], 0, 0);
    for (size_t i = kStep; i < count; ++i) filterByte(out, i, row[i], above[i], row[i - kStep], above[i - kStep]);
}

// libpng's measure of how well a filtered row will compress: its bytes taken as signed, summed by magnitude.
PICTARELLE_VECTORIZE uint64_t magnitudeSum(const uint8_t* bytes, size_t count) {
    uint64_t sum = 0;
    for (size_t i = 0; i < count; ++i) sum += bytes[i] < 128 ? bytes[i] : 256 - bytes[i];
    return sum;
}

// Filters rows one at a time, each by the filter that libpng would choose for it: the one of the least magnitude
// sum, or of those the simplest.
class CRowFilter {
public:
    CRowFilter(int width, int channels)
        : m_channels(channels), m_rowBytes(static_cast<size_t>(width) * channels), m_packed(2 * m_rowBytes),
          m_filtered((kFilterCount - 1) * m_rowBytes) {}

    size_t rowBytes() const { return m_rowBytes; }

    // Writes the filter's number and the filtered row of `pixels` to `out`; `above` is the row above, if any.
    void filter(std::span<const uint32_t> pixels, std::span<const uint32_t> above, uint8_t* out) {
        uint8_t* const row = m_packed.data();
        uint8_t* const aboveRow = row + m_rowBytes;
        pack(pixels, row);
        if (above.empty())
            std::fill_n(aboveRow, m_rowBytes, 0);
        else
            pack(above, aboveRow);

        std::array<uint8_t*, kFilterCount> candidates{row};
        for (int filter = 1; filter < kFilterCount; ++filter)
            candidates[filter] = m_filtered.data() + (filter - 1) * m_rowBytes;
        if (m_channels == 4)
            filterRow<4>(row, aboveRow, m_rowBytes, candidates);
        else
            filterRow<3>(row, aboveRow, m_rowBytes, candidates);

        int best = 0;
        uint64_t bestSum = UINT64_MAX;
        for (int filter = 0; filter < kFilterCount; ++filter)
            if (const uint64_t sum = magnitudeSum(candidates[filter], m_rowBytes); sum < bestSum) {
                best = filter;
                bestSum = sum;
            }
        out[0] = static_cast<uint8_t>(best);
        std::copy_n(candidates[best], m_rowBytes, out + 1);
    }

private:
    void pack(std::span<const uint32_t> pixels, uint8_t* bytes) const {
        if (m_channels == 4)
            packRow<4>(pixels, bytes);
        else
            packRow<3>(pixels, bytes);
    }

    int m_channels;
    size_t m_rowBytes;
    Bytes m_packed;   // the row, then the row above
    Bytes m_filtered; // each filter but None, which is the row itself
};

// A piece of the stream: the filtered rows deflated, with the checksums that the file needs of it.
struct SDeflatedPiece {
    Bytes stored;
    uint32_t storedCrc = 0;
    uint32_t filteredAdler = 0;
    size_t filteredSize = 0;
};

// Raw deflate, without zlib's header and checksum, which the pieces share.
class CPieceDeflater {
public:
    CPieceDeflater() {
        if (deflateInit2(&m_stream, kLevel, Z_DEFLATED, -kWindowBits, kMemoryLevel, Z_FILTERED) != Z_OK)
            throw std::bad_alloc();
    }
    ~CPieceDeflater() { deflateEnd(&m_stream); }
    CPieceDeflater(const CPieceDeflater&) = delete;
    CPieceDeflater& operator=(const CPieceDeflater&) = delete;

    // Every piece but the last ends on a byte boundary with an empty stored block, so that the next one can follow it;
    // the last one ends the stream. `history` is what came before, as far as matches may reach back into it.
    Bytes deflate(std::span<uint8_t> raw, ByteSpan history, bool last) {
        deflateReset(&m_stream);
        if (!history.empty() &&
            deflateSetDictionary(&m_stream, history.data(), static_cast<uInt>(history.size())) != Z_OK)
            throw std::bad_alloc();
        const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
        // The bound is for a stream that is finished; a flush ends with a few bytes more.
        constexpr size_t kFlushBytes = 8;
        Bytes stored(deflateBound(&m_stream, static_cast<uLong>(raw.size())) + kFlushBytes);
        m_stream.next_in = raw.data();
        m_stream.avail_in = static_cast<uInt>(raw.size());
        size_t used = 0;
        for (;;) {
            m_stream.next_out = stored.data() + used;
            m_stream.avail_out = static_cast<uInt>(stored.size() - used);
            const int status = ::deflate(&m_stream, flush);
            used = stored.size() - m_stream.avail_out;
            if (status == Z_STREAM_END || (!last && m_stream.avail_in == 0 && m_stream.avail_out > 0)) break;
            if (status != Z_OK && status != Z_BUF_ERROR) throw std::bad_alloc();
            stored.resize(2 * stored.size());
        }
        stored.resize(used);
        return stored;
    }

private:
    z_stream m_stream{};
};

// What a band of pieces works with, its own.
struct SPieceCoders {
    SPieceCoders(int width, int channels) : filter(width, channels) {}
    CRowFilter filter;
    CPieceDeflater deflater;
};

class CPngWriter {
public:
    CPngWriter(const TMTC& image, eAlpha alpha) : m_image(image), m_channels(alpha == eAlpha::Keep ? 4 : 3) {}

    Bytes write(int dpi, const std::function<void(int rows)>& progress) {
        m_out.bytes(kSignature);
        const SImageHeader header{.size = m_image.size(),
                                  .colorType = m_channels == 4 ? kColorTypeRgba : kColorTypeRgb};
        writeChunk(kHeaderType, bigEndianBytes(header));
        if (const int density = pixelsPerMeterFromDpi(dpi))
            writeChunk(kDensityType,
                       bigEndianBytes(SDensity{static_cast<uint32_t>(density), static_cast<uint32_t>(density)}));
        writeImageData(progress);
        writeChunk(kEndType, {});
        return m_out.take();
    }

private:
    int pieceCount() const { return (m_image.height() + kRowsPerPiece - 1) / kRowsPerPiece; }

    // The pieces are made a batch at a time, so that progress can be told between batches on this thread.
    void writeImageData(const std::function<void(int rows)>& progress) {
        const int pieces = pieceCount();
        const int batch = std::max(1, kPiecesPerReport * workerCount());
        uLong adler = adler32(0, nullptr, 0);
        for (int first = 0; first < pieces; first += batch) {
            std::vector<SDeflatedPiece> made(std::min(batch, pieces - first));
            // The pieces' rows, in bands of whole pieces: a piece's bytes do not depend on the band it falls in.
            const SEdges rows{0, first * kRowsPerPiece, m_image.width(),
                              std::min(m_image.height(), (first + static_cast<int>(made.size())) * kRowsPerPiece)};
            const auto makeCoders = [&](const SEdges&) { return SPieceCoders(m_image.width(), m_channels); };
            forEachBand(rows, {.alignment = kRowsPerPiece, .rowCost = int64_t{m_image.width()} * m_channels},
                        makeCoders, [&](const SEdges& band, SPieceCoders& coders) {
                            for (int number = band.top / kRowsPerPiece; number * kRowsPerPiece < band.bottom; ++number)
                                made[number - first] = makePiece(number, coders.filter, coders.deflater);
                        });
            for (size_t index = 0; index < made.size(); ++index) {
                const int number = first + static_cast<int>(index);
                adler =
                    adler32_combine(adler, made[index].filteredAdler, static_cast<z_off_t>(made[index].filteredSize));
                writePieceChunk(made[index], number == 0, number == pieces - 1 ? std::optional(adler) : std::nullopt);
            }
            if (progress) progress(std::min(m_image.height(), (first + batch) * kRowsPerPiece) - first * kRowsPerPiece);
        }
    }

    // The rows above the piece are filtered again, as far back as deflate's window reaches, so that the piece can refer
    // to them as one stream would.
    SDeflatedPiece makePiece(int number, CRowFilter& filter, CPieceDeflater& deflater) const {
        const int top = number * kRowsPerPiece;
        const int end = std::min(m_image.height(), top + kRowsPerPiece);
        const size_t lineBytes = 1 + filter.rowBytes();
        const int first = std::max(0, top - static_cast<int>((kWindowBytes + lineBytes - 1) / lineBytes));
        Bytes filtered(lineBytes * (end - first));
        for (int y = first; y < end; ++y)
            filter.filter(m_image.row(y), y > 0 ? m_image.row(y - 1) : std::span<const uint32_t>(),
                          filtered.data() + (y - first) * lineBytes);
        const std::span<uint8_t> before = std::span(filtered).first(lineBytes * (top - first));
        const std::span<uint8_t> rows = std::span(filtered).subspan(before.size());

        SDeflatedPiece piece;
        piece.filteredSize = rows.size();
        piece.filteredAdler = static_cast<uint32_t>(adler32_z(adler32(0, nullptr, 0), rows.data(), rows.size()));
        piece.stored =
            deflater.deflate(rows, before.last(std::min(before.size(), kWindowBytes)), number == pieceCount() - 1);
        piece.storedCrc = static_cast<uint32_t>(continueCrc(0, piece.stored));
        return piece;
    }

    // A chunk of its own for each piece, the first with the stream's header in front and the last with its checksum
    // behind. The chunk's checksum is put together from the piece's.
    void writePieceChunk(const SDeflatedPiece& piece, bool first, std::optional<uLong> streamAdler) {
        const ByteSpan head = first ? ByteSpan(kZlibHeader) : ByteSpan();
        const Bytes tail = streamAdler ? bigEndianBytes(static_cast<uint32_t>(*streamAdler)) : Bytes();
        m_out.write(static_cast<uint32_t>(head.size() + piece.stored.size() + tail.size()));
        uLong crc = continueCrc(0, kDataType);
        crc = continueCrc(crc, head);
        crc = crc32_combine(crc, piece.storedCrc, static_cast<z_off_t>(piece.stored.size()));
        crc = continueCrc(crc, tail);
        m_out.bytes(kDataType);
        m_out.bytes(head);
        m_out.bytes(piece.stored);
        m_out.bytes(tail);
        m_out.write(static_cast<uint32_t>(crc));
    }

    void writeChunk(const std::array<uint8_t, 4>& type, ByteSpan data) {
        m_out.write(static_cast<uint32_t>(data.size()));
        const size_t checkedFrom = m_out.size();
        m_out.bytes(type);
        m_out.bytes(data);
        m_out.write(static_cast<uint32_t>(continueCrc(0, ByteSpan(m_out.data()).subspan(checkedFrom))));
    }

    const TMTC& m_image;
    int m_channels;
    CByteWriter m_out{std::endian::big};
};

} // namespace

std::optional<Bytes> encodePng(const TMTC& image, int dpi, eAlpha alpha,
                               const std::function<void(int rows)>& progress) {
    if (image.size().isEmpty()) return std::nullopt;
    try {
        return CPngWriter(image, alpha).write(dpi, progress);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace pictarelle
