// Our own palette file: one chunk with the layout and the entries.
#include "engine/io/chunk.h"
#include "engine/paint/palette/palette_formats.h"

namespace pictarelle {
namespace {

constexpr uint32_t kPaletteTag = chunkTag("PPAL");

struct SPaletteRecord {
    SPaletteLayout layout;
    uint32_t count = 0;

    void fields(auto& io) {
        io(storedAs<uint8_t>(layout.cellWidth), storedAs<uint8_t>(layout.cellHeight), storedAs<uint8_t>(layout.columns),
           storedAs<uint8_t>(layout.rows), count, SPadding{4});
    }
};

// None when the file is too short for it, or holds something else.
std::optional<SPaletteRecord> readHead(CByteReader& in) {
    SChunkHead head;
    SPaletteRecord record;
    if (!in.read(head, record) || head.tag != kPaletteTag) return std::nullopt;
    return record;
}

} // namespace

CResult<SFileSizeBounds> ownPaletteBounds(ByteSpan head) {
    CByteReader in(head);
    const std::optional<SPaletteRecord> record = readHead(in);
    if (!record) return eStatus::WrongTag;
    return SFileSizeBounds{.most = kOwnPaletteHeadSize + uint64_t{record->count} * sizeof(uint32_t)};
}

// The chunk's length is not tested: the count and the bytes that are there decide.
SPaletteReadResult readOwnPalette(ByteSpan data) {
    CByteReader in(data);
    const std::optional<SPaletteRecord> record = readHead(in);
    if (!record) return paletteNotRead(ePaletteRead::Unreadable);
    std::vector<uint32_t> entries(std::min<size_t>(record->count, in.remaining() / sizeof(uint32_t)));
    for (uint32_t& entry : entries) in.read(entry);
    return paletteRead(std::move(entries), record->layout, record->count);
}

Bytes writeOwnPalette(const CPalette& palette) {
    CByteWriter out;
    const SPaletteRecord record{palette.layout(), static_cast<uint32_t>(palette.count())};
    writeChunk(out, kPaletteTag, record, bytesOf(palette.entries()));
    return out.take();
}

} // namespace pictarelle
