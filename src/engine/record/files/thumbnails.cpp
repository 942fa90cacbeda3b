/*
 * Makes a thumbnail from a picture's composite, and fetches one back from a file together with the
 * canvas size. The two loaders differ only in the function that finds the canvas size; loadPreview
 * runs it on the start of the file and, if need be, once more on the whole.
 */
#include "engine/record/files/thumbnails.h"

#include "engine/core/scale/scale_image.h"
#include "engine/document/paper.h"
#include "engine/io/files.h"
#include "engine/record/files/event_package.h"
#include "engine/record/files/layered_header.h"

namespace pictarelle {
namespace {

constexpr SSize kThumbnailBox{256, 256};
// More than a header and a thumbnail take, even uncompressed.
constexpr size_t kFileStartBytes = 0x80000;

TMTC makeThumbnail(TPaper& paper) {
    // A canvas of 1024 x 512 fits as 256 x 128. A side that comes out as 0, or a canvas that gets
    // no fit, is raised to 1.
    const SSize fitted = fitSizeInBox({.box = kThumbnailBox, .image = paper.canvasSize()}).value_or(SRect{}).size();
    TMTC thumbnail(std::max(fitted.width, 1), std::max(fitted.height, 1));
    // The grid is part of the composite, so it is taken out before the scaling and drawn again
    // after it.
    if (paper.getGridVisible()) paper.composeRect(paper.canvasRect(), TPaper::eGrid::Without);
    scaleImageInto(thumbnail, paper.compositeImage(), eScaling::Stretch);
    if (paper.getGridVisible()) paper.redrawGrid();
    thumbnail.setAlpha(255);
    return thumbnail;
}

CResult<SFilePreview> findPreview(CByteReader& in, SSize canvasSize) {
    CResult<std::optional<TMTC>> thumbnail = findThumbInFile(in);
    if (!thumbnail) return thumbnail.status();
    return SFilePreview{canvasSize, std::move(*thumbnail)};
}

CResult<SFilePreview> readLayeredPreview(CByteReader in) {
    const CResult<SLayeredHeader> header = readLayeredHeader(in);
    if (!header) return header.status();
    return findPreview(in, header->canvasSize);
}

CResult<SFilePreview> readEventPreview(CByteReader in) {
    const CResult<SEventHeader> header = findEventHeader(in);
    if (!header) return header.status();
    // The search for the thumbnail starts at the front, wherever the search for the header ended.
    in.seek(0);
    return findPreview(in, header->canvasSize);
}

// Our own files have the thumbnail at their start, so a large one is read whole only when it has none there.
CResult<SFilePreview> loadPreview(const std::string& path, CResult<SFilePreview> (*readPreview)(CByteReader)) {
    return guarded([&]() -> CResult<SFilePreview> {
        CResult<Bytes> data = loadFromFile(path, kFileStartBytes);
        if (!data) return data.status();
        CResult<SFilePreview> preview = readPreview(CByteReader(*data));
        // Fewer bytes than the limit are the whole file, so even a failure is final. With the full
        // 0x80000 bytes, a failure or a lack of a thumbnail may come from the cut.
        if (data->size() < kFileStartBytes || (preview && preview->thumbnail)) return preview;
        data = loadFromFile(path);
        if (!data) return data.status();
        return readPreview(CByteReader(*data));
    });
}

} // namespace

eStatus writeThumbnail(CByteWriter& out, TPaper& paper, eImageKind kind) {
    return guarded([&] {
        const TMTC thumbnail = makeThumbnail(paper);
        return thumbnail.isValid() ? writeThumbRecTMTC(out, paper.canvasSize(), thumbnail, kind) : eStatus::NoMemory;
    });
}

CResult<SFilePreview> loadLayeredFileThumb(const std::string& path) {
    return loadPreview(path, readLayeredPreview);
}

CResult<SFilePreview> loadEventFileThumb(const std::string& path) {
    return loadPreview(path, readEventPreview);
}

} // namespace pictarelle
