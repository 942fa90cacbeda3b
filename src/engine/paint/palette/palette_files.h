// Palette files: our own, Adobe swatches and Painter colour sets.
#pragma once

#include "engine/io/fields.h"
#include "engine/io/status.h"
#include "engine/paint/palette/palette.h"

#include <string>
#include <string_view>

namespace pictarelle {

enum class ePaletteFileKind {
    Unknown,
    Own,         // .ppl
    PainterCr,   // .pcs
    PainterCrLf, // .txt
    Adobe,       // .aco
};

// By the extension, in any letter case.
ePaletteFileKind paletteFileKind(std::string_view path);

enum class ePaletteRead {
    Ok,
    UnknownKind,
    // Missing, not to be opened, or not a palette of our own though it is named like one.
    Unreadable,
    // Adobe swatches of a version other than 1.
    WrongVersion,
    // Our own palette, longer than the colours that it counts: nothing more of it was read.
    WrongSize,
    NoColors,
};

struct SPaletteReadResult {
    ePaletteRead outcome = ePaletteRead::Ok;
    // Empty unless the outcome is Ok. It may hold colours from CMYK, which the user should be offered to drop.
    CPalette palette;
    // Announced by the file but unreadable; 0 unless the outcome is Ok.
    int lost = 0;
};

// A file that has no layout, as Adobe swatches have none, gets the one given.
SPaletteReadResult loadPaletteFile(const std::string& path, const SPaletteLayout& layout);
// In the format that the extension names, else UnsupportedFormat. After any failure the old file is as it was.
[[nodiscard]] eStatus savePaletteFile(const std::string& path, const CPalette& palette);

// The same for a file's content in memory.
SPaletteReadResult readPalette(ByteSpan data, ePaletteFileKind kind, const SPaletteLayout& layout);
CResult<Bytes> writePalette(const CPalette& palette, ePaletteFileKind kind);

} // namespace pictarelle
