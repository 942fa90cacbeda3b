/*
 * Saves palettes in four file formats and reads them back, feeds the reader short, oversized and
 * sloppy input, and edits palettes in memory. File checks share one temporary folder per test, so
 * later lines rely on what earlier ones wrote there. readPainter and readAdobe skip the disk and
 * hand bytes straight to readPalette. Comparing whole 32-bit entries also checks the colour space
 * byte above the 24 colour bits.
 */
#include "engine/io/byte_writer.h"
#include "engine/paint/palette/palette_files.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::ElementsAre;

std::vector<uint32_t> entriesOf(const CPalette& palette) {
    return {palette.entries().begin(), palette.entries().end()};
}

SPaletteReadResult readPainter(std::string_view text) {
    return readPalette(bytesOf(text), ePaletteFileKind::PainterCr, {});
}

SPaletteReadResult readAdobe(std::initializer_list<uint16_t> words) {
    CByteWriter out(std::endian::big);
    for (const uint16_t word : words) out.write(word);
    return readPalette(out.data(), ePaletteFileKind::Adobe, {20, 21, 4, 5});
}

TEST(PaletteFiles, TheBuiltInPaletteSurvivesEveryFormat) {
    const CTempFolder folder;
    CPalette palette = makeDefaultPalette();
    palette.setLayout({12, 14, 8, 32});
    for (const char* name : {"a.ppl", "a.ACO", "a.pcs", "a.txt"}) {
        ASSERT_EQ(savePaletteFile(folder.file(name), palette), eStatus::Ok);
        // An Adobe file holds no layout, so that load is given the palette's own. The others get a
        // default one and must find 12, 14, 8 and 32 in the file.
        const bool storesLayout = paletteFileKind(name) != ePaletteFileKind::Adobe;
        const SPaletteReadResult result =
            loadPaletteFile(folder.file(name), storesLayout ? SPaletteLayout{} : palette.layout());
        EXPECT_EQ(result.outcome, ePaletteRead::Ok) << name;
        EXPECT_TRUE(result.palette == palette) << name;
    }

    const auto expectStart = [&](const char* name, std::string_view start) {
        const Bytes file = folder.read(name);
        EXPECT_EQ(std::string(file.begin(), file.end()).substr(0, start.size()), start);
    };
    using namespace std::string_view_literals;
    EXPECT_EQ(folder.read("a.ppl").size(), 1044U);
    // Without the sv suffix the text would end at its first zero byte; for a.ACO that leaves an
    // empty prefix, which matches anything. Bytes 4 to 7 hold 0x040C = 1036, the file's 1044 bytes
    // less the first 8.
    expectStart("a.ppl", "PPAL\x0C\x04\0\0\x0C\x0E\x08\x20\0\1\0\0\0\0\0\0\0\0\0\0\0\0\x24\0"sv);
    // Version and count take 4 bytes and each swatch five 16-bit words: 4 + 256 * 10 = 2564.
    EXPECT_EQ(folder.read("a.ACO").size(), 2564U);
    expectStart("a.ACO", "\0\1\1\0\0\0\0\0\0\0\0\0\0\0\0\0\x24\x24\0\0"sv);
    expectStart("a.txt", "ROWS 32\r\nCOLS 8\r\nWIDTH 12\r\nHEIGHT 14\r\nTEXTHEIGHT 0\r\nSPACING 1\r\n"
                         "R:000, G:000, B:000\r\nR:036, G:000, B:000\r\n");
    expectStart("a.pcs", "ROWS 32\rCOLS 8\r");
}

TEST(PaletteFiles, TellWhyNothingWasReadOrWritten) {
    const CTempFolder folder;
    const Bytes junk(40, 'x');
    EXPECT_EQ(loadPaletteFile(folder.write("a.ppl.bak", junk), {}).outcome, ePaletteRead::UnknownKind);
    EXPECT_EQ(loadPaletteFile(folder.file("missing.aco"), {}).outcome, ePaletteRead::Unreadable);
    EXPECT_EQ(loadPaletteFile(folder.write("a.ppl", junk), {}).outcome, ePaletteRead::Unreadable);
    EXPECT_EQ(loadPaletteFile(folder.write("a.aco", junk), {}).outcome, ePaletteRead::WrongVersion);
    EXPECT_EQ(readAdobe({1}).outcome, ePaletteRead::NoColors);
    EXPECT_EQ(readPainter("ROWS 4\rCOLS 4\r").outcome, ePaletteRead::NoColors);

    EXPECT_EQ(savePaletteFile(folder.file("a.png"), makeDefaultPalette()), eStatus::UnsupportedFormat);
    // The count is a 16-bit word, so 65536 colours cannot be stated. The refused save must leave
    // the junk written to a.aco above as it was.
    EXPECT_EQ(savePaletteFile(folder.file("a.aco"), CPalette(std::vector<uint32_t>(65536))), eStatus::InvalidData);
    EXPECT_EQ(folder.read("a.aco"), junk);
}

TEST(PaletteFiles, OurOwnAreSizedByTheirBytesNotByTheirCount) {
    const std::array<uint8_t, 8> head{'P', 'P', 'A', 'L', 0, 0, 0, 0};
    const std::array<uint8_t, 4> layout{2, 9, 100, 0};
    // The count claims 0x40000002 entries, but 10 bytes follow the header: two whole entries and
    // half of a third. Two are kept and the other 0x40000000 are reported as lost.
    const Bytes file = toBytes(head, layout, 0x40000002, 0, 0x03112233, 0x445566, uint16_t{7});
    const SPaletteReadResult result = readPalette(file, ePaletteFileKind::Own, {});
    EXPECT_THAT(entriesOf(result.palette), ElementsAre(0x03112233, 0x445566));
    EXPECT_EQ(result.lost, 0x40000000);
    // Values outside their range move to the nearest limit: 2 becomes 8, 100 becomes 64 and 0
    // becomes 1, while 9 stays.
    EXPECT_EQ(result.palette.layout(), (SPaletteLayout{8, 9, 64, 1}));
}

TEST(PaletteFiles, AdobeSwatchesAreConvertedAndMarkedWithTheirColourSpace) {
    SPaletteReadResult result = readAdobe({1, 8,                              // Announces one more than it holds.
                                           0, 0xFFFF, 0x8080, 0x0100, 0,      // RGB.
                                           7, 1,      2,      3,      4,      // Lab, which is skipped.
                                           1, 0x8000, 0xFFFF, 0xFFFF, 0,      // HSB cyan.
                                           2, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, // No ink.
                                           2, 0xFFFF, 0,      0,      0xFFFF, // Magenta and yellow.
                                           8, 5000,   0,      0,      0,      // Half grey.
                                           8, 20000,  0,      0,      0});    // Beyond white.
    // Words are scaled, not cut to their high byte: 0x0100 is 256 of 65535 and gives 0, not 1. Ink
    // counts downward from 0xFFFF. Grey ends at 10000, so 5000 gives 127 and 20000 is held at 255.
    EXPECT_THAT(entriesOf(result.palette),
                ElementsAre(0x00FF8000, 0x0100FFFF, 0x03FFFFFF, 0x03FF0000, 0x027F7F7F, 0x02FFFFFF));
    EXPECT_EQ(result.lost, 2);
    EXPECT_EQ(result.palette.layout(), (SPaletteLayout{20, 21, 4, 5}));

    EXPECT_EQ(result.palette.countColorsOfSpace(eColorSpace::Cmyk), 2);
    result.palette.removeColorsOfSpace(eColorSpace::Cmyk);
    EXPECT_THAT(entriesOf(result.palette), ElementsAre(0x00FF8000, 0x0100FFFF, 0x027F7F7F, 0x02FFFFFF));
}

TEST(PaletteFiles, PainterSetsAreReadLeniently) {
    const SPaletteReadResult result = readPainter("cols 5\nTEXTHEIGHT 30\n"
                                                  "R:300 G: 5\r\n"
                                                  "r:1,g:2,b:3 Blue Bell\r"
                                                  "R:x G:\rno colour here\r"
                                                  "  B:9");
    // 300 wraps to 300 - 256 = 44 = 0x2C instead of stopping at 255. Components that are not given
    // count as 0.
    EXPECT_THAT(entriesOf(result.palette), ElementsAre(0x2C0500, 0x010203, 0x000009));
    // TEXTHEIGHT must not be taken for HEIGHT, or the second value would not be 8.
    EXPECT_EQ(result.palette.layout(), (SPaletteLayout{8, 8, 5, 1}));
}

TEST(Palette, TheColourSpaceByteTakesNoPartInColoursOrOrder) {
    CPalette palette({0x00808080, 0x000000FF, 0x03FF0000, 0x01202020, 0x0200FF00});
    EXPECT_EQ(palette.colorAt(2), 0xFF0000U);
    EXPECT_EQ(palette.findColor(0xFF00FF00), 4);
    palette.sortColors(ePaletteOrder::Bgr);
    // Blue weighs most, then green: 0xFF0000 and 0x00FF00 both have blue 0, so the one with less
    // green goes first.
    EXPECT_THAT(entriesOf(palette), ElementsAre(0x03FF0000, 0x0200FF00, 0x01202020, 0x00808080, 0x000000FF));
    palette.sortColors(ePaletteOrder::Hsv);
    EXPECT_THAT(entriesOf(palette), ElementsAre(0x01202020, 0x00808080, 0x03FF0000, 0x0200FF00, 0x000000FF));
}

TEST(Palette, EditsRefuseIndicesOutsideIt) {
    CPalette palette({1, 2});
    EXPECT_FALSE(palette.insertColor(3, 9) || palette.insertColor(-1, 9) || palette.setColor(2, 9) ||
                 palette.deleteColor(2) || palette.swapColors(0, 2));
    // Inserting at the size appends. The entries become 1 2 3, then 4 1 2 3, 4 2 3, 4 5 3 and at
    // last 3 5 4.
    EXPECT_TRUE(palette.insertColor(2, 3) && palette.insertColor(0, 4) && palette.deleteColor(1) &&
                palette.setColor(1, 5) && palette.swapColors(0, 2));
    EXPECT_THAT(entriesOf(palette), ElementsAre(3, 5, 4));
}

} // namespace
} // namespace pictarelle
