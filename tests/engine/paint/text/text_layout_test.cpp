/*
 * Lays out text with a tiny font and compares the resulting channel pixel by pixel. The four
 * pixels of 字 differ, so shifts, turns and overlaps show in the expected arrays. Tests change the
 * font's metrics to ask for bold or vertical text or to take the outlines away.
 */
#include "engine/paint/text/text_layout.h"
#include "support/rasters.h"

namespace pictarelle {
namespace {

// Has a space and one glyph, 字, which stands on the baseline:  200 100
//                                                                50   0
class CTinyFont : public IGlyphSource {
public:
    std::optional<SFontMetrics> metrics = SFontMetrics{.height = 2, .externalLeading = 1};

    std::optional<SFontMetrics> getOutlineMetrics() const override { return metrics; }
    std::optional<SGlyph> getGlyph(char32_t code) const override {
        if (code == U' ') return SGlyph{{0, 0}, {0, 0}, {1, 0}, {}};
        if (code == U'字') return SGlyph{{2, 2}, {0, 2}, {2, 0}, {200, 100, 50, 0}};
        // The question mark in the first test relies on this.
        return std::nullopt;
    }
};

TEST(TextLayout, GlyphsAdvanceAndLinesBreakAtCarriageReturnsOnly) {
    TChannel channel = filledChannel({7, 6}, 9);
    const auto drawn = drawTextGlyphs(
        CTinyFont(), {.text = "字?\n 字\r\n字", .start = {0, 2}, .charSpacing = 1, .lineSpacing = 1}, channel);
    EXPECT_TRUE(samePixels(channel, channelOf({{200, 100, 0, 0, 0, 200, 100},
                                               {50, 0, 0, 0, 0, 50, 0},
                                               {0, 0, 0, 0, 0, 0, 0},
                                               {0, 0, 0, 0, 0, 0, 0},
                                               {200, 100, 0, 0, 0, 0, 0},
                                               {50, 0, 0, 0, 0, 0, 0}})));
    EXPECT_EQ(drawn->glyphCount, 3);
    EXPECT_EQ(drawn->bounds, (SRect{0, 0, 7, 6}));
}

TEST(TextLayout, BoldWidensGlyphsAndTheirAdvanceButNotSpaces) {
    CTinyFont font;
    font.metrics->bold = true;
    TChannel channel(10, 2);
    const auto drawn = drawTextGlyphs(font, {.text = "字 字", .start = {0, 2}}, channel);
    // A bold pixel is the larger of itself and its left neighbour, so 200, 100 becomes 200, 200,
    // 100. The space still advances by 1, and the next glyph starts at 4.
    EXPECT_TRUE(samePixels(
        channel, channelOf({{200, 200, 100, 0, 200, 200, 100, 0, 0, 0}, {50, 50, 0, 0, 50, 50, 0, 0, 0, 0}})));
    EXPECT_EQ(drawn->bounds, (SRect{0, 0, 9, 2}));
}

TEST(TextLayout, VerticalTextTurnsGlyphsClockwiseAndRunsInColumnsToTheLeft) {
    CTinyFont font;
    font.metrics->vertical = true;
    TChannel channel(5, 4);
    drawTextGlyphs(font, {.text = "字字\r字", .start = {3, 0}}, channel);
    // The carriage return moves the column left by height 2 plus leading 1, from x = 3 to x = 0.
    EXPECT_TRUE(samePixels(
        channel, channelOf({{50, 200, 0, 50, 200}, {0, 100, 0, 0, 100}, {0, 0, 0, 50, 200}, {0, 0, 0, 0, 100}})));
}

TEST(TextLayout, OverlapsBuildUpAndOnlyWhatMeetsTheChannelCounts) {
    TChannel channel(2, 1);
    const auto drawn = drawTextGlyphs(CTinyFont(), {.text = "字字\r字", .start = {-1, 2}, .charSpacing = -1}, channel);
    // At x = 0 the values 100 and 200 combine to 255 - 155 * 55 / 255, cut to 221. The glyph of
    // the second line falls below the channel and is not counted.
    EXPECT_TRUE(samePixels(channel, channelOf({{221, 100}})));
    EXPECT_EQ(drawn->glyphCount, 2);
    EXPECT_EQ(drawn->bounds, (SRect{0, 0, 2, 1}));
}

TEST(TextLayout, AFontWithoutOutlinesLeavesTheChannelButBlankTextClearsIt) {
    CTinyFont bitmapFont;
    bitmapFont.metrics.reset();
    TChannel channel = filledChannel({2, 2}, 9);
    EXPECT_FALSE(drawTextGlyphs(bitmapFont, {.text = "字"}, channel));
    EXPECT_EQ(channel.getPixel(0, 0), 9);
    // Blank text counts as drawn, with no glyphs, so the old 9s are cleared.
    EXPECT_EQ(drawTextGlyphs(CTinyFont(), {.text = "  "}, channel)->glyphCount, 0);
    EXPECT_FALSE(channel.nonZeroBounds());
}

} // namespace
} // namespace pictarelle
