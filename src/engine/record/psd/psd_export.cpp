// Writing a picture as a PSD file. It only reads the picture: a block allocated here would change the bounds of a mask
// without an event.
#include "engine/core/parallel.h"
#include "engine/core/scale/scale_image.h"
#include "engine/document/paper.h"
#include "engine/document/user_prompts.h"
#include "engine/io/files.h"
#include "engine/io/psd/psd_writer.h"
#include "engine/record/files/file_texts.h"
#include "engine/record/psd/psd_file.h"

namespace pictarelle {
namespace {

constexpr SSize kPreviewBox{128, 128};
// With the three colours they make the 24 channels that every reader takes.
constexpr int kMostMasks = 21;

SPsdLayer describeLayer(const CLayerData& layer) {
    const SLayerBlend& blend = layer.blend;
    // A dissolving layer writes its density in the place of its opacity, and readPsdLayer in the
    // import puts it back into the density by the same flag. The fields must therefore change on
    // both sides together.
    return {.name = layer.name,
            .number = layer.id + 1,
            .bounds = layer.getBoundsOnCanvas(),
            .mode = blend.mode,
            .dissolve = blend.dissolve,
            .opacity = blend.dissolve ? blend.density : blend.opacity,
            .alphaLocked = layer.lockAlpha,
            .hidden = !layer.visible};
}

SPsdDocument describePicture(const TPaper& paper) {
    SPsdDocument document;
    document.size = paper.canvasSize();
    // The format cannot say that there is no resolution, so such a picture gets the usual one.
    if (paper.state().dpi > 0) document.dpi = paper.state().dpi;
    document.currentLayer = paper.getCurLayerIndex();
    // The import takes the one off again, so a counter of 7 is written as 8 and comes back as 7. A
    // counter of 0 has to be written as 1, because the import takes anything below 1 for a missing
    // counter and uses the number of layers.
    document.layerCounter = paper.layers().nameCounter() + 1;
    for (const auto& layer : paper.layers()) document.layers.push_back(describeLayer(*layer));
    // Of 25 masks the first 21 are written. encodePicture fetches each mask by its place in
    // extraChannels, so the names have to be pushed in the order of the mask indexes, from 0 and
    // without skipping one.
    const int maskCount = std::min(paper.masks().lastAllocatedIndex() + 1, kMostMasks);
    for (int index = 0; index < maskCount; ++index) document.extraChannels.push_back(paper.getMask(index)->name);
    return document;
}

void copyChannel(std::span<const uint32_t> pixels, ePsdChannel id, std::span<uint8_t> bytes) {
    // A channel whose byte is 2 is shifted down by 16 bits, and the cast drops the bytes above it.
    // The id must be one that has a byte in a pixel, since the optional is read unchecked.
    const int shift = *psdChannelByte(id) * 8;
    for (size_t x = 0; x < pixels.size(); ++x) bytes[x] = static_cast<uint8_t>(pixels[x] >> shift);
}

// Rows of a plane depend on nothing but the picture, so bands of them are copied on several threads.
void forEachBandOfRows(int rows, int width, const std::function<void(int first, int end)>& copy) {
    // The end row is exclusive. Bands write to separate rows of one plane, so the copy needs no
    // lock as long as it stays within its own rows.
    forEachBand({0, 0, width, rows}, {.rowCost = width}, [&](const SEdges& band) { copy(band.top, band.bottom); });
}

void copyLayerChannel(const CBlockVMTC& image, ePsdChannel id, std::span<uint8_t> plane) {
    forEachBandOfRows(image.height(), image.width(), [&](int first, int end) {
        // Each band has a row buffer of its own, because a shared one would be overwritten by the
        // other threads. The plane is as wide as the layer's image, not the canvas: with a width
        // of 100, row 3 begins at byte 300.
        std::vector<uint32_t> row(image.width());
        for (int y = first; y < end; ++y) {
            image.readRow(0, y, row);
            copyChannel(row, id, plane.subspan(y * row.size()));
        }
    });
}

void copyMergedChannel(const TMTC& composite, ePsdChannel id, std::span<uint8_t> plane) {
    const auto width = static_cast<size_t>(composite.width());
    forEachBandOfRows(composite.height(), composite.width(), [&](int first, int end) {
        for (int y = first; y < end; ++y) copyChannel(composite.row(y), id, plane.subspan(y * width, width));
    });
}

void copyMask(const CMaskData& mask, SSize canvasSize, std::span<uint8_t> plane) {
    const auto width = static_cast<size_t>(canvasSize.width);
    forEachBandOfRows(canvasSize.height, canvasSize.width, [&](int first, int end) {
        // The plane covers the canvas while the mask's image may begin elsewhere. With an offset
        // of (8, 16), canvas row 0 is read from column 8 of the mask's row 16.
        for (int y = first; y < end; ++y)
            mask.image.readRow(mask.offset.x, mask.offset.y + y, plane.subspan(y * width, width));
    });
}

CResult<Bytes> encodePicture(const TPaper& paper, const TMTC& merged, int version, IProgress& progress) {
    const TMTC preview = makePsdPreview(merged);
    // The encoder calls back for one channel at a time. The name is shown with the transparency
    // channel and the step is counted with red alone, so a layer advances the progress once and
    // not once for each of its channels.
    const auto layerChannel = [&](size_t index, ePsdChannel id, std::span<uint8_t> plane) {
        const CLayerData& layer = *paper.getLayer(static_cast<int>(index));
        if (id == ePsdChannel::Transparency) progress.setMessage(savingMessage(layer.name));
        copyLayerChannel(layer.image, id, plane);
        if (id == ePsdChannel::Red) progress.advance(1);
    };
    const auto mergedChannel = [&](ePsdChannel id, std::span<uint8_t> plane) { copyMergedChannel(merged, id, plane); };
    const auto extraChannel = [&](size_t index, std::span<uint8_t> plane) {
        const CMaskData& mask = *paper.getMask(static_cast<int>(index));
        progress.setMessage(savingMessage(mask.name));
        copyMask(mask, paper.canvasSize(), plane);
        progress.advance(1);
    };
    // The preview goes in by pointer and so has to live until the encoding is over. One that could
    // not be allocated is passed as null, and does not stop the saving.
    return encodePsd(describePicture(paper),
                     {layerChannel, mergedChannel, extraChannel, preview.isValid() ? &preview : nullptr}, version);
}

} // namespace

TMTC makePsdPreview(const TMTC& composite) {
    const SSize fitted =
        fitSizeInBoxNoEnlarge({.box = kPreviewBox, .image = composite.size()}).value_or(SRect{}).size();
    // A composite of 1000 by 250 fits as 128 by 32. A size that could not be fitted, or a side
    // that shrank to nothing, still gives one pixel. Padding can make the preview wider than the
    // fitted size, so the image is stretched over it and leaves no unpainted columns.
    TMTC preview(static_cast<int>(paddedTo4(std::max(fitted.width, 1))), std::max(fitted.height, 1));
    scaleImageInto(preview, composite, eScaling::Stretch);
    preview.setAlpha(255);
    return preview;
}

eStatus writePsdFile(const std::string& path, const TPaper& paper, const SPsdSaveOptions& options) {
    if (!options.overwrite && fileExists(path)) return eStatus::FileNotCreated;
    return guarded([&] {
        const int steps = paper.getLayerCount() + paper.getMaskCount();
        const auto progress = paper.prompts().openProgress(steps, savingTitle(kPictureWord, path), {});
        // The whole file is built in memory first, so a failed encoding returns its status before
        // anything is written to the path.
        const CResult<Bytes> file =
            encodePicture(paper, options.merged ? *options.merged : paper.compositeImage(), options.version, *progress);
        return file ? saveToFile(path, *file) : file.status();
    });
}

} // namespace pictarelle
