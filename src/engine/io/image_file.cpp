#include "engine/io/image_file.h"

#include "engine/io/files.h"
#include "engine/io/image/bmp.h"
#include "engine/io/image/png.h"
#include "engine/io/paths.h"

#include <new>

namespace pictarelle {
namespace {

template <class Image> std::optional<Image> load(const std::string& path, std::optional<Image> (*decode)(ByteSpan)) {
    try {
        const CResult<Bytes> file = loadFromFile(path);
        return file ? decode(*file) : std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

template <class Encode> bool save(const std::string& path, const Encode& encode) {
    const eStatus status = guarded([&] {
        const std::optional<Bytes> file = encode();
        return file ? saveToFile(path, *file) : eStatus::InvalidData;
    });
    return status == eStatus::Ok;
}

} // namespace

std::optional<SDecodedImage> loadImageFile(const std::string& path) {
    switch (fileKindByExt(path)) {
    case eFileKind::Bmp: return load(path, bmpGetImage);
    case eFileKind::Jpeg: return load(path, jpegGetImage);
    case eFileKind::Png: return load(path, pngGetImage);
    case eFileKind::Psd: return load(path, psdGetComposite);
    default: return std::nullopt;
    }
}

std::optional<SPsdPreview> loadPsdImage(const std::string& path) {
    return fileKindByExt(path) == eFileKind::Psd ? load(path, psdGetPreview) : std::nullopt;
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
