// Reads the input as each kind of palette file, and checks that the colours survive being saved.
#include "engine/paint/palette/palette_files.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pictarelle;
    for (const auto kind : {ePaletteFileKind::Own, ePaletteFileKind::PainterCr, ePaletteFileKind::Adobe}) {
        const CPalette palette = readPalette({data, size}, kind, {}).palette;
        const CResult<Bytes> saved = writePalette(palette, kind);
        if (!saved) std::abort();
        const CPalette again = readPalette(*saved, kind, {}).palette;
        if (again.count() != palette.count() || again.layout() != palette.layout()) std::abort();
        for (int i = 0; i < palette.count(); ++i) {
            if (again.colorAt(i) != palette.colorAt(i)) std::abort();
        }
    }
    return 0;
}
