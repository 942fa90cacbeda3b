/*
 * Turns a layer into its chunk and back. For writing, describeLayer gathers the attributes into a
 * record, and the head goes out before the block runs. For reading, the head is checked first,
 * then a layer is inserted into the manager, given its attributes and filled from the runs that
 * follow. The head can also be written and read alone, without touching any pixels.
 */
#include "engine/record/files/layer_chunk.h"

#include "engine/document/layers/layer_mngr.h"
#include "engine/document/user_prompts.h"
#include "engine/record/files/block_runs.h"
#include "engine/record/files/file_texts.h"

namespace pictarelle {
namespace {

// The highest level that describeLayer gives out: 1 for a blend mode above Normal, 0 for the rest.
constexpr int kHighestLayerLevel = 1;

void applyAttributes(CLayerData& layer, const SLayerHead& head) {
    const SLayerRecord& record = head.record;
    layer.name = head.name;
    layer.offset = record.offset;
    layer.visible = record.has(SLayerRecord::kVisible);
    layer.lockAlpha = record.has(SLayerRecord::kLockAlpha);
    layer.blend.opacity = record.opacity;
    // Without this flag the record's dissolve values mean nothing, and the layer keeps those it
    // was inserted with.
    if (record.has(SLayerRecord::kHasDissolveFields)) {
        layer.blend.dissolve = record.has(SLayerRecord::kDissolve);
        layer.blend.density = record.dissolveDensity;
        layer.seedDissolve(static_cast<int32_t>(record.dissolveSeed));
    }
    layer.setDepth(record.depth);
    // Turning the layer brings it into the picture.
    layer.image.setDefaultValue(record.fillColor);
}

eStatus readLayer(CByteReader& in, CLayerMngr& layers, IProgress& progress) {
    const CResult<SLayerHead> head = readLayerHead(in);
    if (!head) return head.status();
    const SLayerRecord& record = head->record;
    const SStoredGeometry geometry{record.blockSize, record.blockGrid, record.imageSize, record.offset};
    // Checked against the bytes that are left before anything is inserted, so a head with bad
    // geometry leaves the layer list as it was.
    if (const eStatus status = checkStoredGeometry<uint32_t>(geometry, in.remaining()); status != eStatus::Ok)
        return status;
    const std::optional<eBlendMode> mode = toBlendMode(record.blendMode);
    // An unknown blend mode, a negative number and a full list all end here, still before the list
    // is changed.
    if (!mode || record.number < 0 || !layers.canAdd()) return eStatus::LayerNotAdded;
    const int index = layers.insertLayer(record.number, {record.imageSize, *mode});
    if (index < 0) return eStatus::LayerNotAdded;

    CLayerData& layer = layers.getLayer(index);
    applyAttributes(layer, *head);
    progress.setMessage(readingMessage(layer.name));
    // The status is held until the end: a layer with damaged runs stays in the list, so the blocks
    // it did get must still be compacted, its content rebuilt and its thumbnail drawn, and the
    // progress must still move on.
    const eStatus status = readBlockRuns(in, layer.image);
    layer.image.compact();
    layer.image.rebuildContent();
    layer.renderThumbnail();
    progress.advance(1);
    return status;
}

} // namespace

SLayerRecord describeLayer(const CLayerData& layer) {
    // Set for every layer, dissolving or not, so that applyAttributes takes over the density and
    // seed too.
    uint16_t flags = SLayerRecord::kHasDissolveFields;
    if (layer.visible) flags |= SLayerRecord::kVisible;
    if (layer.lockAlpha) flags |= SLayerRecord::kLockAlpha;
    if (layer.blend.dissolve) flags |= SLayerRecord::kDissolve;
    return {.number = layer.index,
            .flags = flags,
            .blendMode = static_cast<uint8_t>(layer.blend.mode),
            .opacity = layer.blend.opacity,
            .blockSize = {CBlockVMTC::kSide, CBlockVMTC::kSide},
            .blockGrid = {layer.image.blocksAcross(), layer.image.blocksDown()},
            .imageSize = layer.imageSize(),
            .offset = layer.offset,
            .canvasSize = layer.canvasSize,
            .fillColor = layer.image.defaultValue(),
            .level = layer.blend.mode > eBlendMode::Normal,
            .dissolveDensity = layer.blend.density,
            .depth = static_cast<uint8_t>(layer.depth()),
            .dissolveSeed = static_cast<uint32_t>(layer.blend.random.seed)};
}

void writeLayerHead(CByteWriter& out, const SLayerHead& head) {
    writeNamedChunk(out, kLayerTag, head);
}

CResult<SLayerHead> readLayerHead(CByteReader& in) {
    return readNamedChunk<SLayerRecord>(in, kLayerTag, kHighestLayerLevel);
}

eStatus writeLayerChunk(CByteWriter& out, const CLayerData& layer) {
    // Nothing has been written at this point, so there is nothing to cut back.
    if (!layer.image.isValid()) return eStatus::LayerBlockGeometry;
    return writeOrCutBack(out, [&] {
        writeLayerHead(out, {describeLayer(layer), layer.name});
        writeBlockRuns(out, layer.image);
        return eStatus::Ok;
    });
}

eStatus readLayerChunk(CByteReader& in, CLayerMngr& layers, IProgress& progress) {
    return guarded([&] { return readLayer(in, layers, progress); });
}

} // namespace pictarelle
