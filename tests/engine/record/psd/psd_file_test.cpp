/*
 * Writes pictures as PSD files, opens them again and compares layers, masks and attributes, with
 * psd-tools and ImageMagick as outside readers of the same files. Most tests use the fixture,
 * which saves its source picture to a file in a temporary folder and reads it into a second
 * picture that starts without a canvas. Where a file must hold something that a picture would not
 * produce, it is encoded directly from an SPsdDocument with planes of one value. Parts that cannot
 * be read cost a warning, and opening fails only when no layer is left or the file as a whole is
 * unfit.
 */
#include "engine/core/parallel.h"
#include "engine/events/event_mngr.h"
#include "engine/io/files.h"
#include "engine/io/psd/psd_images.h"
#include "engine/io/psd/psd_writer.h"
#include "engine/record/psd/psd_file.h"
#include "support/commands.h"
#include "support/layers.h"
#include "support/paths.h"
#include "support/picture_snapshot.h"
#include "support/psd_tools.h"
#include "support/rasters.h"
#include "support/temp_folder.h"
#include "support/test_picture.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include <sstream>

namespace pictarelle {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr SSize kCanvas{70, 40};

std::vector<std::string> namesOf(const auto& list) {
    std::vector<std::string> names;
    for (const auto& item : list) names.push_back(item->name);
    return names;
}

// Every channel of it is 200 throughout.
Bytes flatPsd(const SPsdDocument& document) {
    // The three callbacks give the planes of the layers, of the merged image and of the extra
    // channels, which become masks. 200 is 0xC8, so a layer's pixel, whose alpha is a channel too,
    // reads back as 0xC8C8C8C8, and one of the merged image as 0xFFC8C8C8.
    const auto fill = [](std::span<uint8_t> plane) { std::ranges::fill(plane, 200); };
    return *encodePsd(document,
                      {[&](size_t, ePsdChannel, auto plane) { fill(plane); },
                       [&](ePsdChannel, auto plane) { fill(plane); }, [&](size_t, auto plane) { fill(plane); }});
}

SPsdDocument documentOf(std::vector<SPsdLayer> layers, SSize size = kCanvas) {
    SPsdDocument document;
    document.size = size;
    document.layers = std::move(layers);
    return document;
}

// What describedByPsdTools gives of a file as a picture.
std::string describe(const TPaper& paper) {
    std::ostringstream out;
    for (const auto& layer : paper.layers()) {
        const SEdges edges = layer->getBoundsOnCanvas();
        // A pixel with alpha 0 may still carry a colour. It is set to 0 so that the checksum
        // depends only on what can be seen.
        TMTC pixels = onCanvas(*layer, edgesToRect(edges));
        for (uint32_t& pixel : pixels.pixels())
            if (alphaOf(pixel) == 0) pixel = 0;
        const ByteSpan bytes = bytesOf(pixels.pixels());
        const SLayerBlend& blend = layer->blend;
        // A dissolve shows its density in the place of the opacity, since the file has one value
        // for both.
        out << layer->name << ' ' << psdToolsModeName(blend.mode, blend.dissolve) << ' '
            << int{blend.dissolve ? blend.density : blend.opacity} << (layer->lockAlpha ? " locked" : " free")
            << (layer->visible ? " shown " : " hidden ") << edges.left << ' ' << edges.top << ' ' << edges.right << ' '
            << edges.bottom << ' ' << crc32_z(0, bytes.data(), bytes.size()) << '\n';
    }
    return out.str();
}

class PsdFile : public testing::Test {
protected:
    eStatus read(const Bytes& file) { return readPsdData(file, "a.psd", opened.paper); }
    eStatus saveAndOpen() {
        // ASSERT_EQ can only stand in a function that returns void, so a failed write is noted
        // here and the read still runs.
        EXPECT_EQ(writePsdFile(path, source.paper), eStatus::Ok);
        return readPsdFile(path, opened.paper);
    }

    CTempFolder folder;
    // Must stay below `folder`: members are initialized in the order of their declaration, and
    // this one asks the folder for its path.
    const std::string path = folder.file("a.psd");
    CTestPicture source{kCanvas};
    CTestPicture opened{SSize{}};
};

TEST_F(PsdFile, KeepsLayersAndTheirAttributes) {
    source.setLayerPixels(0, randomRaster(kCanvas, 1));
    source.addLayer(randomRaster({90, 55}, 2), {12, 7}, eBlendMode::Multiply);
    source.addLayer(randomRaster(kCanvas, 3));
    TPaper& paper = source.paper;
    paper.state().dpi = 350;
    paper.renameLayer(1, "线稿 ✎");
    paper.setLayerOpacity(1, 90);
    paper.setLayerLockAlpha(2, true);
    paper.setLayerVisible(2, false);
    paper.selectLayer(1);
    ASSERT_EQ(saveAndOpen(), eStatus::Ok);

    EXPECT_TRUE(samePicture(opened.paper, snapshotOf(paper)));
    EXPECT_TRUE(isInStep(opened.paper));
    EXPECT_EQ(opened.paper.state().dpi, 350);
    EXPECT_EQ(opened.paper.getCurLayerIndex(), 1);
    EXPECT_EQ(opened.paper.layers().nextName(), paper.layers().nextName());
    EXPECT_FALSE(opened.paper.state().opaqueBackground || opened.paper.events().isRecording());
    EXPECT_THAT(opened.prompts.warnings, IsEmpty());

    // ImageMagick gives the merged image of a PSD file as its image 0. It is compared as opaque,
    // so the alpha of the composite is set to 255 first.
    TMTC composite = paper.compositeImage();
    composite.setAlpha(255);
    EXPECT_TRUE(samePixels(pixelsByImageMagick(folder.path(), "'a.psd[0]'"), composite));
}

TEST_F(PsdFile, PsdToolsReadsTheSameLayersInEachVersion) {
    TPaper& paper = source.paper;
    source.setLayerPixels(0, randomRaster(kCanvas, 1));
    for (int mode = 0; mode < kBlendModeCount; ++mode) {
        source.addLayer(randomRaster({70 + mode, 45}, 2 + mode), {mode, mode % 5}, eBlendMode(mode));
        // Each mode gets an opacity of its own; the sum fits into a byte up to mode 22, where it
        // is 10 + 22 * 11 = 252.
        paper.setLayerOpacity(mode + 1, static_cast<uint8_t>(10 + mode * 11));
        paper.setLayerVisible(mode + 1, mode % 3 != 1);
        paper.setLayerLockAlpha(mode + 1, mode % 2 == 1);
    }
    paper.renameLayer(1, "线稿 😀");
    paper.setLayerDissolve(0, {true, 128});

    for (const int version : {6, 4}) {
        ASSERT_EQ(writePsdFile(path, paper, {.version = version}), eStatus::Ok);
        EXPECT_EQ(describedByPsdTools(path, "picture"), describe(paper)) << version;
        const Bytes file = folder.read("a.psd");
        for (const std::string_view key : {"8BIMluni", "8BIMlyid", "8BIM\x04\x0C", "8BIM\x04\x14"}) {
            const ByteSpan wanted = bytesOf(key);
            // True on both sides or false on both: each key has to be missing from version 4 and
            // present in version 6.
            EXPECT_EQ(std::search(file.begin(), file.end(), wanted.begin(), wanted.end()) == file.end(), version == 4)
                << key;
        }
    }
}

TEST_F(PsdFile, AnyNumberOfThreadsWritesTheSameFile) {
    // Rows of 301 pixels go 217 to a band; masks of 301 bytes the same.
    CTestPicture large({301, 500});
    // The 500 rows of the canvas make three bands, of 217, 217 and 66 rows, so that several
    // threads have work whose order could show in the file.
    large.addLayer(randomRaster({301, 500}), {3, -2});
    large.select({10, 20, 200, 450});
    const auto written = [&](int threads) {
        const CThreadCount chosen(threads);
        EXPECT_EQ(writePsdFile(path, large.paper), eStatus::Ok);
        return folder.read("a.psd");
    };
    const Bytes alone = written(1);
    EXPECT_EQ(written(4), alone);
}

TEST_F(PsdFile, GivesAPictureWithoutAResolutionTheUsualOne) {
    source.paper.state().dpi = 0;
    ASSERT_EQ(saveAndOpen(), eStatus::Ok);
    EXPECT_EQ(opened.paper.state().dpi, 72);
}

TEST_F(PsdFile, StoresADissolvesDensityAsItsOpacity) {
    source.paper.setLayerOpacity(0, 200);
    source.paper.setLayerDissolve(0, {true, 128});
    ASSERT_EQ(saveAndOpen(), eStatus::Ok);
    // The file kept only the density of 128. The opacity of 200 is not in it, and the layer comes
    // back with 255.
    const SLayerBlend& blend = opened.paper.getLayer(0)->blend;
    EXPECT_TRUE(blend.dissolve);
    EXPECT_EQ(blend.density, 128);
    EXPECT_EQ(blend.opacity, 255);
}

TEST_F(PsdFile, KeepsWhatTheCanvasShowsOfMasksAndAllocatesNothing) {
    CMaskMngr& masks = source.paper.masks();
    auto mask = maskOf(randomChannel({50, 60}), {-30, 10});
    mask->image.fillRect({0, 0, 50, 30}, 0);
    mask->name = "ink";
    // Taken before the mask is moved into the list. It spans x -30 to 20 and y 10 to 70, so the
    // canvas of 70 x 40 shows 20 x 30 pixels of it, and the rest is not saved.
    const TChannel shown = onCanvas(*mask, rectFromSize(kCanvas));
    masks.insertMask(1, std::move(mask));
    masks.insertMask(2, CMaskData::create(edgesFromSize(kCanvas)));
    masks.addEmptyMask(3);
    ASSERT_EQ(saveAndOpen(), eStatus::Ok);
    // `masks` belongs to the picture that was saved. Its empty mask and its untouched layer have
    // no pixels allocated, and writing them must not change that; the sum is 0 only if both are.
    EXPECT_EQ(masks.getMask(2)->image.allocatedBytes() + source.paper.getLayer(0)->image.allocatedBytes(), 0);

    // The last mask has no image and is not written. A new one is current.
    const TPaper& paper = opened.paper;
    ASSERT_EQ(paper.getMaskCount(), 4);
    EXPECT_EQ(paper.getMask(1)->name, "ink");
    EXPECT_EQ(paper.getMask(2)->name, "(遮罩 3)");
    EXPECT_TRUE(samePixels(onCanvas(*paper.getMask(1), rectFromSize(kCanvas)), shown));
    EXPECT_EQ(paper.getCurMaskIndex(), 3);
    EXPECT_FALSE(paper.hasSelection());
    EXPECT_TRUE(paper.state().maskActive && paper.state().antsVisible);
}

TEST_F(PsdFile, WritesAtMost21Masks) {
    for (int index = 0; index < 25; ++index) source.paper.masks().insertMask(0, CMaskData::create({0, 0, 5, 5}));
    ASSERT_EQ(saveAndOpen(), eStatus::Ok);
    // The one more is the new mask that opening adds after those it has read.
    EXPECT_EQ(opened.paper.getMaskCount(), 21 + 1);
}

TEST_F(PsdFile, HasAPreviewWhoseWidthIsAMultipleOfFour) {
    // The longer side is brought down to 128, the other keeps the proportion but at least 1 pixel,
    // and the width goes up to a multiple of 4. For 130 x 50 the height is 50 * 128 / 130, so 49;
    // a width of 50 becomes 52, and that of 1 x 1000 becomes 4.
    for (const auto& [size, expected] : {std::pair<SSize, SSize>{{130, 50}, {128, 49}},
                                         {{50, 50}, {52, 50}},
                                         {{1, 1000}, {4, 128}},
                                         {{1000, 1}, {128, 1}}})
        EXPECT_TRUE(samePixels(makePsdPreview(filledRaster(size, 0x336699)), filledRaster(expected, 0xFF336699)));
    ASSERT_EQ(saveAndOpen(), eStatus::Ok);
    EXPECT_EQ(psdGetPreview(folder.read("a.psd")).value().pixels.size(), (SSize{72, 40}));
}

TEST_F(PsdFile, JoinsEachLayerWithTheCanvasAndNamesTheNameless) {
    ASSERT_EQ(read(flatPsd(documentOf({{"", 4, {-5, -3, 10, 10}}, {"", 7, {60, 30, 80, 35}}, {"", -1, {}}}))),
              eStatus::Ok);
    const TPaper& paper = opened.paper;
    EXPECT_THAT(namesOf(paper.layers()), ElementsAre("(背景)", "(图层 7)", "(*图层 2)"));
    // A layer covers its own rectangle and the whole canvas: -5, -3, 10, 10 joined with 0, 0, 70,
    // 40 gives -5, -3, 70, 40. The lowest nameless layer is the background, the next is named by
    // its id of 7, and the one with id -1 by its index.
    EXPECT_EQ(paper.getLayer(0)->getBoundsOnCanvas(), (SEdges{-5, -3, 70, 40}));
    EXPECT_EQ(paper.getLayer(1)->getBoundsOnCanvas(), (SEdges{0, 0, 80, 40}));
    // The window is laid so that only its lower right pixel, 60, 30, is in the stored rectangle;
    // what was added around that is transparent white.
    EXPECT_TRUE(samePixels(onCanvas(*paper.getLayer(1), {59, 29, 2, 2}),
                           rasterOf({{kTransparentWhite, kTransparentWhite}, {kTransparentWhite, 0xC8C8C8C8}})));
}

TEST_F(PsdFile, WarnsOfALayerThatFailsBeforeOneThatDoesNot) {
    // The layer at x 40000 cannot be read and is left out with a warning. The file still opens
    // because the second one remains; with the far layer alone, reading gives PsdNoLayer.
    ASSERT_EQ(read(flatPsd(documentOf({{"far", 1, {40000, 0, 40001, 1}}, {"near", 2, {0, 0, 1, 1}}}))), eStatus::Ok);
    EXPECT_THAT(namesOf(opened.paper.layers()), ElementsAre("near"));
    EXPECT_THAT(opened.prompts.warnings, ElementsAre("图层读取时发生错误! (err=21)"));
}

TEST_F(PsdFile, MakesOneLayerOfAFileWithoutLayers) {
    ASSERT_EQ(read(flatPsd(documentOf({}, {2, 1}))), eStatus::Ok);
    EXPECT_THAT(namesOf(opened.paper.layers()), ElementsAre("(背景)"));
    EXPECT_TRUE(samePixels(opened.layerPixels(0), filledRaster({2, 1}, 0xFFC8C8C8)));
}

TEST_F(PsdFile, SpreadsGreyOverTheThreeColours) {
    runCommand(folder.path(), "convert-im6 -size 2x1 xc:'gray(102)' -depth 8 -type Grayscale a.psd");
    ASSERT_EQ(readPsdFile(path, opened.paper), eStatus::Ok);
    EXPECT_TRUE(samePixels(opened.layerPixels(0), filledRaster({2, 1}, 0xFF666666)));
}

TEST_F(PsdFile, SaysWhyItDoesNotOpenOrSave) {
    EXPECT_EQ(readPsdFile(path, opened.paper), eStatus::FileMissing);
    EXPECT_EQ(read(Bytes(100, 1)), eStatus::NotPsd);
    EXPECT_EQ(read(flatPsd(documentOf({}, {10001, 1}))), eStatus::ImageTooLarge);
    EXPECT_EQ(read(flatPsd(documentOf({{"far", 1, {40000, 0, 40001, 1}}}))), eStatus::PsdNoLayer);
    EXPECT_EQ(writePsdFile(folder.file("no/a.psd"), source.paper), eStatus::FileNotCreated);
    EXPECT_EQ(writePsdFile(path, source.paper, {.overwrite = false}), eStatus::Ok);
    // The write before this one created the file, so the same call now finds it there and must not
    // replace it.
    EXPECT_EQ(writePsdFile(path, source.paper, {.overwrite = false}), eStatus::FileNotCreated);
}

// Red at the top to blue at the bottom, made by the gradation fill.
TMTC redToBlue(SSize size) {
    CTestPicture picture(size);
    // Colour values have red in the low byte, unlike pixels, so 0x0000FF is the red at the top.
    picture.kit.gradations.getFixed()->setTwoColors(0x0000FF, 0xFF0000);
    picture.kit.gradations.getCurCopy();
    EXPECT_TRUE(picture.paper.gradientFillLayer(0, {0, 0}, {0, static_cast<float>(size.height - 1)}));
    return picture.layerPixels(0);
}

TEST_F(PsdFile, KeepsTheRowsOfAChannelThatIsCutShortAndSaysSo) {
    constexpr SSize kSize{800, 600};
    const TMTC gradation = redToBlue(kSize);
    ASSERT_EQ(gradation.getPixel(0, 0), 0xFFFF0000);
    ASSERT_EQ(gradation.getPixel(799, 599), 0xFF0000FF);
    CTestPicture layered(kSize);
    layered.setLayerPixels(0, gradation);
    ASSERT_EQ(writePsdFile(path, layered.paper), eStatus::Ok);
    const Bytes layeredFile = folder.read("a.psd");
    const TMTC* shared = &gradation;
    const auto planes = [&](ePsdChannel id, std::span<uint8_t> plane) {
        // Takes the byte of the channel out of each pixel: red is in bits 16 to 23, so its shift
        // is 16, and storing into a byte drops what lies above.
        const int byte = *psdChannelByte(id);
        std::ranges::transform(shared->pixels(), plane.begin(), [&](uint32_t pixel) { return pixel >> 8 * byte; });
    };
    const Bytes flatFile = *encodePsd(documentOf({}, kSize), {{}, planes, {}});

    // The layer's blue channel ends at 34461 bytes; the merged image's blue is the end of its file.
    for (const auto& [name, file, size] : {std::tuple{"layer", layeredFile, size_t{34461}},
                                           std::tuple{"merged image", flatFile, flatFile.size() - 100}}) {
        SCOPED_TRACE(name);
        CTestPicture picture(SSize{});
        ASSERT_EQ(readPsdData(ByteSpan(file).first(size), "a.psd", picture.paper), eStatus::Ok);
        EXPECT_THAT(picture.prompts.warnings, ElementsAre("图层读取时发生错误! (err=9)"));
        // The rows above the end are all there; below it, blue keeps what a new layer has.
        const TMTC pixels = picture.layerPixels(0);
        // The first row that differs from the original. Red and green are whole in both files, so
        // only blue can differ; from here down it must be 0xFF, as in a new white layer.
        int end = 0;
        while (end < kSize.height && std::ranges::equal(pixels.row(end), gradation.row(end))) ++end;
        EXPECT_GT(end, 0);
        EXPECT_LT(end, kSize.height);
        for (int y = end; y < kSize.height; ++y)
            for (int x = 0; x < kSize.width; ++x)
                ASSERT_EQ(pixels.getPixel(x, y), gradation.getPixel(x, y) | 0xFF) << x << ' ' << y;
    }
}

TEST_F(PsdFile, KeepsTheRowsOfAMaskThatIsCutShortAndSaysSo) {
    SPsdDocument document = documentOf({}, {30, 20});
    document.extraChannels = {"m"};
    const Bytes file = flatPsd(document);
    // The mask's rows are the end of the file, each one run of two bytes: the last three are cut off, and half of the
    // row above them.
    ASSERT_EQ(read(Bytes(file.begin(), file.end() - 3 * 2 - 1)), eStatus::Ok);
    EXPECT_THAT(opened.prompts.warnings, ElementsAre("遮罩读取时发生错误! (err=9)"));
    ASSERT_EQ(opened.paper.getMaskCount(), 2);
    const TChannel mask = onCanvas(*opened.paper.getMask(0), {0, 0, 30, 20});
    // Seven bytes are gone, which takes rows 17 to 19 and half of row 16. Row 15 is the last whole
    // one, and from row 16 on the mask stays empty.
    EXPECT_EQ(mask.getPixel(29, 15), 200);
    EXPECT_EQ(mask.getPixel(0, 16), 0);
}

// Files from other programs, which are kept beside the repository.
TEST(PsdSamples, OpenAsThePicturesThatPsdToolsSees) {
    const struct {
        std::string name;
        int layers, hidden; // Group markers, shapes and fills count as hidden.
    } samples[] = {{"2layers", 2, 0}, {"4x4_1bit_bitmap", 1, 0}, {"4x4_8bit_grayscale", 2, 1},
                   {"group", 4, 3},   {"hidden-layer", 3, 2},    {"layer-name-emoji", 1, 0},
                   {"multiply", 3, 3}};
    const std::string folder = PICTARELLE_SOURCE_DIR "/../shared/samples/psd/";
    // One sample stands for the folder: without it the test is skipped, but if another is missing
    // the test fails.
    if (!fileExists(folder + "group.psd")) GTEST_SKIP() << "no samples";
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.name);
        const std::string path = folder + sample.name + ".psd";
        CTestPicture picture(SSize{});
        ASSERT_EQ(readPsdFile(path, picture.paper), eStatus::Ok);
        EXPECT_THAT(picture.prompts.warnings, IsEmpty());
        EXPECT_EQ(describe(picture.paper), describedByPsdTools(path, "picture"));
        EXPECT_EQ(picture.paper.getLayerCount(), sample.layers);
        EXPECT_EQ(picture.paper.getVisibleLayerCount(), sample.layers - sample.hidden);
    }
    CTestPicture deep(SSize{});
    EXPECT_EQ(readPsdFile(folder + "4x4_16bit_rgb.psd", deep.paper), eStatus::UnsupportedFormat);
}

} // namespace
} // namespace pictarelle
