// The system's scalable fonts, as the text tool offers them and draws with them. A face whose name begins with "@" is
// its family set in columns.
#pragma once

#include "engine/paint/text/glyph_source.h"

#include <QFont>
#include <QRawFont>

namespace pictarelle {

struct SFontChoice {
    QString face;
    int points = 9;
    bool italic = false;
    bool bold = false;

    // The em size. It does not depend on the screen, so that a text is equally large on every machine.
    int pixels() const;
    // For showing text in a widget.
    QFont toFont() const;
};

int pointsFromPixels(int pixels);

// Sorted. Every Chinese, Japanese or Korean family has a vertical face too.
QStringList scalableFaces();
// The numbers, as recordings store them, of the character sets that the face covers.
std::vector<int> charsetsOfFace(const QString& face);

// A character that the face lacks is taken from another font, as in any other program.
class CFontGlyph : public IGlyphSource {
public:
    explicit CFontGlyph(const SFontChoice& choice);

    std::optional<SFontMetrics> getOutlineMetrics() const override;
    std::optional<SGlyph> getGlyph(char32_t code) const override;

private:
    QRawFont fontWith(char32_t code) const;

    QFont m_font;
    QRawFont m_rawFont;
    bool m_bold, m_vertical;
};

} // namespace pictarelle
