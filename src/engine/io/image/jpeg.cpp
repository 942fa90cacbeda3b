/*
 * Decodes and encodes JPEG data held in memory, running libjpeg in steps whose fatal errors come
 * back as a plain false. Reading parses the header, weighs the declared size against the file's
 * length, and only then decodes row by row straight into the image's own memory; the size query
 * stops after the header. Writing hands the image's rows to the compressor, whose output passes
 * through a fixed buffer into a growing byte writer. The jump target travels in the codec's
 * `client_data`, so the error, output and scan callbacks all leave by the same way.
 */
#include "engine/io/image/jpeg.h"

#include "engine/io/byte_writer.h"
#include "engine/io/status.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

// These two need <cstdio> before them.
#include <jerror.h>
#include <jpeglib.h>

namespace pictarelle {
namespace {

// A block of 64 pixels costs at least one bit.
constexpr int64_t kMaxPixelsPerByte = 64 * 8;
// Every scan of a progressive file is a pass over the whole image. Real files have about ten.
constexpr int kMaxScans = 100;

enum : uint8_t { kNoDensityUnit, kDotsPerInch, kDotsPerCentimeter };

[[noreturn]] void fail(void* jumpBuffer) {
    std::longjmp(*static_cast<std::jmp_buf*>(jumpBuffer), 1);
}

// One run of libjpeg. It reports an error by a jump back into `attempt`, so a step must own nothing with a destructor.
template <class Codec> class CJpegSession {
public:
    CJpegSession() {
        // The codec keeps pointers to `m_errors` and `m_jump`, which is why a session can't be
        // copied. libjpeg's create calls clear the rest of the struct but keep `err` and
        // `client_data`, so these two can be set this early.
        codec.err = jpeg_std_error(&m_errors);
        codec.client_data = &m_jump;
        m_errors.error_exit = [](j_common_ptr common) { fail(common->client_data); };
        // Of the warnings only this one matters: libjpeg would go on and make up the missing pixels.
        m_errors.emit_message = [](j_common_ptr common, int) {
            // When the data runs out, libjpeg's memory source supplies an end marker of its own,
            // so a file cut short in its pixels also ends up here.
            if (common->err->msg_code == JWRN_HIT_MARKER) fail(common->client_data);
        };
    }

    // Also right when the create call never ran: the codec starts zeroed, and jpeg_destroy does
    // nothing without a memory manager.
    ~CJpegSession() { jpeg_destroy(reinterpret_cast<j_common_ptr>(&codec)); }
    CJpegSession(const CJpegSession&) = delete;
    CJpegSession& operator=(const CJpegSession&) = delete;

    template <class Step> bool attempt(const Step& step) {
        // The first return is 0 and runs the step; a jump from `fail` returns here a second time
        // with 1. The target holds only while this call is active, so each attempt sets it anew.
        if (setjmp(m_jump)) return false;
        step();
        return true;
    }

    Codec codec{};

private:
    jpeg_error_mgr m_errors{};
    std::jmp_buf m_jump{};
};

// Collects the compressor's output.
class CJpegOutput : public jpeg_destination_mgr {
public:
    CJpegOutput() : jpeg_destination_mgr{} {
        init_destination = [](j_compress_ptr codec) { flush(codec, 0); };
        empty_output_buffer = [](j_compress_ptr codec) -> boolean {
            flush(codec, kBufferSize);
            return TRUE;
        };
        // Only the used part is left to write: with 16000 bytes still free, 16384 - 16000 = 384.
        term_destination = [](j_compress_ptr codec) { flush(codec, kBufferSize - codec->dest->free_in_buffer); };
    }

    Bytes take() { return m_out.take(); }

private:
    static constexpr size_t kBufferSize = 16384;

    static void flush(j_compress_ptr codec, size_t count) {
        auto& self = static_cast<CJpegOutput&>(*codec->dest);
        const eStatus status = guarded([&] {
            self.m_out.bytes(ByteSpan(self.m_buffer).first(count));
            return eStatus::Ok;
        });
        // The jump is taken only after the append has ended, not from within it.
        if (status != eStatus::Ok) fail(codec->client_data);
        self.next_output_byte = self.m_buffer.data();
        self.free_in_buffer = kBufferSize;
    }

    std::array<uint8_t, kBufferSize> m_buffer{};
    CByteWriter m_out;
};

void limitScans(j_common_ptr common) {
    if (reinterpret_cast<j_decompress_ptr>(common)->input_scan_number > kMaxScans) fail(common->client_data);
}

int dpiOf(const jpeg_decompress_struct& codec) {
    switch (codec.density_unit) {
    case kDotsPerInch: return codec.X_density;
    // 118 dots per centimetre become 11800 per metre, about 300 dpi.
    case kDotsPerCentimeter: return dpiFromPixelsPerMeter(codec.X_density * 100);
    default: return 0;
    }
}

// Each pixel holds the bytes C, M, Y and K. Files with an Adobe marker store them inverted, 255 being no ink.
void cmykToPixels(std::span<uint32_t> row, bool inverted) {
    for (uint32_t& pixel : row) {
        // After this, 255 means no ink in either kind of file, so a colour is its component scaled
        // by K. Plain C 0, M 255, Y 0, K 0 turns into 255, 0, 255, 255 and gives red 255, green 0,
        // blue 255.
        const uint32_t light = inverted ? pixel : ~pixel;
        const auto component = [light](int shift) { return mul255(light >> shift & 0xFF, light >> 24); };
        pixel = makeArgb(0xFF, component(0), component(8), component(16));
    }
}

void readPixels(jpeg_decompress_struct& codec, TMTC& image, const TReadProgress& progress) {
    const bool cmyk = codec.out_color_space == JCS_CMYK;
    // Must come before the decompressor starts. CMYK has no such conversion in libjpeg, so those
    // rows arrive as four raw bytes and are converted in place.
    if (!cmyk) codec.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&codec);
    CRowsRead rowsRead(progress, image.height());
    for (int y = 0; y < image.height(); ++y) {
        JSAMPROW row = writableBytesOf(image.row(y)).data();
        jpeg_read_scanlines(&codec, &row, 1);
        if (cmyk) cmykToPixels(image.row(y), codec.saw_Adobe_marker);
        rowsRead.tell(y + 1);
    }
}

void writeImage(jpeg_compress_struct& codec, const TMTC& image, int dpi, const SJpegOptions& options) {
    codec.image_width = image.width();
    codec.image_height = image.height();
    codec.input_components = sizeof(uint32_t);
    codec.in_color_space = JCS_EXT_BGRX;
    // Needs the input colour space set above and resets the other parameters, so the options have
    // to follow it.
    jpeg_set_defaults(&codec);
    if (options.greyscale) jpeg_set_colorspace(&codec, JCS_GRAYSCALE);
    jpeg_set_quality(&codec, options.quality, TRUE);
    // The scan script depends on the colour components, so greyscale must have been chosen by now.
    if (options.progressive) jpeg_simple_progression(&codec);
    if (options.useSmooth) codec.smoothing_factor = std::clamp(options.smoothing, 0, 100);
    if (dpi > 0) {
        codec.density_unit = kDotsPerInch;
        // The field has 16 bits: 70000 is stored as 65535.
        codec.X_density = codec.Y_density = static_cast<uint16_t>(std::min(dpi, UINT16_MAX));
    }

    // libjpeg raises its error here for an empty image or one with too long a side.
    jpeg_start_compress(&codec, TRUE);
    for (int y = 0; y < image.height(); ++y) {
        JSAMPROW row = const_cast<uint8_t*>(bytesOf(image.row(y)).data());
        jpeg_write_scanlines(&codec, &row, 1);
    }
    // Writes the end marker and, through `term_destination`, the last part-filled buffer.
    jpeg_finish_compress(&codec);
}

bool readHeader(CJpegSession<jpeg_decompress_struct>& session, jpeg_progress_mgr& progress, ByteSpan file) {
    jpeg_decompress_struct& codec = session.codec;
    return session.attempt([&] {
        jpeg_create_decompress(&codec);
        // Set after the create call, which would clear it. The source set next reads `file` in
        // place, so the bytes must outlive the session.
        codec.progress = &progress;
        jpeg_mem_src(&codec, file.data(), file.size());
        jpeg_read_header(&codec, TRUE);
    });
}

SSize declaredSize(const jpeg_decompress_struct& codec) {
    return {static_cast<int>(codec.image_width), static_cast<int>(codec.image_height)};
}

} // namespace

std::optional<SDecodedImage> jpegGetImage(ByteSpan file, const TReadProgress& progress) {
    jpeg_progress_mgr scanLimit{limitScans};
    CJpegSession<jpeg_decompress_struct> session;
    jpeg_decompress_struct& codec = session.codec;
    if (!readHeader(session, scanLimit, file)) return std::nullopt;

    // At 512 pixels a byte, a file of 1000 bytes can account for 512,000 pixels at most; a header
    // that claims more is refused before memory is taken for it.
    std::optional<SDecodedImage> image =
        allocateImage(declaredSize(codec), pixelsInCodedData(file.size(), kMaxPixelsPerByte));
    if (!image || !session.attempt([&] { readPixels(codec, image->pixels, progress); })) return std::nullopt;
    image->dpi = dpiOf(codec);
    return image;
}

std::optional<SSize> jpegImageSize(ByteSpan file) {
    jpeg_progress_mgr progress{limitScans};
    CJpegSession<jpeg_decompress_struct> session;
    if (!readHeader(session, progress, file)) return std::nullopt;
    return declaredSize(session.codec);
}

std::optional<Bytes> encodeJpeg(const TMTC& image, int dpi, const SJpegOptions& options) {
    // Lives outside the step, so a jump skips no destructor, and before the session, which points
    // to it.
    CJpegOutput output;
    CJpegSession<jpeg_compress_struct> session;
    const bool written = session.attempt([&] {
        jpeg_create_compress(&session.codec);
        session.codec.dest = &output;
        writeImage(session.codec, image, dpi, options);
    });
    if (!written) return std::nullopt;
    return output.take();
}

} // namespace pictarelle
