/*
 * Builds flat pictures from a PSD file without touching its layers' pixels. Both functions open
 * the file with the reader and give nothing if that fails, so a broken layer record also costs the
 * preview.
 */
#include "engine/io/psd/psd_images.h"

#include "engine/io/image/jpeg.h"
#include "engine/io/psd/psd_reader.h"

namespace pictarelle {

std::optional<SDecodedImage> psdGetComposite(ByteSpan file) {
    const CResult<CPsdReader> reader = CPsdReader::psdOpen(file);
    // The size comes from the header, so the limit is checked before any plane is decoded.
    if (!reader || reader->document().size.area() > kMaxImagePixels) return std::nullopt;
    const SPsdDocument& document = reader->document();
    const bool colored = document.colorMode == ePsdColorMode::Rgb;

    const std::optional<Bytes> red = reader->mergedChannel(ePsdChannel::Red);
    if (!red) return std::nullopt;
    // A grey or bitmap document has one colour plane, which serves as red, green and blue alike.
    const std::optional<Bytes> green = colored ? reader->mergedChannel(ePsdChannel::Green) : red;
    const std::optional<Bytes> blue = colored ? reader->mergedChannel(ePsdChannel::Blue) : red;
    if (!green || !blue) return std::nullopt;

    std::optional<SDecodedImage> image = allocateImage(document.size, std::ssize(*red));
    if (!image) return std::nullopt;
    const std::span<uint32_t> pixels = image->pixels.pixels();
    // A merged plane is given only when whole, one byte a pixel, so one index fits all three.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = makeArgb(0xFF, (*red)[i], (*green)[i], (*blue)[i]);
    image->dpi = document.dpi;
    return image;
}

std::optional<SPsdPreview> psdGetPreview(ByteSpan file) {
    const CResult<CPsdReader> reader = CPsdReader::psdOpen(file);
    if (!reader) return std::nullopt;
    std::optional<SDecodedImage> thumbnail = jpegGetImage(reader->thumbnail());
    if (!thumbnail) return std::nullopt;
    return SPsdPreview{std::move(thumbnail->pixels), reader->document().size};
}

} // namespace pictarelle
