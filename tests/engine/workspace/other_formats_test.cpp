// PSD files and the files of the older generation, as the user opens, saves and plays them.
#include "engine/document/paper.h"
#include "engine/io/image_file.h"
#include "engine/workspace/documents/auto_run.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/opening.h"
#include "engine/workspace/documents/playback.h"
#include "engine/workspace/documents/saving.h"
#include "engine/workspace/painting/color_mngr.h"
#include "support/address_space_limit.h"
#include "support/older_files.h"
#include "support/picture_snapshot.h"
#include "support/test_workspace.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace pictarelle {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

// A red stroke of three points along y = 10, then a blue layer that multiplies.
Bytes olderStream() {
    // Four points in all lie on y = 10: the start at x = 2 and, after the count 3, those at x =
    // 15, 30 and 38. The line therefore covers x = 18, the pixel that the tests below look at.
    COlderStream stream(40, 30);
    stream.pen(0, 0, 0xFF, 0, 0).words({2, 10, 1024, 3, 15, 10, 1024, 30, 10, 1024, 38, 10, 1024});
    return stream.add(256, 0).add(293, 1).color(0x80, 0x80, 0xFF).ended();
}

// Paints one stroke and undoes it, so the caller gets its picture back as it was and can go on
// comparing. Points (0, 0) and (1, 1) make the stroke touch even the 3 by 2 picture that one
// caller passes; a stroke wholly outside would change no pixel. A failed ASSERT_TRUE leaves this
// helper, not the calling test.
void expectItCanBePaintedOn(CDocument& document) {
    const SPictureSnapshot before = snapshotOf(document.paper());
    ASSERT_TRUE(document.canEditLayer());
    drawStroke(document, {{0, 0}, {1, 1}, {20, 20}, {30, 25}});
    EXPECT_FALSE(samePicture(document.paper(), before));
    EXPECT_TRUE(document.undo());
    EXPECT_TRUE(samePicture(document.paper(), before));
}

struct OtherFormats : testing::Test, CTestWorkspace {};

TEST_F(OtherFormats, APsdFileIsSavedOnWhiteAndOpensWithItsLayers) {
    CDocument& document = *newPicture(workspace, {.size = {40, 30}, .transparent = true, .transparentLayer = true});
    document.paper().newLayerAbove(eBlendMode::Multiply);
    drawStroke(document, {{5, 20}, {20, 20}, {35, 20}});
    const std::string path = folder.file("a.psd");
    ASSERT_EQ(saveByKind(document, path, eReport::Yes), eSaveResult::Saved);
    EXPECT_THAT(user.infos, ElementsAre("已储存为" + path));
    EXPECT_TRUE(document.isModified());
    // (0, 0) lies off the stroke along y = 20, so the opaque white found there comes from the save
    // and not from the picture, which is transparent.
    EXPECT_EQ(loadImageFile(path).value().pixels.getPixel(0, 0), 0xFFFFFFFF);

    CDocument& opened = *openFile(workspace, path);
    EXPECT_EQ(opened.fileName(), path);
    EXPECT_TRUE(samePicture(opened.paper(), snapshotOf(document.paper())));
    EXPECT_FALSE(opened.isModified() || opened.canSaveEvents());
    expectItCanBePaintedOn(opened);
    EXPECT_THAT(user.warnings, IsEmpty());

    // Measured before the next save, which goes to the same path. The smaller size shows that
    // psdSaveVer = 4 changes what is written, and the snapshot after it that the layers still come
    // back the same.
    const size_t fullSize = folder.read("a.psd").size();
    workspace.profile().psdSaveVer = 4;
    ASSERT_EQ(saveByKind(document, path, eReport::No), eSaveResult::Saved);
    EXPECT_LT(folder.read("a.psd").size(), fullSize);
    EXPECT_TRUE(samePicture(openFile(workspace, path)->paper(), snapshotOf(document.paper())));

    EXPECT_EQ(saveByKind(document, folder.file("no/a.psd"), eReport::No), eSaveResult::Failed);
    EXPECT_THAT(user.warnings, ElementsAre("PSD 的储存失败了! (err=5)"));
}

TEST_F(OtherFormats, AnOlderImageOpensWithoutItsEventsOrItsFileName) {
    const Bytes file = olderImageFile(3, 2, {{0, 255, 1, {6, 0xFF, 0xFF, 0xFF}}});
    CDocument& document = *openFile(workspace, folder.write("a.kvb", file));
    EXPECT_THAT(user.warnings, ElementsAre("无法补充pT1.1 的事件!\r将忽列事件资料..."));
    EXPECT_FALSE(document.hasFileName() || document.canSaveEvents());
    expectItCanBePaintedOn(document);
}

// The extension decides how a file is read: the same four bytes KVB2 give one message as .kvb,
// another as .kve and a third as .psd. The whole list of warnings is compared, so their number and
// order count too; "KVB " gives two.
TEST_F(OtherFormats, FilesThatDoNotOpenSayWhy) {
    const std::string failed = folder.file("a.kvb") + "\r的开启失败了!  (err=1)";
    const std::tuple<const char*, std::string, std::vector<std::string>> cases[] = {
        {"a.kvb", "", {failed}},
        {"a.kvb", "K", {failed}},
        {"a.kvb", "KVB", {failed}},
        {"a.kvb", "KVB3", {"未知的格式！"}},
        {"a.kvb", "KVB ", {"not implemented!", failed}},
        {"a.kvb", "KVB2", {failed}},
        {"a.kve", "KVB2", {"无法开启事件文件!"}},
        {"a.psd", "KVB2", {folder.file("a.psd") + "\r的开启失败了!  (err=52)"}},
    };
    for (const auto& [name, content, warnings] : cases) {
        user.warnings.clear();
        EXPECT_EQ(openFile(workspace, folder.write(name, bytesOf(content))), nullptr);
        EXPECT_EQ(user.warnings, warnings);
    }
}

// Each ends in a long run of nothing, as a damaged disk may leave a file; they are sparse, and cost no room on it.
TEST_F(OtherFormats, WhatIsNoOlderFileOrLongerThanItsHeaderAllowsIsNotRead) {
    // Keeps the given start and lengthens the file to 2^40 bytes, 4096 times the 256 MiB of
    // address space that the open gets below. A reader that took in the whole file would run out
    // of memory.
    const auto huge = [&](const char* name, ByteSpan start) {
        const std::string path = folder.write(name, start);
        std::filesystem::resize_file(path, uint64_t{1} << 40);
        return path;
    };
    // The first file starts with the same bytes that open as a picture in an earlier test, so only
    // its length is wrong, and it fails with err=18. The other two fail with the messages that
    // their short forms give above.
    const std::pair<std::string, std::string> cases[] = {
        {huge("picture.kvb", olderImageFile(3, 2, {{0, 255, 1, {6, 0xFF, 0xFF, 0xFF}}})),
         folder.file("picture.kvb") + "\r的开启失败了!  (err=18)"},
        {huge("other.kvb", bytesOf("KVB3")), "未知的格式！"},
        {huge("other.kve", bytesOf("KVB2")), "无法开启事件文件!"},
    };
    for (const auto& [path, warning] : cases) {
        user.warnings.clear();
        {
            const CAddressSpaceLimit memory(uint64_t{256} << 20);
            EXPECT_EQ(openFile(workspace, path), nullptr);
        }
        EXPECT_THAT(user.warnings, ElementsAre(warning));
    }
}

TEST_F(OtherFormats, AnOlderStreamPlaysAndHandsThePictureOver) {
    // Without eventWait a step need not wait for its time. The test clock stands still here, hence
    // the 0ms in the caption.
    workspace.profile().eventWait = false;
    CDocument& document = *openFile(workspace, folder.write("a.kve", olderStream()));
    EXPECT_FALSE(document.canEditLayer() || document.hasFileName() || document.playback()->canPause());
    while (document.playbackMode()) document.playback()->playStep();
    EXPECT_EQ(document.caption(), " \"a\" : 事件拨放结束 (0ms)");
    // Red 0xFF0000 multiplied by the layer's 0x8080FF: 0xFF * 0x80 / 0xFF = 0x80 in red, and 0 in
    // green and blue.
    EXPECT_EQ(document.paper().compositeImage().getPixel(18, 10) & kRgbMask, 0x800000U);
    EXPECT_EQ(workspace.colors().foreground(), 0xFF0000U);
    expectItCanBePaintedOn(document);
}

// The stop is requested after the first step. Three more steps finish the stroke and end the
// playback, so the multiplying layer is never added and one layer is left.
TEST_F(OtherFormats, AnOlderStreamStopsUnaskedOnceItsStrokeIsDone) {
    workspace.profile().eventWait = false;
    CDocument& document = *openFile(workspace, folder.write("a.kve", olderStream()));
    document.playback()->playStep();
    document.playback()->requestStop();
    int steps = 0;
    for (; document.playbackMode(); ++steps) document.playback()->playStep();
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(document.paper().getLayerCount(), 1);
    EXPECT_THAT(document.caption(), EndsWith("事件拨放中断"));
    EXPECT_THAT(user.questions, IsEmpty());
    expectItCanBePaintedOn(document);
}

// Input and output are separate folders, so the a.kve compared at the end is the one that the run
// wrote. Both are declared before the workspace and therefore outlive it.
TEST(OlderStreamRun, RendersThePictureAndSavesTheStreamAgain) {
    const CTempFolder input;
    const CTempFolder output;
    SCommandLine commandLine;
    commandLine.runMode = eRunMode::Render;
    commandLine.files = {input.write("a.kve", olderStream())};
    commandLine.outputFolder = output.path();
    CTestWorkspace run(commandLine);
    EXPECT_EQ(run.workspace.autoRun().runToEnd(), eRunResult::Rendered);
    EXPECT_EQ(output.read("a.kve"), olderStream());
    EXPECT_EQ(loadImageFile(output.file("a.bmp")).value().pixels.getPixel(18, 10), 0xFF800000);
}

} // namespace
} // namespace pictarelle
