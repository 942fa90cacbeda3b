#include "engine/events/event_mngr.h"
#include "engine/io/files.h"
#include "engine/io/psd/psd_images.h"
#include "engine/io/psd/psd_reader.h"
#include "engine/io/psd/psd_writer.h"
#include "engine/record/psd/psd_file.h"
#include "support/commands.h"
#include "support/layers.h"
#include "support/paths.h"
#include "support/picture_snapshot.h"
#include "support/rasters.h"
#include "support/temp_folder.h"
#include "support/test_picture.h"

#include <gmock/gmock.h>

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

class PsdFile : public testing::Test {
protected:
    eStatus read(const Bytes& file) { return readPsdData(file, "a.psd", opened.paper); }
    eStatus saveAndOpen() {
        EXPECT_EQ(writePsdFile(path, source.paper), eStatus::Ok);
        return readPsdFile(path, opened.paper);
    }

    CTempFolder folder;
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

    TMTC composite = paper.compositeImage();
    composite.setAlpha(255);
    EXPECT_TRUE(samePixels(pixelsByImageMagick(folder.path(), "'a.psd[0]'"), composite));
}

TEST_F(PsdFile, StoresADissolvesDensityAsItsOpacity) {
    source.paper.setLayerOpacity(0, 200);
    source.paper.setLayerDissolve(0, {true, 128});
    ASSERT_EQ(saveAndOpen(), eStatus::Ok);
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
    const TChannel shown = onCanvas(*mask, rectFromSize(kCanvas));
    masks.insertMask(1, std::move(mask));
    masks.insertMask(2, CMaskData::create(edgesFromSize(kCanvas)));
    masks.addEmptyMask(3);
    ASSERT_EQ(saveAndOpen(), eStatus::Ok);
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
    EXPECT_EQ(opened.paper.getMaskCount(), 21 + 1);
}

TEST_F(PsdFile, HasAPreviewWhoseWidthIsAMultipleOfFour) {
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
    EXPECT_EQ(paper.getLayer(0)->getBoundsOnCanvas(), (SEdges{-5, -3, 70, 40}));
    EXPECT_EQ(paper.getLayer(1)->getBoundsOnCanvas(), (SEdges{0, 0, 80, 40}));
    EXPECT_TRUE(samePixels(onCanvas(*paper.getLayer(1), {59, 29, 2, 2}),
                           rasterOf({{kTransparentWhite, kTransparentWhite}, {kTransparentWhite, 0xC8C8C8C8}})));
}

TEST_F(PsdFile, WarnsOfALayerThatFailsBeforeOneThatDoesNot) {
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
}

// The codec's tests compare what it reads of these files with psd-tools.
TEST(PsdSamples, OpenWithALayerForEachRecord) {
    for (const char* name : {"2layers", "4x4_1bit_bitmap", "4x4_8bit_grayscale", "group", "hidden-layer",
                             "layer-name-emoji", "multiply"}) {
        SCOPED_TRACE(name);
        const CResult<Bytes> file =
            loadFromFile(std::string(PICTARELLE_SOURCE_DIR "/../shared/samples/psd/") + name + ".psd");
        if (!file) GTEST_SKIP() << "no samples";
        CTestPicture picture(SSize{});
        ASSERT_EQ(readPsdData(*file, name, picture.paper), eStatus::Ok);
        EXPECT_THAT(picture.prompts.warnings, IsEmpty());

        const CPsdReader reader = *CPsdReader::psdOpen(*file);
        const std::vector<SPsdLayer>& records = reader.document().layers;
        ASSERT_EQ(picture.paper.getLayerCount(), std::max<int>(records.size(), 1));
        for (size_t index = 0; index < records.size(); ++index) {
            const CLayerData& layer = *picture.paper.getLayer(static_cast<int>(index));
            EXPECT_EQ(layer.name, records[index].name);
            EXPECT_EQ(layer.visible, !records[index].hidden && !records[index].pixelsIrrelevant);
            const TMTC pixels = onCanvas(layer, edgesToRect(records[index].bounds));
            for (const ePsdChannel id :
                 {ePsdChannel::Transparency, ePsdChannel::Red, ePsdChannel::Green, ePsdChannel::Blue}) {
                Bytes plane;
                for (const uint32_t pixel : pixels.pixels()) plane.push_back(pixel >> *psdChannelByte(id) * 8 & 0xFF);
                EXPECT_EQ(plane, reader.layerChannel(index, id).value_or(plane));
            }
        }
    }
}

} // namespace
} // namespace pictarelle
