#include "engine/io/image/png.h"

#include "engine/io/byte_reader.h"
#include "engine/io/compressor.h"

#include <png.h>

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

void readPixels(png_structp png, png_infop info, TMTC& image) {
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != image.row(0).size_bytes()) png_error(png, "unexpected row size");
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < image.height(); ++y) png_read_row(png, writableBytesOf(image.row(y)).data(), nullptr);
}

} // namespace

std::optional<SDecodedImage> pngGetImage(ByteSpan file) {
    CByteReader in(file);
    CPngSession session;
    png_structp png = session.png;
    png_infop info = session.info;
    if (!session.attempt([&] { readHeader(png, info, in); })) return std::nullopt;

    const SSize size = declaredSize(png, info);
    if (!canDecompressTo(in.remaining(), png_get_rowbytes(png, info) * size.height)) return std::nullopt;
    std::optional<SDecodedImage> image = allocateImage(size, kMaxImagePixels);
    if (!image || !session.attempt([&] { readPixels(png, info, image->pixels); })) return std::nullopt;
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
