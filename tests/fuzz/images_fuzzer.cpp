// Feeds every flat-image reader and the image record's, and writes what they read again. Each reader refuses at once
// what is not its format.
#include "engine/io/image/bmp.h"
#include "engine/io/image/jpeg.h"
#include "engine/io/image/png.h"
#include "engine/io/image_record.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>

using namespace pictarelle;

namespace {

// Without right checksums, hardly any change to a PNG file would get past the first chunk.
Bytes withPngChecksums(ByteSpan file) {
    constexpr size_t kSignatureSize = 8;
    CByteWriter out(std::endian::big);
    out.bytes(file);
    CByteReader in(file, std::endian::big);
    in.skip(kSignatureSize);
    while (true) {
        const ByteSpan typeAndData = in.bytes(sizeof(uint32_t) + in.get<uint32_t>());
        const size_t checksumPosition = in.position();
        if (!in.skip(sizeof(uint32_t))) return out.take();
        out.writeAt(checksumPosition, static_cast<uint32_t>(crc32_z(0, typeAndData.data(), typeAndData.size())));
    }
}

void require(bool promise) {
    if (!promise) std::abort();
}

// A few bytes may rightly describe an image of millions of pixels, which would only slow the search down.
constexpr int64_t kLargestWritten = int64_t{1} << 18;

// The writers share the rows of an image between threads, as the readers do not: what was read must survive being
// written again.
void checkWrittenAgain(const std::optional<SDecodedImage>& image) {
    if (!image || image->pixels.size().area() > kLargestWritten) return;
    const TMTC& pixels = image->pixels;
    const std::optional<Bytes> png = encodePng(pixels, image->dpi, eAlpha::Keep);
    require(png.has_value());
    const std::optional<SDecodedImage> again = pngGetImage(*png);
    require(again && std::ranges::equal(again->pixels.pixels(), pixels.pixels()));
    const std::optional<Bytes> bmp = encodeBmp(pixels, image->dpi, eAlpha::Drop);
    require(bmp && bmpImageSize(*bmp) == pixels.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteSpan file(data, size);
    checkWrittenAgain(bmpGetImage(file));
    loadBmpStream(file);
    checkWrittenAgain(jpegGetImage(file));
    checkWrittenAgain(pngGetImage(withPngChecksums(file)));

    CByteReader chunks(file);
    (void)findThumbInFile(chunks);
    chunks.seek(0);
    (void)readThumbRecChannel(chunks);
    return 0;
}
