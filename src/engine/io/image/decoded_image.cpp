/*
 * Holds the size limits, progress batches and resolution conversions that image codecs share.
 */
#include "engine/io/image/decoded_image.h"

#include "engine/core/fixed.h"

#include <algorithm>

namespace pictarelle {
namespace {

// Makes up for the truncation on writing: 2834 a metre is 71.98 dpi, which becomes 72.39 and
// truncates to 72.
constexpr double kDpiRoundingBias = 0.41;
constexpr int64_t kOrdinaryPicturePixels = 2048 * 2048;
constexpr int kBatchesRead = 100;
constexpr int kFewestRowsTold = 16;

} // namespace

std::optional<SDecodedImage> allocateImage(SSize size, int64_t pixelsInData) {
    // Checked before allocating, so a header cannot claim memory that its data does not justify.
    if (size.isEmpty() || size.area() > std::min(kMaxImagePixels, pixelsInData)) return std::nullopt;
    SDecodedImage image;
    if (!image.pixels.resize(size)) return std::nullopt;
    return image;
}

// Keeps a reference to `progress`, which must outlive this object.
CRowsRead::CRowsRead(const TReadProgress& progress, int total)
    : m_progress(progress), m_total(total), m_batch(std::max(kFewestRowsTold, total / kBatchesRead)) {}

void CRowsRead::tell(int done) {
    // With 40 rows told one by one, the batch is 16 and the calls come at 16, 32 and 40. A
    // repeated count is ignored.
    if (!m_progress || (done - m_told < m_batch && done < m_total) || done <= m_told) return;
    m_told = done;
    m_progress(done, m_total);
}

int64_t pixelsInCodedData(size_t dataBytes, int64_t pixelsPerByte) {
    return std::max(static_cast<int64_t>(dataBytes) * pixelsPerByte, kOrdinaryPicturePixels);
}

int dpiFromPixelsPerMeter(int64_t pixelsPerMeter) {
    return std::max(0, truncToInt(static_cast<double>(pixelsPerMeter) * kCentimetersPerInch / 100 + kDpiRoundingBias));
}

int pixelsPerMeterFromDpi(int dpi) {
    return std::max(0, truncToInt(dpi * 100.0 / kCentimetersPerInch));
}

} // namespace pictarelle
