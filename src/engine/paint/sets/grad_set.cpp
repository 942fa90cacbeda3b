// Gradation sets (.pgs). The fixed entry is never stored, and the stored index does not count it.
#include "engine/paint/gradation/grad_chunk.h"
#include "engine/paint/gradation/grad_mngr.h"
#include "engine/paint/sets/set_frame.h"

namespace pictarelle {
namespace {

// What the shared set reader and writer need to know about gradations: tags, header, and how one
// item is stored and the selection restored.
struct SGradSetFormat : SSetFormat {
    using List = CGradMngr;
    static constexpr uint32_t kHeaderTag = chunkTag("GRST");
    static constexpr uint32_t kItemTag = kGradientTag;
    static constexpr uint32_t kFixedIsCurrent = 0x1;

    struct Header {
        uint16_t version = kSetFileVersion;
        uint16_t count = 0;
        uint32_t flags = 0;
        uint16_t current = 0;
        int16_t fixedIndex = -1;
        // The order of the arguments is the order in the file, and the padding holds the place of
        // the bytes after them.
        void fields(auto& io) { io(version, count, flags, current, fixedIndex, SPadding{12}); }
    };

    static uint64_t largestItem() { return largestGradientChunk(); }

    // With one pinned entry, list index 3 is stored as 2. When the fixed entry is current, the
    // flag says so and `current` stays 0.
    static Header makeHeader(const List& list) {
        Header header;
        if (list.hasFixed()) header.fixedIndex = 0;
        if (list.isCurFixed())
            header.flags = kFixedIsCurrent;
        else
            header.current = static_cast<uint16_t>(list.curIndex() - list.pinnedCount());
        return header;
    }

    static eStatus writeItem(CByteWriter& out, const CGradObj& item) {
        return writeGradient(out, item.stops(), item.repeat());
    }

    // Clearing removes the fixed entry too, so it is put back before items are read. They then
    // follow it, which restoreSelection counts on.
    static void emptyList(List& list) {
        list.clear();
        list.setFixedEntry(true);
    }

    // Nothing is added when the body cannot be read. The following bytes are not needed, since a
    // gradation is complete in its own chunk.
    static eStatus readItem(CByteReader body, CByteReader /*following*/, List& list) {
        CResult<std::unique_ptr<CGradObj>> item = readGradientBody(body);
        if (item) list.addItem(std::move(*item));
        return item.status();
    }

    static void restoreSelection(List& list, const Header& header) {
        // The 1 steps over the fixed entry at index 0. Selecting clamps, so an index past the end
        // picks the last item.
        list.select(header.flags & kFixedIsCurrent ? 0 : header.current + 1);
    }
};

} // namespace

SSetReadResult readSet(ByteSpan data, CGradMngr& list, eSetLoad mode) {
    return readSetAs<SGradSetFormat>(data, list, mode);
}

// The list parameter only picks the overload; its contents are not looked at.
CResult<SFileSizeBounds> setFileBounds(ByteSpan header, const CGradMngr& /*kind*/) {
    return setFileBoundsAs<SGradSetFormat>(header);
}

CResult<Bytes> writeSet(const CGradMngr& list) {
    return writeSetAs<SGradSetFormat>(list);
}

} // namespace pictarelle
