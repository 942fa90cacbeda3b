/*
 * Draws a text into a coverage channel, one glyph at a time. drawTextGlyphs clears the target and
 * walks the characters; CTextPen makes a bitmap of each glyph, thickens or turns it as the font
 * asks, blends it in and moves on. The pen also gathers the glyph count and the bounds that are
 * returned at the end.
 */
#include "engine/paint/text/text_layout.h"

#include "engine/core/channel.h"
#include "engine/io/stored_text.h"

namespace pictarelle {
namespace {

// The glyph with blank columns up to a multiple of four, which count towards the text's bounds. Bold needs one more.
TChannel glyphBitmap(const SGlyph& glyph, bool bold) {
    const auto [width, height] = glyph.blackBox;
    // A blank glyph, or one with less coverage than its box needs, gives an empty channel, so the
    // copy below cannot read past the end.
    if (glyph.blackBox.isEmpty() || std::ssize(glyph.coverage) < glyph.blackBox.area()) return {};
    // A width of 5 becomes 8, or 9 in bold.
    TChannel bitmap(static_cast<int>(paddedTo4(width)) + (bold ? 1 : 0), height);
    for (int y = 0; y < bitmap.height(); ++y)
        std::copy_n(&glyph.coverage[static_cast<size_t>(y) * width], width, bitmap.pixelAddress(0, y));
    return bitmap;
}

// Smears the glyph one pixel to the right.
void makeFontBold(TChannel& bitmap) {
    bitmap.forEachRow(bitmap.getBounds(), [](std::span<uint8_t> row) {
        // Goes from right to left so that each pixel takes its neighbour's value from before the
        // smear. The other way, one bright pixel would spread to the end of the row.
        for (size_t x = row.size() - 1; x > 0; --x) plotByteMax(row[x], row[x - 1]);
    });
}

TChannel turnedClockwise(const TChannel& bitmap) {
    TChannel turned(bitmap.height(), bitmap.width());
    for (int y = 0; y < turned.height(); ++y) {
        // The bottom left pixel goes to the top left: a bitmap 2 wide and 3 high fills (0, 0) from
        // (0, 2).
        for (int x = 0; x < turned.width(); ++x) turned.setPixel(x, y, bitmap.getPixel(y, bitmap.height() - 1 - x));
    }
    return turned;
}

// The pen that moves along the text and draws its glyphs.
class CTextPen {
public:
    // The pen keeps references, so font, request and target must outlive it.
    CTextPen(const SFontMetrics& font, const STextRequest& request, TChannel& target)
        : m_font(font), m_request(request), m_target(target), m_lineStart(request.start), m_pen(request.start) {}

    const SDrawnText& drawn() const { return m_drawn; }

    // Columns go from right to left.
    void startNextLine() {
        // Added in 64 bits and then saturated, so large spacings cannot overflow.
        const int step = saturateToInt(int64_t{m_font.height} + m_font.externalLeading + m_request.lineSpacing);
        m_lineStart = m_font.vertical ? m_lineStart - SPoint{step, 0} : m_lineStart + SPoint{0, step};
        m_pen = m_lineStart;
    }

    void draw(const SGlyph& glyph) {
        TChannel bitmap = glyphBitmap(glyph, m_font.bold);
        // Thickened before it is turned, so in a column the smear runs downwards, along the text.
        if (m_font.bold) makeFontBold(bitmap);
        if (m_font.vertical)
            blitGlyph(turnedClockwise(bitmap), m_pen + SPoint{glyph.origin.y - glyph.blackBox.height, glyph.origin.x});
        else
            blitGlyph(bitmap, m_pen + SPoint{glyph.origin.x, -glyph.origin.y});
        advance(glyph.advance, m_font.bold && bitmap.isValid() ? 1 : 0);
    }

private:
    // Where glyphs overlap, their coverage builds up towards 255.
    void blitGlyph(const TChannel& bitmap, SPoint at) {
        SRect rect = rectFromPointSize(at, bitmap.size());
        // A glyph wholly outside the target adds neither to the count nor to the bounds, though
        // the pen still moves.
        if (!m_target.clipRect(rect)) return;
        m_target.combineRectFrom(bitmap, at, bitmap.getBounds(),
                                 [](uint8_t& byte, uint8_t coverage) { blendByteInPlace(byte, 255, coverage); });
        if (m_drawn.glyphCount++ == 0)
            m_drawn.bounds = rect;
        else
            unionRects(m_drawn.bounds, rect);
    }

    // A glyph that does not move the pen, such as a combining mark, gets no spacing either.
    void advance(SPoint step, int boldExtra) {
        // A step of 6 with spacing 2 and the bold pixel moves the pen by 9.
        const int along = step.x > 0 ? saturateToInt(int64_t{step.x} + m_request.charSpacing + boldExtra) : 0;
        const int across = step.y > 0 ? saturateToInt(int64_t{step.y} + m_request.lineSpacing) : 0;
        m_pen = m_pen + (m_font.vertical ? SPoint{across, along} : SPoint{along, across});
    }

    const SFontMetrics& m_font;
    const STextRequest& m_request;
    TChannel& m_target;
    SPoint m_lineStart;
    SPoint m_pen;
    SDrawnText m_drawn;
};

} // namespace

std::optional<SDrawnText> drawTextGlyphs(const IGlyphSource& font, const STextRequest& request, TChannel& target) {
    const std::optional<SFontMetrics> metrics = font.getOutlineMetrics();
    // Returns before the fill, so the target keeps its content when the font has no outlines.
    if (!metrics) return std::nullopt;
    target.fill(0);

    CTextPen pen(*metrics, request, target);
    char32_t previous = 0;
    for (const char32_t code : utf8ToUtf32(request.text)) {
        if (code == U'\r') {
            // The carriage return breaks the line, so the line feed of a pair is passed over
            // below.
            pen.startNextLine();
        } else if (code != U'\n' || previous != U'\r') {
            if (const std::optional<SGlyph> glyph = font.getGlyph(code)) pen.draw(*glyph);
        }
        previous = code;
    }
    return pen.drawn();
}

} // namespace pictarelle
