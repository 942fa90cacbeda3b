// What text layout needs of a font engine: one font at one size.
#pragma once

#include "engine/core/geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace pictarelle {

struct SFontMetrics {
    // Ascent and descent together, and the gap that the font wants between lines.
    int height = 0;
    int externalLeading = 0;
    // The glyphs come at regular weight all the same: the layout thickens them.
    bool bold = false;
    // Full-width glyphs come turned a quarter anticlockwise, as if the column lay on its side and ran to the right;
    // the layout turns every glyph a quarter clockwise.
    bool vertical = false;
};

struct SGlyph {
    // Empty for a blank such as a space.
    SSize blackBox{0, 0};
    // From the pen to the top left corner of the black box, y upwards.
    SPoint origin{0, 0};
    // How far the pen moves along the line and across it.
    SPoint advance{0, 0};
    // The black box's coverage, 0 to 255, in rows from the top without padding.
    std::vector<uint8_t> coverage;
};

class IGlyphSource {
public:
    virtual ~IGlyphSource() = default;

    // None for a font without outlines.
    virtual std::optional<SFontMetrics> getOutlineMetrics() const = 0;
    // None for a character that cannot be had.
    virtual std::optional<SGlyph> getGlyph(char32_t code) const = 0;
};

} // namespace pictarelle
