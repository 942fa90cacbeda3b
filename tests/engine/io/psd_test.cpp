// The PSD codec against psd-tools and ImageMagick, and on damaged files.
#include "engine/core/parallel.h"
#include "engine/io/byte_writer.h"
#include "engine/io/compressor.h"
#include "engine/io/files.h"
#include "engine/io/image_file.h"
#include "engine/io/psd/psd_planes.h"
#include "engine/io/psd/psd_reader.h"
#include "engine/io/psd/psd_writer.h"
#include "support/commands.h"
#include "support/paths.h"
#include "support/psd_tools.h"
#include "support/rasters.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <sstream>

namespace pictarelle {
namespace {

// The checksums in describe follow this order, which must agree with the text from psd-tools.
constexpr ePsdChannel kChannels[] = {ePsdChannel::Transparency, ePsdChannel::Red, ePsdChannel::Green,
                                     ePsdChannel::Blue};

// What describedByPsdTools gives, from our reader.
std::string describe(const CPsdReader& reader) {
    std::ostringstream out;
    const auto words = [&](const auto&... list) { ((out << ' ' << list), ...); };
    // A plane that cannot be read adds no word, so a channel that only one side can read makes the
    // lines differ.
    const auto checksum = [&](const std::optional<Bytes>& plane) {
        if (plane) words(crc32_z(0, plane->data(), plane->size()));
    };
    const SPsdDocument& document = reader.document();
    out << "document";
    words(document.size.width, document.size.height, document.dpi, document.currentLayer, document.layerCounter);
    for (size_t index = 0; index < document.layers.size(); ++index) {
        const SPsdLayer& layer = document.layers[index];
        out << "\nlayer";
        // The opacity is a single byte, which the stream would print as a character if it were not
        // widened to int.
        words(layer.name, layer.number, layer.bounds.left, layer.bounds.top, layer.bounds.right, layer.bounds.bottom,
              psdToolsModeName(layer.mode, layer.dissolve), int{layer.opacity}, layer.alphaLocked, layer.hidden,
              layer.pixelsIrrelevant);
        for (const ePsdChannel id : kChannels) checksum(reader.layerChannel(index, id));
    }
    out << "\nmerged";
    for (const ePsdChannel id : kChannels) checksum(reader.mergedChannel(id));
    for (size_t index = 0; index < document.extraChannels.size(); ++index) {
        out << "\nextra";
        words(document.extraChannels[index]);
        checksum(reader.extraChannel(index));
    }
    return out.str() + "\n";
}

// Stretches of noise and of one value in turn, from 1 to 300 long, so that PackBits meets each of its limits.
Bytes testPlane(size_t size, size_t seed) {
    // PackBits handles at most 128 bytes in one run or literal, hence the lengths 128, 129 and
    // above. The count of lengths is even, so a length keeps its kind when the list repeats: 1,
    // 129, 128, 2 and 260 are noise, and 2, 3, 128, 300 and 129 are one value.
    constexpr size_t kStretches[] = {1, 2, 129, 3, 128, 128, 2, 300, 260, 129};
    Bytes plane;
    // Even stretches climb by 7 a byte and odd ones stand still. Seed 5 gives 5, then 55 55, then
    // 105, 112, 119 and so on, wrapping at 256.
    for (size_t stretch = 0; plane.size() < size; ++stretch)
        for (size_t i = 0; i < kStretches[stretch % std::size(kStretches)]; ++i)
            plane.push_back(static_cast<uint8_t>(seed + stretch * 50 + (stretch % 2 ? 0 : i * 7)));
    // The last stretch usually runs past the end and is cut here.
    plane.resize(size);
    return plane;
}

// Neighbouring layers lie four seeds apart, one for each of the four channels, so a plane that
// lands in the wrong layer or channel shows up as wrong bytes.
size_t seedOf(size_t layer, ePsdChannel id) {
    return layer * 4 + static_cast<int>(id) + 1;
}

// This stands in for a layer index in seedOf. It must stay above the highest real index in these
// tests, which is 23, or the merged planes would equal those of a layer.
constexpr size_t kMergedSeed = 30;
constexpr size_t kExtraSeed = 200;

// Encodes a document whose planes are test patterns chosen by layer and channel. With no preview
// given, the file has none that loadPsdImage could return.
CResult<Bytes> encoded(const SPsdDocument& document, const TMTC* preview = nullptr) {
    // The pattern starts anew at each call, so the planes match testPlane only because the writer
    // asks for a whole plane at a time.
    const auto fill = [](std::span<uint8_t> plane, size_t seed) {
        std::ranges::copy(testPlane(plane.size(), seed), plane.begin());
    };
    return encodePsd(document, {[&](size_t layer, ePsdChannel id, auto plane) { fill(plane, seedOf(layer, id)); },
                                [&](ePsdChannel id, auto plane) { fill(plane, seedOf(kMergedSeed, id)); },
                                [&](size_t index, auto plane) { fill(plane, kExtraSeed + index); }, preview});
}

// Layer a covers the whole canvas of 12 pixels, and layer b is 2 x 2 at (1, 1). The damage tests
// below look for byte sequences that follow from these edges and names, so a change here must be
// carried over to them.
SPsdDocument smallDocument() {
    return {.size = {4, 3},
            .layers = {{.name = "a", .number = 1, .bounds = {0, 0, 4, 3}}, {.name = "b", .bounds = {1, 1, 3, 3}}},
            .extraChannels = {"m"}};
}

TEST(Psd, WhatWeWriteReadsTheSameHereAndInPsdTools) {
    SPsdDocument document{.size = {1100, 3}, .dpi = 350, .currentLayer = 2, .layerCounter = 41};
    document.extraChannels = {"遮罩 1", "", "last"};
    // One layer for each blend mode, with the other properties varied alongside. Layer 0 has an
    // empty name, and the edges reach left of and above the canvas. The opacity must fit a byte:
    // the highest mode is 21, which gives 231.
    for (int mode = 0; mode < kBlendModeCount; ++mode)
        document.layers.push_back({.name = std::string(mode, 'n'),
                                   .number = mode + 1,
                                   .bounds = {-mode, -1, 5, mode},
                                   .mode = eBlendMode(mode),
                                   .opacity = static_cast<uint8_t>(mode * 11),
                                   .alphaLocked = mode % 2 == 1,
                                   .hidden = mode % 3 == 1});
    // This layer is wider than the canvas, and its planes keep their full 1200 x 2 = 2400 bytes.
    document.layers.push_back({.name = "图层 😀", .bounds = {0, 0, 1200, 2}, .dissolve = true});
    // 254 letters and a character of three bytes make 257, more than the 255 that a one-byte
    // length can count. The full name must come back all the same.
    document.layers.push_back({.name = std::string(254, 'x') + "长"});

    const CResult<Bytes> file = encoded(document);
    ASSERT_TRUE(file);
    const CResult<CPsdReader> reader = CPsdReader::psdOpen(*file);
    ASSERT_TRUE(reader);
    EXPECT_TRUE(reader->document() == document);
    // The blend modes take the indices 0 to 21, so 22 is the layer with the emoji in its name.
    for (const ePsdChannel id : kChannels) EXPECT_EQ(reader->layerChannel(22, id), testPlane(2400, seedOf(22, id)));
    // A layer without an area has an empty plane, which is not the same as a channel that cannot
    // be read.
    EXPECT_EQ(reader->layerChannel(23, ePsdChannel::Red), Bytes());
    EXPECT_EQ(reader->mergedChannel(ePsdChannel::Blue), testPlane(3300, seedOf(kMergedSeed, ePsdChannel::Blue)));
    EXPECT_EQ(reader->extraChannel(2), testPlane(3300, kExtraSeed + 2));

    const CTempFolder folder;
    EXPECT_EQ(describedByPsdTools(folder.write("x.psd", *file)), describe(*reader));
}

TEST(Psd, PlanesArePackedAndUnpackedInBandsAsOnOneThreadBefore) {
    // Planes of 301 x 700 go to several threads in bands of rows. The checksum is of the file that the writer made
    // before it shared any rows.
    constexpr uint32_t kChecksumOfTheFileOnOneThread = 3316890194;
    // The layer is as large as the canvas but shifted by (-3, 5), so it sticks out on the left and
    // at the bottom.
    const SPsdDocument document{.size = {301, 700},
                                .layers = {{.name = "a", .number = 1, .bounds = {-3, 5, 298, 705}}},
                                .extraChannels = {"m"}};
    for (const int threads : {1, 3, 8, 15}) {
        SCOPED_TRACE(threads);
        const CThreadCount chosen(threads);
        const CResult<Bytes> file = encoded(document);
        ASSERT_TRUE(file);
        // The number also depends on testPlane, the seeds and the document above, so a change to
        // one of them needs a new number even if the writer is untouched.
        EXPECT_EQ(crc32_z(0, file->data(), file->size()), kChecksumOfTheFileOnOneThread);
        const CResult<CPsdReader> reader = CPsdReader::psdOpen(*file);
        ASSERT_TRUE(reader);
        for (const ePsdChannel id : kChannels)
            EXPECT_EQ(reader->layerChannel(0, id), testPlane(301 * 700, seedOf(0, id)));
        for (const ePsdChannel id : {ePsdChannel::Red, ePsdChannel::Green, ePsdChannel::Blue})
            EXPECT_EQ(reader->mergedChannel(id), testPlane(301 * 700, seedOf(kMergedSeed, id)));
        EXPECT_EQ(reader->extraChannel(0), testPlane(301 * 700, kExtraSeed));
    }
}

TEST(Psd, TheMergedImageAndThePreviewLoadAsFlatImages) {
    // The preview is 16 x 32 and the canvas 4 x 3, so a mix-up of the two images or their sizes
    // cannot pass.
    TMTC preview = filledRaster({16, 32}, kOpaqueBlack);
    preview.fillRect({0, 16, 16, 16}, kOpaqueWhite);
    SPsdDocument document = smallDocument();
    document.extraChannels.clear(); // ImageMagick would take the first for the transparency
    const CTempFolder folder;
    const std::string path = folder.write("x.PSD", *encoded(document, &preview));

    // In ImageMagick, image 0 of a PSD file is the merged one, and the layers come after it.
    EXPECT_TRUE(samePixels(loadImageFile(path).value().pixels, pixelsByImageMagick(folder.path(), "x.PSD[0]")));
    const SPsdPreview loaded = loadPsdImage(path).value();
    EXPECT_TRUE(samePixels(loaded.pixels, preview));
    EXPECT_EQ(loaded.canvasSize, document.size);
    // The same bytes under another extension are refused, while the upper-case PSD above is
    // accepted. A file without a preview gives nothing either.
    EXPECT_FALSE(loadPsdImage(folder.write("x.bmp", folder.read("x.PSD"))));
    EXPECT_FALSE(loadPsdImage(folder.write("bare.psd", *encoded(document))));
}

TEST(Psd, ReadsTheLayersThatImageMagickWritesInEachCompression) {
    const TMTC source = randomRaster({20, 15});
    const CTempFolder folder;
    // A pixel is a 32-bit ARGB number, which lies in little-endian memory as blue, green, red,
    // alpha. This is the bgra order that the command below names.
    folder.write("source", bytesOf(source.pixels()));
    for (const std::string compression : {"None", "RLE", "Zip"}) {
        SCOPED_TRACE(compression);
        // The first image becomes the merged one and the two clones become the layers. The second
        // clone is moved by (3, -2), so its 20 x 15 pixels have the edges 3, -2, 23 and 13.
        runCommand(folder.path(),
                   "convert-im6 -size 20x15 -depth 8 bgra:source \\( +clone \\) \\( +clone -set label top "
                   "-repage +3-2 \\) -compress " +
                       compression + " x.psd");
        const Bytes file = folder.read("x.psd");
        const CResult<CPsdReader> reader = CPsdReader::psdOpen(file);
        ASSERT_TRUE(reader);
        ASSERT_EQ(reader->document().layers.size(), 2U);
        EXPECT_EQ(reader->document().layers[1].name, "top");
        EXPECT_EQ(reader->document().layers[1].bounds, (SEdges{3, -2, 23, 13}));

        TMTC layer(source.size());
        // Each plane is shifted to its byte of the pixel and joined by OR, which works only
        // because the layer starts out as zeros.
        for (const ePsdChannel id : kChannels) {
            const Bytes plane = reader->layerChannel(1, id).value();
            for (size_t i = 0; i < plane.size(); ++i)
                layer.pixels()[i] |= uint32_t{plane[i]} << 8 * *psdChannelByte(id);
        }
        EXPECT_TRUE(samePixels(layer, source));
    }
}

TEST(Psd, DecodesPredictedZipAndRefusesBadPackBits) {
    CByteWriter zip(std::endian::big);
    // Compression 3 is zip with prediction, where each byte is stored as the difference from its
    // left neighbour.
    zip.write(uint16_t{3});
    compressToStream(Bytes{0, 0, 0, 0, 200, 100, 5, 255}, zip);
    // The shape is two planes of 2 x 2, and plane 1 is the second half of the data. Its rows are
    // 200, 100 and 5, 255, and the sums wrap at 256: 200 + 100 gives 44, and 5 + 255 gives 4. The
    // sum starts afresh on each row.
    EXPECT_EQ(decodePsdPlane(zip.data(), {2, 2, 2}, 1), (Bytes{200, 44, 5, 4}));

    // Puts the word for PackBits and the two-byte length of the row in front, as for a plane of
    // one row, three pixels wide.
    const auto unpack = [](Bytes row) {
        row.insert(row.begin(), {0, 1, 0, static_cast<uint8_t>(row.size())});
        return decodePsdPlane(row, {3, 1}, 0);
    };
    // 0x80 does nothing, 0xFF repeats the next byte twice, and 0 takes one literal byte. Below,
    // 0xFD would repeat four times and 2 asks for three literals.
    EXPECT_EQ(unpack({0x80, 0xFF, 7, 0, 8}), (Bytes{7, 7, 8}));
    EXPECT_FALSE(unpack({0xFD, 7})); // too long
    EXPECT_FALSE(unpack({0xFF, 7})); // too short
    EXPECT_FALSE(unpack({2, 7, 8})); // literal bytes missing
}

TEST(Psd, APlaneCutShortOrDamagedGivesTheRowsAboveWhereItEnds) {
    // 301 x 700 rows go to several threads in bands.
    constexpr SPsdPlanes kShape{301, 700};
    const Bytes source = testPlane(301 * 700, 5);
    // A packed plane is the compression word, then a table with a two-byte length for each row,
    // then the rows themselves.
    CByteWriter packed(std::endian::big);
    CPsdPlaneWriter(packed, kShape).write(source);
    const Bytes& file = packed.data();
    const auto rowLength = [&](size_t row) { return size_t{file[2 + 2 * row]} << 8 | file[3 + 2 * row]; };
    // The rows begin after the word and the table, at 2 + 2 * 700 = 1402. Adding the lengths of
    // the first 500 rows gives the place where row 500 starts, so the cut at row500 + 1 keeps one
    // byte of it.
    size_t row500 = 2 + 2 * kShape.rowCount;
    for (size_t row = 0; row < 500; ++row) row500 += rowLength(row);
    Bytes damaged = file;
    damaged[2 + 2 * 400] = damaged[3 + 2 * 400] = 0; // row 400 has no bytes, and those after it are misplaced

    // Compression 0 is raw: ten whole rows follow the word, and 17 bytes of the eleventh, which
    // must not appear in the result.
    Bytes raw{0, 0};
    raw.insert(raw.end(), source.begin(), source.begin() + 301 * 10 + 17);
    // The last field is the number of whole rows that must survive. A cut at 300 bytes falls
    // inside the table, which ends at 1402, so no row can be found.
    const struct {
        const char* name;
        ByteSpan stored;
        eStatus status;
        size_t rows;
    } cases[] = {
        {"packed, cut inside row 500", ByteSpan(file).first(row500 + 1), eStatus::ShortRead, 500},
        {"packed, cut in the table", ByteSpan(file).first(300), eStatus::ShortRead, 0},
        {"packed, row 400 damaged", damaged, eStatus::InvalidData, 400},
        {"raw, cut inside row 10", raw, eStatus::ShortRead, 10},
        {"no compression word", {}, eStatus::ShortRead, 0},
    };
    for (const int threads : {1, 4}) {
        const CThreadCount chosen(threads);
        for (const auto& [name, stored, status, rows] : cases) {
            SCOPED_TRACE(testing::Message() << name << " on " << threads);
            // The old contents must be gone afterwards, even when not a single row could be read.
            Bytes plane(5, 1);
            EXPECT_EQ(decodePsdPlane(stored, kShape, 0, plane), status);
            EXPECT_EQ(plane, Bytes(source.begin(), source.begin() + 301 * rows));
            // The form without an output plane gives nothing at all for a plane that is not
            // complete.
            EXPECT_FALSE(decodePsdPlane(stored, kShape, 0));
        }
    }
}

TEST(Psd, AHeaderThatWeCannotReadHasItsStatus) {
    // Each case changes one byte of a good file. The numbers are big-endian, so a 1 at offset 19,
    // the second byte of the width, turns 4 into 0x00010004 = 65540, and offset 23 is the low byte
    // of the depth.
    const struct {
        size_t offset;
        uint8_t value;
        eStatus status;
    } cases[] = {
        {0, 'X', eStatus::NotPsd},           {5, 2, eStatus::NotPsd}, // the large-document version
        {13, 2, eStatus::PsdBadDocument},                             // fewer channels than colours
        {14, 0x80, eStatus::PsdBadDocument},                          // a negative height
        {19, 1, eStatus::ImageTooLarge},     {23, 16, eStatus::UnsupportedFormat},
        {25, 4, eStatus::UnsupportedFormat}, // CMYK
        {30, 0x7F, eStatus::PsdBadDocument}, // resources longer than the file
    };
    for (const auto& [offset, value, status] : cases) {
        Bytes file = *encoded(smallDocument());
        file[offset] = value;
        EXPECT_EQ(CPsdReader::psdOpen(file).status(), status) << offset;
    }
}

TEST(Psd, ACutFileGivesTheChannelsThatItStillHolds) {
    const Bytes file = *encoded(smallDocument());
    bool firstLayerSaved = false;
    // Tries each length short of the full one. Cuts that lose what psdOpen needs are passed over,
    // and the flag at the end proves that some shorter files did open.
    for (size_t size = 0; size < file.size(); ++size) {
        const Bytes cut(file.data(), file.data() + size);
        const CResult<CPsdReader> reader = CPsdReader::psdOpen(cut);
        if (!reader) continue;
        // The extra channel comes last in the file, so even a cut of one byte loses it.
        EXPECT_FALSE(reader->extraChannel(0)) << size;
        // A plane comes back whole or not at all; 12 is the 4 x 3 pixels of the first layer.
        const std::optional<Bytes> first = reader->layerChannel(0, ePsdChannel::Blue);
        EXPECT_TRUE(!first || first == testPlane(12, seedOf(0, ePsdChannel::Blue))) << size;
        // Set once a cut falls between the layers, where the first still gives its pixels and the
        // second no longer does.
        firstLayerSaved |= first && !reader->layerChannel(1, ePsdChannel::Transparency);
    }
    EXPECT_TRUE(firstLayerSaved);
}

TEST(Psd, DamageToALayerOrANameStaysThere) {
    Bytes file = *encoded(smallDocument());
    // Gives the first match. The bytes must be present, since without a match the pointer stands
    // at the end of the file and must not be written through.
    const auto find = [&](const Bytes& bytes) {
        return std::to_address(std::search(file.begin(), file.end(), bytes.begin(), bytes.end()));
    };
    // A layer record stores its edges as top, left, bottom, right, here 1, 1, 3 and so on. Byte 4
    // is the highest of the left edge, which becomes a huge negative number.
    find({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 3})[4] = 0x80; // the second layer's left edge
    // The blend mode key becomes one that does not exist, and the file must still open with its
    // first layer as before.
    find({'n', 'o', 'r', 'm'})[0] = '?';
    // The sequence is the length 1, the name m and the first character of the next resource's
    // signature. The name must still be read as m although this length now claims 200 bytes.
    find({1, 'm', '8'})[0] = 200; // the length of the extra channel's name

    const CResult<CPsdReader> reader = CPsdReader::psdOpen(file);
    ASSERT_TRUE(reader);
    EXPECT_TRUE(reader->document().layers[0] == smallDocument().layers[0]);
    EXPECT_TRUE(reader->layerChannel(0, ePsdChannel::Red));
    EXPECT_FALSE(reader->layerChannel(1, ePsdChannel::Red));
    EXPECT_EQ(reader->document().extraChannels, smallDocument().extraChannels);
}

// The format ends at 30000 pixels a side, which the layer's width of 39999 exceeds, and at 56
// channels. 54 extra channels and the three colours already make 57.
TEST(Psd, ADocumentBeyondTheFormatIsNotWritten) {
    SPsdDocument wide = smallDocument();
    wide.layers[1].bounds.right = 40000;
    EXPECT_EQ(encoded(wide).status(), eStatus::ImageTooLarge);
    SPsdDocument crowded = smallDocument();
    crowded.extraChannels.resize(54);
    EXPECT_EQ(encoded(crowded).status(), eStatus::ImageTooLarge);
}

// Files from other programs, which are kept beside the repository.
class PsdSample : public testing::TestWithParam<const char*> {};

TEST_P(PsdSample, ReadsAsInPsdTools) {
    const std::string path = std::string(PICTARELLE_SOURCE_DIR "/../shared/samples/psd/") + GetParam() + ".psd";
    const CResult<Bytes> file = loadFromFile(path);
    // The samples are optional, so a missing file skips the test instead of failing it.
    if (!file) GTEST_SKIP() << "no " << path;
    const CResult<CPsdReader> reader = CPsdReader::psdOpen(*file);
    // The sample with 16 bits a channel must be refused with the right status, and there is
    // nothing further to compare.
    if (path.ends_with("16bit_rgb.psd")) {
        EXPECT_EQ(reader.status(), eStatus::UnsupportedFormat);
        return;
    }
    ASSERT_TRUE(reader);
    EXPECT_EQ(describe(*reader), describedByPsdTools(path));
    EXPECT_EQ(psdGetComposite(*file).value().pixels.size(), reader->document().size);
    // Among the samples that open, 2layers is the one that carries no preview.
    EXPECT_EQ(psdGetPreview(*file).has_value(), !path.ends_with("2layers.psd"));
}

INSTANTIATE_TEST_SUITE_P(, PsdSample,
                         testing::Values("2layers", "4x4_16bit_rgb", "4x4_1bit_bitmap", "4x4_8bit_grayscale", "group",
                                         "hidden-layer", "layer-name-emoji", "multiply"));

} // namespace
} // namespace pictarelle
