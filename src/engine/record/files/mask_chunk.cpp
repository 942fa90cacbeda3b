/*
 * Stores one mask as a named chunk followed by the runs of its blocks, and builds the mask again
 * from them. A flag in the record tells the reader whether an image follows; without it, no run is
 * read and the mask stays unallocated. Both directions go through the same record and keep the
 * same order, so a change to one has to be made in the other.
 */
#include "engine/record/files/mask_chunk.h"

#include "engine/document/masks/mask_data.h"
#include "engine/document/user_prompts.h"
#include "engine/record/files/block_runs.h"
#include "engine/record/files/file_texts.h"
#include "engine/record/files/named_chunk.h"

namespace pictarelle {
namespace {

struct SMaskRecord {
    static constexpr uint16_t kHasPixels = 0x1;

    int number = 0;
    uint16_t flags = 0;
    SStoredGeometry geometry; // without pixels, only its offset
    SSize canvasSize;
    uint32_t fillValue = 0;
    // Left at 0 by describeMask; writeNamedChunk sets it and counts the NUL, so the name "Sky"
    // gives 4.
    uint16_t nameLength = 0;
    // The reader passes 0 as the highest level it knows, so a record with a greater one is
    // refused.
    uint16_t level = 0;

    // This one list serves writing and reading, so its order and paddings are the layout in the
    // file.
    void fields(auto& io) {
        io(number, flags, SPadding{2}, geometry.blockSize, geometry.blockGrid, geometry.imageSize, geometry.offset);
        io(canvasSize, fillValue, nameLength, level, SPadding{16});
    }
};

SMaskRecord describeMask(const CMaskData& mask, SSize canvasSize) {
    SMaskRecord record{.number = mask.index, .geometry = {.offset = mask.offset}, .canvasSize = canvasSize};
    if (!mask.isAllocated()) return record;
    record.flags = SMaskRecord::kHasPixels;
    record.geometry.blockSize = {CBlockVCH::kSide, CBlockVCH::kSide};
    record.geometry.blockGrid = {mask.image.blocksAcross(), mask.image.blocksDown()};
    record.geometry.imageSize = mask.image.size();
    record.fillValue = mask.image.defaultValue();
    return record;
}

eStatus readMaskPixels(CByteReader& in, CMaskData& mask, const SStoredGeometry& geometry) {
    // Sizes that come from the file are checked against the bytes left before createMask allocates
    // by them.
    if (const eStatus status = checkStoredGeometry<uint8_t>(geometry, in.remaining()); status != eStatus::Ok)
        return status;
    if (!mask.createMask(geometry.imageSize)) return eStatus::MaskNotCreated;
    const eStatus status = readBlockRuns(in, mask.image);
    mask.image.compact();
    return status;
}

} // namespace

eStatus writeMaskChunk(CByteWriter& out, const CMaskData& mask, SSize canvasSize) {
    return writeOrCutBack(out, [&] {
        writeNamedChunk<SMaskRecord>(out, kMaskTag, {describeMask(mask, canvasSize), mask.name});
        writeBlockRuns(out, mask.image);
        return eStatus::Ok;
    });
}

CResult<std::unique_ptr<CMaskData>> readMaskChunk(CByteReader& in, IProgress& progress) {
    return guarded([&]() -> CResult<std::unique_ptr<CMaskData>> {
        const auto head = readNamedChunk<SMaskRecord>(in, kMaskTag, 0);
        if (!head) return head.status();
        progress.setMessage(readingMessage(head->name));
        auto mask = std::make_unique<CMaskData>();
        if (head->record.flags & SMaskRecord::kHasPixels) {
            const eStatus status = readMaskPixels(in, *mask, head->record.geometry);
            if (status != eStatus::Ok) return status;
        }
        mask->name = head->name;
        // createMask is given only a size, so the place is set here, for masks without pixels too.
        mask->offset = head->record.geometry.offset;
        progress.advance(1);
        return mask;
    });
}

} // namespace pictarelle
