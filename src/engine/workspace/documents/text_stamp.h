// A text on its way into the current layer: seen first, then painted or made a selection.
#pragma once

#include "engine/core/channel.h"
#include "engine/document/masks/mask_combine.h"
#include "engine/events/packets/inputs.h"

namespace pictarelle {

class IGlyphSource;
class TPaper;

struct STextStamp {
    const IGlyphSource& glyphs;
    STextFontPacket font; // Describes the glyphs for the recording, and holds both spacings.
    std::string text;     // With a carriage return at the end of each line but the last.
    SPoint origin;        // Where the first baseline begins, in the layer's image.
};

struct STextCoverage {
    SPoint canvasPoint;
    TChannel coverage;
};

// What applyText would cover of the canvas, cut to the glyphs. Nothing when no glyph shows there.
std::optional<STextCoverage> previewText(TPaper& paper, const STextStamp& stamp);
// With a mode the text becomes a selection. False, and nothing changes, when no glyph meets the layer.
bool applyText(TPaper& paper, const STextStamp& stamp, std::optional<eCombineMode> selectMode);

} // namespace pictarelle
