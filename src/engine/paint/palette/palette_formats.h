// The reader and the writer of each palette format. Callers go through palette_files.h.
#pragma once

#include "engine/io/files.h"
#include "engine/paint/palette/palette_files.h"

namespace pictarelle {

inline constexpr size_t kOwnPaletteHeadSize = 20;
// A file as long as its head's count of colours, or shorter, of which the reader takes the colours that are there.
CResult<SFileSizeBounds> ownPaletteBounds(ByteSpan head);
SPaletteReadResult readOwnPalette(ByteSpan data);
Bytes writeOwnPalette(const CPalette& palette);

// How much of a file its head, the first four bytes, counts: newer files follow it with more that is not read.
uint64_t adobeSwatchesExtent(ByteSpan head);
SPaletteReadResult readAdobeSwatches(ByteSpan data, const SPaletteLayout& layout);
// InvalidData for more colours than the format can count.
CResult<Bytes> writeAdobeSwatches(const CPalette& palette);

SPaletteReadResult readPainterPalette(ByteSpan data);
Bytes writePainterPalette(const CPalette& palette, std::string_view lineEnd);

inline SPaletteReadResult paletteNotRead(ePaletteRead outcome) {
    return {outcome, CPalette(), 0};
}

// What a reader answers for the entries that it found, of so many that the file announced.
inline SPaletteReadResult paletteRead(std::vector<uint32_t> entries, const SPaletteLayout& layout, size_t announced) {
    if (entries.empty()) return paletteNotRead(ePaletteRead::NoColors);
    const int lost = saturateToInt(static_cast<int64_t>(announced - entries.size()));
    return {ePaletteRead::Ok, CPalette(std::move(entries), layout), lost};
}

} // namespace pictarelle
