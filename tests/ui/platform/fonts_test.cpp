#include "engine/core/channel.h"
#include "engine/paint/text/text_layout.h"
#include "ui/platform/fonts.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Not;

constexpr const char* kChinese = "WenQuanYi Micro Hei";
constexpr const char* kLatin = "DejaVu Sans";
constexpr SPoint kStart{100, 100};

// At 30 points, an em of 40 pixels. Relative to the start of the text.
SEdges inkOf(SFontChoice choice, std::string_view text) {
    choice.points = 30;
    TChannel channel(300, 300);
    drawTextGlyphs(CFontGlyph(choice), {text, kStart}, channel);
    SEdges ink = channel.nonZeroBounds().value_or(SEdges{});
    offsetEdges(ink, -kStart.x, -kStart.y);
    return ink;
}

TEST(Fonts, OnlyEastAsianFamiliesHaveAVerticalFace) {
    const QStringList faces = scalableFaces();
    EXPECT_TRUE(faces.contains(QString("@") + kChinese));
    EXPECT_TRUE(faces.contains(kLatin));
    EXPECT_FALSE(faces.contains(QString("@") + kLatin));
    EXPECT_THAT(charsetsOfFace(QString("@") + kChinese), Contains(134));
    EXPECT_THAT(charsetsOfFace(kLatin), AllOf(Contains(0), Contains(204), Not(Contains(134))));
}

TEST(Fonts, GlyphsStandOnTheBaselineAtTheirSize) {
    // The font's capitals are 0.729 em high.
    const SEdges upright = inkOf({kLatin}, "I");
    EXPECT_EQ(upright.bottom, 0);
    EXPECT_NEAR(upright.top, -29, 1);
    EXPECT_NEAR(CFontGlyph({kLatin, 999}).getGlyph(U'I').value().blackBox.height, 971, 2);
    // In the bold face the capital spans 3.67 to 11.19 pixels, and the pen moves on 14.88: each glyph is thickened by
    // one pixel, and the pen moves one pixel further.
    EXPECT_EQ(inkOf({.face = kLatin, .bold = true}, "I").width(), 9 + 1);
    EXPECT_EQ(inkOf({.face = kLatin, .bold = true}, "II").width(), 15 + 1 + 9 + 1);
    // A family without a bold face is emboldened, as a window shows it.
    EXPECT_GT(inkOf({.face = kChinese, .bold = true}, "丨").width(), inkOf({kChinese}, "丨").width() + 1);
    // This family has no italics of its own.
    EXPECT_GT(inkOf({.face = kChinese, .italic = true}, "丨").width(), inkOf({kChinese}, "丨").width() + 3);
    // Another font stands in.
    EXPECT_GT(inkOf({kLatin}, "一").width(), 4 * inkOf({kLatin}, "一").height());
    EXPECT_FALSE(CFontGlyph({kLatin}).getGlyph(0x10FFFD));
}

TEST(Fonts, InAColumnWideCharactersStandUprightAndLettersLieDown) {
    const QString vertical = QString("@") + kChinese;
    const SEdges one = inkOf({vertical}, "一");
    EXPECT_EQ(edgesSize(one), edgesSize(inkOf({kChinese}, "一")));
    EXPECT_EQ(inkOf({vertical}, "一一").height(), one.height() + 40);
    EXPECT_EQ(inkOf({vertical}, "I").width(), inkOf({kChinese}, "I").height());
    const SEdges stop = inkOf({vertical}, "。");
    EXPECT_GT(stop.left, (one.left + one.right) / 2 - 2);
    EXPECT_LT(stop.bottom, 22);
}

} // namespace
} // namespace pictarelle
