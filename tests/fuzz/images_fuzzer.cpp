// Feeds every flat-image reader and the image record's. Each refuses at once what is not its format.
#include "engine/io/image/bmp.h"
#include "engine/io/image/jpeg.h"
#include "engine/io/image/png.h"
#include "engine/io/image_record.h"

#include <zlib.h>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteSpan file(data, size);
    bmpGetImage(file);
    loadBmpStream(file);
    jpegGetImage(file);
    pngGetImage(withPngChecksums(file));

    CByteReader chunks(file);
    (void)findThumbInFile(chunks);
    chunks.seek(0);
    (void)readThumbRecChannel(chunks);
    return 0;
}
