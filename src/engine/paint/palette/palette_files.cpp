/*
 * Loads and saves palettes, choosing the format by the file's extension alone. Loading fetches the
 * bytes in a way that suits the kind, then hands them to readPalette, which picks the parser;
 * saving runs writePalette first and touches the disk only with the finished bytes. readPalette
 * and writePalette also work alone on content in memory. Failures come back as outcomes or status
 * codes, and running out of memory while parsing is turned into one too.
 */
#include "engine/paint/palette/palette_files.h"

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/paint/palette/palette_formats.h"

#include <strings.h>

namespace pictarelle {
namespace {

// Our own kind's head tells how long its file may be, and the Adobe kind's how much of its file is read. A Painter
// colour set is words and numbers with no head.
CResult<Bytes> loadPaletteData(const std::string& path, ePaletteFileKind kind) {
    // The bounds come from the count in the 20-byte head, so a file longer than its colours is
    // refused before the rest is read.
    if (kind == ePaletteFileKind::Own) return loadCheckedFile(path, kOwnPaletteHeadSize, ownPaletteBounds);
    if (kind != ePaletteFileKind::Adobe) return loadFromFile(path);
    const CResult<CInputFile> file = CInputFile::open(path);
    if (!file) return file.status();
    // The version and the count, a word each: all that adobeSwatchesExtent needs to size the
    // second read, which starts again at 0 because the parser wants the head too.
    const CResult<Bytes> head = file->read(0, sizeof(uint16_t) * 2);
    if (!head) return head.status();
    return file->read(0, adobeSwatchesExtent(*head));
}

} // namespace

// The table's extensions include the dot. A path with any other extension is Unknown, which both
// loading and saving refuse.
ePaletteFileKind paletteFileKind(std::string_view path) {
    static constexpr std::pair<const char*, ePaletteFileKind> kKinds[] = {{".ppl", ePaletteFileKind::Own},
                                                                          {".pcs", ePaletteFileKind::PainterCr},
                                                                          {".txt", ePaletteFileKind::PainterCrLf},
                                                                          {".aco", ePaletteFileKind::Adobe}};
    const std::string extension = fileExtensionOf(path);
    for (const auto& [known, kind] : kKinds) {
        if (strcasecmp(extension.c_str(), known) == 0) return kind;
    }
    return ePaletteFileKind::Unknown;
}

// Only Adobe swatches use the layout given. An unknown kind leaves the switch and ends at the last
// return.
SPaletteReadResult readPalette(ByteSpan data, ePaletteFileKind kind, const SPaletteLayout& layout) {
    try {
        switch (kind) {
        case ePaletteFileKind::Own: return readOwnPalette(data);
        case ePaletteFileKind::PainterCr:
        case ePaletteFileKind::PainterCrLf: return readPainterPalette(data);
        case ePaletteFileKind::Adobe: return readAdobeSwatches(data, layout);
        case ePaletteFileKind::Unknown: break;
        }
    } catch (const std::bad_alloc&) {
        // A large count or file can exhaust memory while the entries are built; the caller gets an
        // outcome instead of an exception.
        return paletteNotRead(ePaletteRead::Unreadable);
    }
    return paletteNotRead(ePaletteRead::UnknownKind);
}

CResult<Bytes> writePalette(const CPalette& palette, ePaletteFileKind kind) {
    // The return type is spelled out because the branches return Bytes, a CResult and an eStatus.
    return guarded([&]() -> CResult<Bytes> {
        switch (kind) {
        case ePaletteFileKind::Own: return writeOwnPalette(palette);
        // The two Painter kinds differ only in the line break written; the reader takes either.
        case ePaletteFileKind::PainterCr: return writePainterPalette(palette, "\r");
        case ePaletteFileKind::PainterCrLf: return writePainterPalette(palette, "\r\n");
        case ePaletteFileKind::Adobe: return writeAdobeSwatches(palette);
        case ePaletteFileKind::Unknown: break;
        }
        return eStatus::UnsupportedFormat;
    });
}

SPaletteReadResult loadPaletteFile(const std::string& path, const SPaletteLayout& layout) {
    const ePaletteFileKind kind = paletteFileKind(path);
    if (kind == ePaletteFileKind::Unknown) return paletteNotRead(ePaletteRead::UnknownKind);
    const CResult<Bytes> data = loadPaletteData(path, kind);
    if (data) return readPalette(*data, kind, layout);
    // Only a wrong file size has an outcome of its own; other load failures, a missing file among
    // them, become Unreadable.
    return paletteNotRead(data.status() == eStatus::WrongFileSize ? ePaletteRead::WrongSize : ePaletteRead::Unreadable);
}

eStatus savePaletteFile(const std::string& path, const CPalette& palette) {
    const CResult<Bytes> data = writePalette(palette, paletteFileKind(path));
    return data ? saveToFile(path, *data) : data.status();
}

} // namespace pictarelle
