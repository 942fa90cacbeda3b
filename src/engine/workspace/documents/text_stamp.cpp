/*
 * Draws a text into the coverage channel of the paper's flow image, then either copies it out as a
 * preview or applies it to the current layer. Both functions release that shared channel before
 * they return, also when no glyph was drawn.
 */
#include "engine/workspace/documents/text_stamp.h"

#include "engine/document/commands/rendered_text.h"
#include "engine/document/paper.h"
#include "engine/paint/text/text_layout.h"

namespace pictarelle {
namespace {

// Draws into the picture's coverage channel, and gives the bounds of the glyphs.
std::optional<SRect> drawGlyphs(TPaper& paper, const STextStamp& stamp) {
    TChannel* coverage = paper.beginCoverage(paper.getCurLayerIndex());
    if (!coverage) return std::nullopt;
    const STextRequest request{stamp.text, stamp.origin, stamp.font.charSpacing, stamp.font.lineSpacing};
    const std::optional<SDrawnText> drawn = drawTextGlyphs(stamp.glyphs, request, *coverage);
    return drawn && drawn->glyphCount > 0 ? std::optional(drawn->bounds) : std::nullopt;
}

} // namespace

std::optional<STextCoverage> previewText(TPaper& paper, const STextStamp& stamp) {
    const int layer = paper.getCurLayerIndex();
    std::optional<STextCoverage> preview;
    std::optional<SRect> bounds = drawGlyphs(paper, stamp);
    // The glyph bounds are in the layer's coordinates, so the canvas is converted to them before
    // the two are compared.
    if (bounds && intersectRects(*bounds, paper.canvasToLayerRect(layer, paper.canvasRect()))) {
        preview = {paper.layerToCanvasRect(layer, *bounds).topLeft(), TChannel(bounds->size())};
        // Copied because the channel is released below, while the preview goes on to the caller.
        preview->coverage.copyRectFrom(paper.getFlowImage().coverage(), {}, *bounds);
    }
    paper.getFlowImage().releaseCoverage();
    return preview;
}

bool applyText(TPaper& paper, const STextStamp& stamp, std::optional<eCombineMode> selectMode) {
    // Without glyphs the right side is skipped, so the layer stays untouched and the channel is
    // still released.
    const bool applied =
        drawGlyphs(paper, stamp) &&
        paper.applyStrokeChannel(paper.getCurLayerIndex(), {selectMode, stamp.font, stamp.text, stamp.origin});
    paper.getFlowImage().releaseCoverage();
    return applied;
}

} // namespace pictarelle
