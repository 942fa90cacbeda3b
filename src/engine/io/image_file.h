// Loading and saving flat images: BMP, JPEG, PNG, and the merged image of a PSD file. Nothing here throws.
#pragma once

#include "engine/io/image/decoded_image.h"
#include "engine/io/image/jpeg.h"
#include "engine/io/psd/psd_images.h"

#include <functional>
#include <string>

namespace pictarelle {

// The extension chooses the reader. None for another extension or a file that cannot be read. The PNG and JPEG
// readers tell `progress` of their rows; a BMP file or a PSD file's merged image is read in one go.
std::optional<SDecodedImage> loadImageFile(const std::string& path, const TReadProgress& progress = {});
// The small preview stored in a ".psd" file, if it has one.
std::optional<SPsdPreview> loadPsdImage(const std::string& path);

// When one of these fails, a file that was at the path is still as it was.
[[nodiscard]] bool bmpSaveImage(const std::string& path, const TMTC& image, int dpi, eAlpha alpha);
// `progress` is told of the rows encoded, as encodePng tells it.
[[nodiscard]] bool pngSaveImage(const std::string& path, const TMTC& image, int dpi, eAlpha alpha,
                                const std::function<void(int rows)>& progress = {});
[[nodiscard]] bool jpegSaveImage(const std::string& path, const TMTC& image, int dpi, const SJpegOptions& options);

} // namespace pictarelle
