/*
 * Joins file access to the codecs: the loaders choose a decoder, and the bytes its file must begin
 * with, by the path's extension, while the savers pass in an encoder. Loads run through one
 * template and saves through another, where the different failures shrink to an empty result or
 * false, so callers do not learn the cause.
 */
#include "engine/io/image_file.h"

#include "engine/io/files.h"
#include "engine/io/image/bmp.h"
#include "engine/io/image/png.h"
#include "engine/io/paths.h"
#include "engine/io/psd/psd_format.h"

#include <new>

namespace pictarelle {
namespace {

// What a file of each kind begins with. A file that begins otherwise is not read further.
constexpr std::string_view kBmpStart = "BM";
constexpr std::string_view kJpegStart = "\xFF\xD8";
constexpr std::string_view kPngStart = "\x89PNG\r\n\x1A\n";

template <class Decode>
auto load(const std::string& path, std::string_view start, const Decode& decode) -> decltype(decode(ByteSpan())) {
    try {
        const CResult<Bytes> file = loadFileBeginningWith(path, start);
        // The decoder gets a view of bytes that are freed when this returns, so its result must
        // not point into them.
        if (file) return decode(*file);
    } catch (const std::bad_alloc&) {
    }
    return std::nullopt;
}

template <class Encode> bool save(const std::string& path, const Encode& encode) {
    const eStatus status = guarded([&] {
        // Encoding finishes before the path is touched, so an image that cannot be encoded leaves
        // the existing file alone.
        const std::optional<Bytes> file = encode();
        return file ? saveToFile(path, *file) : eStatus::InvalidData;
    });
    return status == eStatus::Ok;
}

} // namespace

std::optional<SDecodedImage> loadImageFile(const std::string& path, const TReadProgress& progress) {
    const auto withProgress = [&](auto* decode) {
        // `decode` is copied because the outer lambda's parameter is gone by the time load calls
        // this; `progress` outlives the load and can stay a reference.
        return [&, decode](ByteSpan file) { return decode(file, progress); };
    };
    switch (fileKindByExt(path)) {
    case eFileKind::Bmp: return load(path, kBmpStart, bmpGetImage);
    case eFileKind::Jpeg: return load(path, kJpegStart, withProgress(&jpegGetImage));
    case eFileKind::Png: return load(path, kPngStart, withProgress(&pngGetImage));
    case eFileKind::Psd: return load(path, kPsdFileStart, psdGetComposite);
    default: return std::nullopt;
    }
}

std::optional<SPsdPreview> loadPsdImage(const std::string& path) {
    return fileKindByExt(path) == eFileKind::Psd ? load(path, kPsdFileStart, psdGetPreview) : std::nullopt;
}

bool bmpSaveImage(const std::string& path, const TMTC& image, int dpi, eAlpha alpha) {
    return save(path, [&] { return encodeBmp(image, dpi, alpha); });
}

bool pngSaveImage(const std::string& path, const TMTC& image, int dpi, eAlpha alpha,
                  const std::function<void(int rows)>& progress) {
    return save(path, [&] { return encodePng(image, dpi, alpha, progress); });
}

bool jpegSaveImage(const std::string& path, const TMTC& image, int dpi, const SJpegOptions& options) {
    return save(path, [&] { return encodeJpeg(image, dpi, options); });
}

} // namespace pictarelle
