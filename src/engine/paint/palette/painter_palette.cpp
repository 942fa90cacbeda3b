// Painter colour sets: lines of text that hold a layout value or a colour each.
#include "engine/core/parse.h"
#include "engine/core/pixel.h"
#include "engine/paint/palette/palette_formats.h"

#include <strings.h>

#include <array>
#include <cstdio>

namespace pictarelle {
namespace {

enum class eKeyword { Rows, Columns, Width, Height, Ignored, Red, Green, Blue };

constexpr std::pair<std::string_view, eKeyword> kKeywords[] = {{"ROWS ", eKeyword::Rows},
                                                               {"COLS ", eKeyword::Columns},
                                                               {"WIDTH ", eKeyword::Width},
                                                               {"HEIGHT ", eKeyword::Height},
                                                               {"TEXTHEIGHT ", eKeyword::Ignored},
                                                               {"SPACING ", eKeyword::Ignored},
                                                               {"R:", eKeyword::Red},
                                                               {"G:", eKeyword::Green},
                                                               {"B:", eKeyword::Blue}};

struct SToken {
    eKeyword keyword;
    int number;
};

void dropUpTo(std::string_view& text, size_t position) {
    text.remove_prefix(std::min(position, text.size()));
}

// Takes the next keyword and its number off the line, or else a word that means nothing.
std::optional<SToken> parsePainterToken(std::string_view& line) {
    dropUpTo(line, line.find_first_not_of(" ,"));
    for (const auto& [word, keyword] : kKeywords) {
        if (line.size() < word.size() || strncasecmp(line.data(), word.data(), word.size()) != 0) continue;
        if (const std::optional<SParsedInt> number = parseUInt(line.substr(word.size()))) {
            dropUpTo(line, word.size() + number->count);
            return SToken{keyword, number->value};
        }
    }
    dropUpTo(line, line.find(' '));
    return std::nullopt;
}

// Answers the line's colour, if it has a component of one. A component keeps its low byte.
std::optional<uint32_t> readLine(std::string_view line, SPaletteLayout& layout) {
    std::optional<uint32_t> color;
    const auto setComponent = [&](int shift, uint32_t number) {
        color = (color.value_or(0) & ~(0xFFU << shift)) | (number & 0xFF) << shift;
    };
    while (!line.empty()) {
        const std::optional<SToken> token = parsePainterToken(line);
        if (!token) continue;
        switch (token->keyword) {
        case eKeyword::Rows: layout.rows = token->number; break;
        case eKeyword::Columns: layout.columns = token->number; break;
        case eKeyword::Width: layout.cellWidth = token->number; break;
        case eKeyword::Height: layout.cellHeight = token->number; break;
        case eKeyword::Red: setComponent(16, token->number); break;
        case eKeyword::Green: setComponent(8, token->number); break;
        case eKeyword::Blue: setComponent(0, token->number); break;
        case eKeyword::Ignored: break;
        }
    }
    return color;
}

} // namespace

SPaletteReadResult readPainterPalette(ByteSpan data) {
    constexpr std::string_view kLineEnds("\r\n\0", 3);
    // A value that the file does not give ends up at its smallest.
    SPaletteLayout layout{0, 0, 0, 0};
    std::vector<uint32_t> entries;
    std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    // The end of the file ends a line too: a set saved by an editor that leaves off the last line break keeps its
    // last colour, where it would otherwise be dropped without a word.
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find_first_of(kLineEnds));
        if (const std::optional<uint32_t> color = readLine(line, layout)) entries.push_back(*color);
        dropUpTo(text, line.size() + 1);
    }
    const size_t count = entries.size();
    return paletteRead(std::move(entries), layout, count);
}

Bytes writePainterPalette(const CPalette& palette, std::string_view lineEnd) {
    std::string text;
    const auto addValue = [&](const char* keyword, int value) {
        text.append(keyword).append(std::to_string(value)).append(lineEnd);
    };
    addValue("ROWS ", palette.layout().rows);
    addValue("COLS ", palette.layout().columns);
    addValue("WIDTH ", palette.layout().cellWidth);
    addValue("HEIGHT ", palette.layout().cellHeight);
    addValue("TEXTHEIGHT ", 0);
    addValue("SPACING ", 1);
    for (const uint32_t entry : palette.entries()) {
        std::array<char, 32> line{};
        std::snprintf(line.data(), line.size(), "R:%3.3d, G:%3.3d, B:%3.3d", redOf(entry), greenOf(entry),
                      blueOf(entry));
        text.append(line.data()).append(lineEnd);
    }
    return {text.begin(), text.end()};
}

} // namespace pictarelle
