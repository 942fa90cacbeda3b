#include "engine/paint/palette/palette_files.h"

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/paint/palette/palette_formats.h"

#include <strings.h>

namespace pictarelle {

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
        return paletteNotRead(ePaletteRead::Unreadable);
    }
    return paletteNotRead(ePaletteRead::UnknownKind);
}

CResult<Bytes> writePalette(const CPalette& palette, ePaletteFileKind kind) {
    return guarded([&]() -> CResult<Bytes> {
        switch (kind) {
        case ePaletteFileKind::Own: return writeOwnPalette(palette);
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
    const CResult<Bytes> data = loadFromFile(path);
    return data ? readPalette(*data, kind, layout) : paletteNotRead(ePaletteRead::Unreadable);
}

eStatus savePaletteFile(const std::string& path, const CPalette& palette) {
    const CResult<Bytes> data = writePalette(palette, paletteFileKind(path));
    return data ? saveToFile(path, *data) : data.status();
}

} // namespace pictarelle
