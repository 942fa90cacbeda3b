/*
 * Lists the system's outline fonts and turns their characters into bitmaps of 8-bit coverage. A
 * chosen face becomes a QFont sized in pixels, from which CFontGlyph makes the QRawFont it keeps.
 * For a character, getGlyph finds a font that has it, takes the outline, lays it on its side where
 * a vertical face needs that, and rasterises it. The leading "@" marks a vertical face, and toFont
 * takes it off before Qt sees the name.
 */
#include "ui/platform/fonts.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace pictarelle {
namespace {

constexpr double kPixelsPerPoint = 96.0 / 72;
constexpr QChar kVerticalMark = u'@';

struct SCharsetSample {
    int charset;
    char32_t letter;
};

// One letter stands for a whole set: a face counts as covering the set when it has that letter.
constexpr SCharsetSample kCharsetSamples[] = {
    {134, U'汉'}, {136, U'漢'}, {128, U'あ'},     {129, U'한'},     {0, U'é'},
    {238, U'ő'},  {186, U'ų'},  {162, U'ğ'},      {163, U'ơ'},      {161, U'λ'},
    {204, U'Ж'},  {222, U'ก'},  {177, U'\u05D0'}, {178, U'\u0639'}, {2, 0xF041},
};

bool isEastAsian(QFontDatabase::WritingSystem system) {
    return system == QFontDatabase::SimplifiedChinese || system == QFontDatabase::TraditionalChinese ||
           system == QFontDatabase::Japanese || system == QFontDatabase::Korean;
}

// In a column these stand upright. Brackets and dashes turn with it, as the narrow letters do.
bool standsUpright(char32_t code) {
    constexpr SRange kFullWidth[] = {{0x2E80, 0xA4CF}, {0xAC00, 0xD7AF}, {0xF900, 0xFAFF},  {0xFE10, 0xFE4F},
                                     {0xFF01, 0xFF60}, {0xFFE0, 0xFFE6}, {0x20000, 0x3FFFF}};
    // These lie within the ranges above and are taken out again: （ is U+FF08, inside 0xFF01 to
    // 0xFF60, yet gives false.
    constexpr std::u32string_view kTurning = U"〈〉《》「」『』【】〔〕〖〗（）［］｛｝ー～〜－＿";
    const auto holds = [code](SRange range) { return rangeContains(range, static_cast<int>(code)); };
    return std::ranges::any_of(kFullWidth, holds) && kTurning.find(code) == kTurning.npos;
}

// A quarter turn anticlockwise within the character's square, which the layout undoes when it turns the line.
QPainterPath laidOnItsSide(QPainterPath outline, char32_t code, QPoint squareCenter) {
    // In a column, commas and stops belong in the opposite corner.
    if (std::u32string_view(U"、。，．").find(code) != std::u32string_view::npos)
        outline.translate(2 * (squareCenter - outline.boundingRect().center().toPoint()));
    // QTransform applies the last call first: the centre goes to the origin, the outline turns,
    // and the centre goes back. A point 3 right of the centre ends 3 above it.
    return QTransform::fromTranslate(squareCenter.x(), squareCenter.y())
        .rotate(-90)
        .translate(-squareCenter.x(), -squareCenter.y())
        .map(outline);
}

// The outline's origin is the pen, and its y grows downward.
std::optional<SGlyph> rasterise(const QPainterPath& outline, int advance) {
    SGlyph glyph{.advance = {advance, 0}, .coverage = {}};
    const QRect box = outline.boundingRect().toAlignedRect();
    // A space has no outline but still moves the pen, so it is a glyph without coverage, not a
    // failure.
    if (box.isEmpty()) return glyph;
    QImage image(box.size(), QImage::Format_Alpha8);
    if (image.isNull()) return std::nullopt;
    image.fill(0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-box.topLeft());
    painter.fillPath(outline, Qt::black);
    painter.end();

    glyph.blackBox = {box.width(), box.height()};
    // The origin's y counts upward from the baseline: an outline whose top is at -10 gets 10.
    glyph.origin = {box.left(), -box.top()};
    // QImage pads its lines to 4 bytes and coverage has no padding: of a box 5 wide, 5 of 8 bytes
    // are copied.
    for (int y = 0; y < box.height(); ++y)
        glyph.coverage.insert(glyph.coverage.end(), image.constScanLine(y), image.constScanLine(y) + box.width());
    return glyph;
}

} // namespace

int SFontChoice::pixels() const {
    return roundToInt(points * kPixelsPerPoint);
}

QFont SFontChoice::toFont() const {
    QFont font(face.startsWith(kVerticalMark) ? face.sliced(1) : face);
    font.setPixelSize(pixels());
    font.setItalic(italic);
    font.setBold(bold);
    return font;
}

int pointsFromPixels(int pixels) {
    // Whole points survive the way to pixels and back: 10 become 13 pixels, which are 9.75 points
    // and round to 10.
    return roundToInt(pixels / kPixelsPerPoint);
}

QStringList scalableFaces() {
    QStringList faces;
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isSmoothlyScalable(family) || QFontDatabase::isPrivateFamily(family)) continue;
        faces << family;
        if (std::ranges::any_of(QFontDatabase::writingSystems(family), isEastAsian)) faces << kVerticalMark + family;
    }
    faces.sort(Qt::CaseInsensitive);
    return faces;
}

std::vector<int> charsetsOfFace(const QString& face) {
    const QRawFont font = QRawFont::fromFont(SFontChoice{face}.toFont());
    std::vector<int> charsets;
    for (const auto& [charset, letter] : kCharsetSamples)
        if (font.supportsCharacter(uint{letter})) charsets.push_back(charset);
    return charsets;
}

// Bold picks the family's bold face, or has the font engine embolden one that has none, as a widget shows the font;
// the layout then thickens each glyph by a pixel besides.
CFontGlyph::CFontGlyph(const SFontChoice& choice)
    : m_font(choice.toFont()), m_bold(choice.bold), m_vertical(choice.face.startsWith(kVerticalMark)) {
    m_rawFont = QRawFont::fromFont(m_font);
}

std::optional<SFontMetrics> CFontGlyph::getOutlineMetrics() const {
    if (!m_rawFont.isValid()) return std::nullopt;
    // Ascent and descent are rounded apart: 10.4 and 2.4 give a height of 12, where their sum
    // would round to 13.
    return SFontMetrics{.height = roundToInt(m_rawFont.ascent()) + roundToInt(m_rawFont.descent()),
                        .externalLeading = std::max(0, roundToInt(m_rawFont.leading())),
                        .bold = m_bold,
                        .vertical = m_vertical};
}

// Only a text layout tells which font stands in for a character.
QRawFont CFontGlyph::fontWith(char32_t code) const {
    if (m_rawFont.supportsCharacter(uint{code})) return m_rawFont;
    QTextLayout layout(QString::fromUcs4(&code, 1), m_font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // A run may hold only the box for a missing character, so its font is asked too. Without a
    // match the invalid font makes getGlyph answer nothing.
    for (const QGlyphRun& run : layout.glyphRuns())
        if (run.rawFont().supportsCharacter(uint{code})) return run.rawFont();
    return {};
}

std::optional<SGlyph> CFontGlyph::getGlyph(char32_t code) const {
    const QRawFont font = fontWith(code);
    const QList<quint32> indices = font.glyphIndexesForString(QString::fromUcs4(&code, 1));
    if (indices.isEmpty()) return std::nullopt;
    const int advance = roundToInt(font.advancesForGlyphIndexes(indices).front().x());
    QPainterPath outline = font.pathForGlyph(indices.front());
    // Contours may overlap, and the default odd-even rule would leave holes there.
    outline.setFillRule(Qt::WindingFill);
    // The square's centre is half the advance along and midway between ascent and descent: advance
    // 12, ascent 10 and descent 2 give (6, -4).
    if (m_vertical && standsUpright(code))
        outline = laidOnItsSide(outline, code, {advance / 2, roundToInt((font.descent() - font.ascent()) / 2)});
    return rasterise(outline, advance);
}

} // namespace pictarelle
