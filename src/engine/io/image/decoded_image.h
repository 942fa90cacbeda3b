// What the image readers give, and the rules that they share for sizes and resolutions.
#pragma once

#include "engine/core/raster.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace pictarelle {

struct SDecodedImage {
    TMTC pixels; // opaque unless the file has alpha
    int dpi = 0; // 0 when the file does not say
};

// Told by a reader, on the thread that called it, of how many of its rows are done, after each batch of them. An
// interlaced image counts the rows of every pass. Work that comes before the rows, such as inflating the whole of a
// file's data in one go, tells nothing until it ends.
using TReadProgress = std::function<void(int done, int total)>;

// Tells `progress`, if there is one, of the rows done in batches of a hundredth of the whole or so, so that telling
// costs next to nothing however tall the image.
class CRowsRead {
public:
    CRowsRead(const TReadProgress& progress, int total);
    // `done` of the total so far; the last row is always told.
    void tell(int done);
    // The rows of a batch, for a reader that works them a batch at a time.
    int batch() const { return m_batch; }

private:
    const TReadProgress& m_progress;
    int m_total;
    int m_batch;
    int m_told = 0;
};

// Whether a writer that can store the alpha channel does so.
enum class eAlpha { Drop, Keep };

constexpr int64_t kMaxImagePixels = int64_t{1} << 28;

// A zeroed image for a reader to fill. None when a side is below 1, when it has more pixels than kMaxImagePixels or
// than the file's data can describe, or when memory is short.
std::optional<SDecodedImage> allocateImage(SSize size, int64_t pixelsInData);

// For codings in which a plain area can cost next to nothing: what `dataBytes` describe at `pixelsPerByte`, but never
// less than an ordinary picture.
int64_t pixelsInCodedData(size_t dataBytes, int64_t pixelsPerByte);

// Both truncate: 72 dpi is 2834 a metre, which reads back as 72.
int dpiFromPixelsPerMeter(int64_t pixelsPerMeter);
int pixelsPerMeterFromDpi(int dpi);

} // namespace pictarelle
