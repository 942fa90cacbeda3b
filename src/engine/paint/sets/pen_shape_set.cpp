// Pen-shape sets (.psh).
#include "engine/paint/sets/pen_shape_chunk.h"
#include "engine/paint/sets/set_frame.h"

namespace pictarelle {
namespace {

// Gives the templates in set_frame.h what is particular to pen shapes. The header check, the
// emptying and the selection come from SSetFormat.
struct SPenShapeSetFormat : SSetFormat {
    using List = CPenShapeMngr;
    static constexpr uint32_t kHeaderTag = chunkTag("PSST");
    static constexpr uint32_t kItemTag = kPenShapeTag;
    // A file cut off after 3 of 5 shapes therefore answers Ok, with loaded 3 and lost 2.
    static constexpr bool kReportsBadEnd = false;

    struct Header {
        uint16_t version = kSetFileVersion;
        uint16_t count = 0;
        int16_t current = 0;
        void fields(auto& io) { io(version, SPadding{2}, count, current, SPadding{16}); }
    };

    static uint64_t largestItem() { return largestPenShapeChunk(); }

    // The count stays 0 here, and writeSetAs fills it in without the pinned items.
    static Header makeHeader(const List& list) { return {.current = static_cast<int16_t>(list.curIndex())}; }

    static eStatus writeItem(CByteWriter& out, const CPenShapeObj& item) { return writePenShapeChunk(out, item); }

    static eStatus readItem(CByteReader body, CByteReader following, List& list) {
        CResult<std::unique_ptr<CPenShapeObj>> item = readPenShapeChunk(body, following);
        // The list changes only after a complete read, so a bad shape leaves no trace and
        // readSetItems goes on to the next chunk.
        if (item) list.addItem(std::move(*item));
        return item.status();
    }
};

} // namespace

SSetReadResult readSet(ByteSpan data, CPenShapeMngr& list, eSetLoad mode) {
    return readSetAs<SPenShapeSetFormat>(data, list, mode);
}

CResult<SFileSizeBounds> setFileBounds(ByteSpan header, const CPenShapeMngr& /*kind*/) {
    return setFileBoundsAs<SPenShapeSetFormat>(header);
}

CResult<Bytes> writeSet(const CPenShapeMngr& list) {
    return writeSetAs<SPenShapeSetFormat>(list);
}

} // namespace pictarelle
