// Lays a text out, in lines or in columns, and draws it into a coverage channel.
#pragma once

#include "engine/paint/text/glyph_source.h"

#include <string_view>

namespace pictarelle {

class TChannel;

struct STextRequest {
    // UTF-8. A carriage return, with or without a line feed after it, ends a line; a line feed alone does not.
    std::string_view text;
    // Where the first baseline begins.
    SPoint start{0, 0};
    // Extra pixels after each glyph, and between lines.
    int charSpacing = 0;
    int lineSpacing = 0;
};

struct SDrawnText {
    // The glyphs that met the channel.
    int glyphCount = 0;
    // Holds all that was drawn; empty without a glyph.
    SRect bounds{0, 0, 0, 0};
};

// Clears the channel first. None, with the channel as it was, for a font without outlines.
std::optional<SDrawnText> drawTextGlyphs(const IGlyphSource& font, const STextRequest& request, TChannel& target);

} // namespace pictarelle
