/*
 * Drives the copy, cut and paste commands and checks what reaches the clipboard, what comes back
 * as a layer or a new picture, and what is recorded or reported. The fixture paints one layer with
 * recognisable attributes; commands copy from it, and a paste makes its result the current layer
 * or document, which layer(), paper() and document() then return. Data from outside arrives in two
 * ways: offer() puts raw bytes on the clipboard within this process, and runBeside() lets a second
 * process read or own it. The clipboard outlives a test, so the fixture empties it at the end.
 */
#include "engine/io/image/bmp.h"
#include "support/allocation_failure.h"
#include "support/claimed_sizes.h"
#include "support/commands.h"
#include "support/rasters.h"
#include "support/replays.h"
#include "support/temp_folder.h"
#include "ui/platform/clipboard.h"
#include "ui/platform/qt_bridge.h"
#include "ui/support/canvas_test.h"

#include <QClipboard>
#include <QMimeData>
#include <QProcess>

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::ElementsAre;

constexpr uint32_t kOpaqueRed = 0xFFFF0000;

// The upper layer is named, multiplies at opacity 200, has been moved, and shows a red box at (10, 10) to (29, 19).
class Clipboard : public CCanvasTest {
protected:
    Clipboard() {
        paper().newLayerAbove(eBlendMode::Multiply);
        paper().renameLayer(1, "线稿");
        paper().setLayerOpacity(1, 200);
        // The move is stored with the opposite sign: shifting by (-7, -5) gives an offset of (7,
        // 5), and a canvas point plus the offset is the point in the layer's image. The box's
        // corner (10, 10) thus lies at (17, 15) in that image.
        paper().offsetLayer(1, {-7, -5});
        fillBox({10, 10, 20, 10});
    }
    // Left filled, the clipboard would enable the paste command that the first test expects to
    // find disabled.
    ~Clipboard() override { QGuiApplication::clipboard()->clear(); }

    const CLayerData& layer() const { return *paper().getCurLayer(); }
    // Reads the layer's own image and not the composite, so opacity and blending do not alter the
    // value. A canvas point outside the image yields the default pixel.
    uint32_t layerPixel(SPoint canvasPoint) const {
        const SPoint point = canvasPoint + layer().offset;
        return layer().image.pixelOrDefault(point.x, point.y);
    }

    void expectCopiedAttributes() const {
        EXPECT_EQ(layer().name, "线稿");
        EXPECT_EQ(layer().blend.mode, eBlendMode::Multiply);
        EXPECT_EQ(layer().blend.opacity, 200);
    }

    // As another program would.
    static void offer(const std::map<QString, Bytes>& formats) {
        // setMimeData takes ownership, so the object comes from new and is not deleted here. Each
        // call replaces the whole earlier offer, so formats meant to arrive together have to be in
        // one map.
        auto* data = new QMimeData;
        for (const auto& [type, bytes] : formats)
            data->setData(type, QByteArray(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes)));
        QGuiApplication::clipboard()->setMimeData(data);
    }
};

TEST_F(Clipboard, ACopiedLayerIsPastedInItsPlaceWithItsAttributes) {
    EXPECT_FALSE(action("actLayerPasteNew").isEnabled());
    EXPECT_FALSE(action("actEditCut").isEnabled());
    hitKey(Qt::Key_C, Qt::ControlModifier);
    // Taken after the copy, so that the single step checked at the end is the paste alone.
    const SPictureSnapshot before = snapshotOf(paper());
    hitKey(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(layer().index, 2);
    expectCopiedAttributes();
    EXPECT_EQ(layer().offset, (SPoint{7, 5}));
    EXPECT_EQ(layerPixel({10, 10}), kOpaqueRed);
    EXPECT_EQ(alphaOf(layerPixel({9, 10})), 0);
    EXPECT_TRUE(isOneRecordedStep(before));
}

TEST_F(Clipboard, WhatIsCutCanBePastedBack) {
    // Columns 20 to 49 and rows 5 to 44 cover the right half of the red box, which spans columns
    // 10 to 29. Column 19 must therefore survive the cut and column 20 must go.
    selectBox({20, 5, 30, 40});
    const SPictureSnapshot before = snapshotOf(paper());
    hitKey(Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(isPainted({19, 10}));
    EXPECT_FALSE(isPainted({20, 10}));
    EXPECT_TRUE(isOneRecordedStep(before));
    // The clip keeps the selection as it was made, empty surroundings included: 30 x 40, not the
    // 10 x 10 pixels that held red.
    EXPECT_EQ(clipGetImage().value().clipBox, (SRect{20, 5, 30, 40}));
    EXPECT_EQ(clipImageSize(), (SSize{30, 40}));

    hitKey(Qt::Key_V, Qt::ControlModifier);
    expectCopiedAttributes();
    EXPECT_EQ(layerPixel({20, 10}), kOpaqueRed);
    EXPECT_EQ(alphaOf(layerPixel({19, 10})), 0);
    EXPECT_TRUE(replaysAlike(paper()));
}

TEST_F(Clipboard, ACutThatCannotCopyErasesNothing) {
    selectBox({0, 0, 50, 50});
    const SPictureSnapshot before = snapshotOf(paper());
    {
        // The copy has to succeed before anything is erased. The braces limit the failure to the
        // command, as the checks below need memory of their own.
        const CAllocationFailure failure(0, 1);
        run("actEditCut");
    }
    EXPECT_FALSE(clipGetImage());
    EXPECT_TRUE(samePicture(paper(), before));
}

TEST_F(Clipboard, TheMergedPictureLiesOnWhiteWithoutGridOrEarlierRecords) {
    // With the bottom layer's alpha at 0 and no opaque background, the picture itself supplies no
    // white, so the white counted below must come from the merging.
    paper().setLayerAlpha(0, 0);
    paper().setOpaqueBackground(false);
    paper().setGrid(true, {2, 2});
    // Puts a layer record on the clipboard first. The merged copy must replace it, or a later
    // paste would give the merged picture this layer's attributes.
    run("actEditCopyLayer");
    const TMTC shown = paper().compositeImage();
    hitKey(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    SClipImage clip = clipGetImage().value();
    EXPECT_FALSE(clip.layer);
    // 100 x 80 canvas pixels less the 20 x 10 box: 8000 - 200 = 7800. Grid lines in the copy would
    // lower the count.
    EXPECT_EQ(std::ranges::count(clip.pixels->pixels(), 0xFFFFFFFF), 100 * 80 - 20 * 10);
    EXPECT_TRUE(samePixels(paper().compositeImage(), shown));

    // The selection reaches past the 100 x 80 canvas, so 10 columns and 10 rows of it remain. The
    // clip's raster is still addressed by canvas coordinates and has alpha 0 outside the clip box,
    // which is why counting non-zero alpha gives 100.
    selectBox({90, 70, 30, 30});
    run("actEditCopy");
    clip = clipGetImage().value();
    EXPECT_EQ(clip.clipBox, (SRect{90, 70, 10, 10}));
    EXPECT_EQ(std::ranges::count_if(clip.pixels->pixels(), alphaOf), 10 * 10);
    EXPECT_EQ(clip.pixels->getPixel(90, 70), 0xFFFFFFFF);
}

TEST_F(Clipboard, APastedPictureHasTheWholeLayerAndIsSavedUnderANewName) {
    // Read before the paste, since layer() refers to the new picture afterwards.
    const SSize imageSize = layer().imageSize();
    // This selection must have no effect: the layer command copies the whole image, and the new
    // canvas takes that size rather than 5 x 5.
    selectBox({10, 10, 5, 5});
    run("actEditCopyLayer");
    ASSERT_TRUE(run("actPasteNew"));
    EXPECT_EQ(paper().state().filePath, "PASTE2");
    EXPECT_TRUE(main().activeChild()->windowTitle().contains("PASTE2"));
    EXPECT_EQ(paper().canvasSize(), imageSize);
    EXPECT_EQ(paper().state().dpi, 0);
    expectCopiedAttributes();
    // The new canvas is the former layer image itself, so the box now begins at its image
    // position, 10 + 7 and 10 + 5.
    EXPECT_EQ(layerPixel({17, 15}), kOpaqueRed);
    EXPECT_TRUE(replaysAlike(paper()));

    // It has never been saved, so there is no file to save over or to read again.
    run("actCreateLayerStd");
    // PASTE2 is a label in the picture's state and title. The document keeps its file name apart
    // from it, and has none until Save As supplies one.
    EXPECT_FALSE(document().hasFileName());
    EXPECT_FALSE(action("actFileSave").isEnabled());
    EXPECT_FALSE(action("actFileReopen").isEnabled());
    const CTempFolder folder;
    boxes.files = {folder.file("kept.pti")};
    ASSERT_TRUE(run("actFileSaveAs"));
    EXPECT_THAT(folder.names(), ElementsAre("kept.pti"));
    EXPECT_EQ(document().fileName(), folder.file("kept.pti"));
}

TEST_F(Clipboard, ForeignDataIsTakenAsFarAsItIsSound) {
    // Colour with zero alpha serves both ways: nothing is visible where alpha is kept, and
    // 0x123456 appears where it is dropped.
    const TMTC clear = filledRaster({3, 2}, 0x00123456);
    SLayerHead head{describeLayer(layer()), "other"};
    head.record.blendMode = 30;
    offer({{"image/bmp", *encodeBmp(clear, 0, eAlpha::Keep)}, {"application/x-ptLayerAttr", writeClipLayerAttr(head)}});
    ASSERT_TRUE(run("actLayerPasteNew"));
    EXPECT_EQ(layer().name, "other");
    EXPECT_EQ(layer().blend.mode, eBlendMode::PinLight);
    EXPECT_EQ(alphaOf(layer().image.pixelOrDefault(0, 0)), 0);

    // A record that claims this size does not stop the paste: the layer takes the canvas size
    // instead, and the 3 x 2 image is still placed on it.
    head.record.imageSize = {30000, 30000};
    offer({{"image/bmp", *encodeBmp(clear, 0, eAlpha::Drop)}, {"application/x-ptLayerAttr", writeClipLayerAttr(head)}});
    ASSERT_TRUE(run("actLayerPasteNew"));
    EXPECT_EQ(layer().imageSize(), paper().canvasSize());
    EXPECT_EQ(colourAt({2, 1}), 0x123456U);

    // The header now promises 8 bytes more than follow. Such a paste adds nothing: the count of 4
    // is the fixture's two layers plus the two pastes above.
    Bytes cutShort = *encodeBmp(clear, 0, eAlpha::Keep);
    cutShort.resize(cutShort.size() - 8);
    offer({{"image/bmp", cutShort}});
    run("actLayerPasteNew");
    EXPECT_THAT(boxes.takeTexts(), ElementsAre("点阵图资料没有在剪贴板中!"));
    EXPECT_EQ(paper().getLayerCount(), 4);

    QGuiApplication::clipboard()->setText("words");
    EXPECT_FALSE(action("actPasteNew").isEnabled());
    // 10001 pixels are few in number but one too many for the width, so the new canvas is limited
    // to 10000 columns and the paste is not refused. Column 9999 is the last.
    QGuiApplication::clipboard()->setImage(opaqueImage(filledRaster({10001, 1}, 0x654321)));
    ASSERT_TRUE(run("actPasteNew"));
    EXPECT_EQ(paper().canvasSize(), (SSize{10000, 1}));
    EXPECT_EQ(colourAt({9999, 0}), 0x654321U);
}

// Each of these would take gigabytes. What the headers claim is refused before any pixel is decoded.
TEST_F(Clipboard, WhatWouldOutgrowTheLargestPictureIsRefusedWithAWarning) {
    const QString tooLarge = "剪贴板中的图像太大了！\n像素数最多为 10000 x 10000";
    const TMTC small = filledRaster({64, 48}, 0xFF336699);
    // document() follows the active window, so comparing addresses shows that a refused paste
    // opened no other document.
    const CDocument* const shown = &document();
    const int layers = paper().getLayerCount();
    const auto expectRefused = [&](const char* action) {
        run(action);
        EXPECT_THAT(boxes.takeTexts(), ElementsAre(tooLarge)) << action;
        EXPECT_EQ(&document(), shown);
        EXPECT_EQ(paper().getLayerCount(), layers);
    };

    // Three of these exceed the 100,000,000 pixels of 10000 x 10000; 16384 x 16384, for one, has
    // 268,435,456. 32768 x 1 has few pixels and is refused for its side, while the 20000 x 2 image
    // further down is taken.
    for (const SSize claimed : {SSize{16384, 16384}, SSize{32767, 8192}, SSize{32768, 1}, SSize{30000, 30000}}) {
        for (const auto& [type, bytes] : std::map<QString, Bytes>{{"image/png", pngClaimingSize(small, claimed)},
                                                                  {"image/jpeg", jpegClaimingSize(small, claimed)}}) {
            offer({{type, bytes}});
            {
                const CAllocationFailure allocations;
                EXPECT_EQ(clipImageSize(), claimed);
                EXPECT_EQ(allocations.failures(), 0);
            }
            expectRefused("actLayerPasteNew");
            expectRefused("actPasteNew");
        }
    }

    // A record of a few bytes that asks for a layer as large as the first PNG.
    SLayerHead head{describeLayer(layer()), "huge"};
    // The bitmap is just 64 x 48; the demand comes from the record. The 30000 x 30000 record in
    // the test before was passed over and the image pasted, whereas this one brings the warning.
    head.record.imageSize = {16384, 16384};
    offer({{"image/bmp", *encodeBmp(small, 0, eAlpha::Keep)}, {"application/x-ptLayerAttr", writeClipLayerAttr(head)}});
    expectRefused("actLayerPasteNew");

    // Up to the largest canvas's pixels, and beyond it on one side, it is taken.
    offer({{"image/png", pngClaimingSize(filledRaster({20000, 2}, 0xFF336699), {20000, 2})}});
    ASSERT_TRUE(run("actLayerPasteNew"));
    EXPECT_EQ(paper().getLayerCount(), layers + 1);
    EXPECT_THAT(boxes.takeTexts(), testing::IsEmpty());
}

// This program has to go on answering while the other one asks.
void runBeside(const CTempFolder& folder, const QString& command) {
    QProcess process;
    process.setWorkingDirectory(toQString(folder.path()));
    process.start("sh", {"-c", command});
    // qWaitFor keeps the event loop turning, which is what answers the other process's request for
    // clipboard data; QProcess::waitForFinished would block it and leave both waiting. A timeout
    // after 30 seconds returns from this helper alone, and the calling test goes on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(process.exitCode(), 0) << command.toStdString();
}

TEST_F(Clipboard, ImagesPassToAndFromAnotherProgram) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "It needs an X display.";
    const CTempFolder folder;
    run("actEditCopyLayer");
    runBeside(folder, "xclip -selection clipboard -o -t image/png > out.png");
    runBeside(folder, "xclip -selection clipboard -o -t application/x-ptLayerAttr > attributes");
    // ImageMagick decodes the exported file independently, so a mistake shared by the program's
    // own writer and reader cannot cancel itself out.
    EXPECT_TRUE(samePixels(pixelsByImageMagick(folder.path(), "out.png"), *clipGetImage().value().pixels));
    EXPECT_EQ(readClipLayerAttr(folder.read("attributes")).value().name, "线稿");
    run("actEditCopy");
    runBeside(folder, "xclip -selection clipboard -o -t image/bmp > out.bmp");
    EXPECT_TRUE(samePixels(pixelsByImageMagick(folder.path(), "out.bmp"), *clipGetImage().value().pixels));

    // Words are no picture. Then another program's image of each kind, each of a size of its own, so that no round can
    // take the offer before it for its own; the paste awaits the program's view of it too. The words go up while this
    // program has the clipboard: the display may refuse its claim once another program has taken it.
    QGuiApplication::clipboard()->setText("words");
    EXPECT_FALSE(action("actPasteNew").isEnabled());
    const auto awaitOffer = [&](SSize size) {
        return QTest::qWaitFor([&] { return clipImageSize() == size && action("actPasteNew").isEnabled(); });
    };
    const std::pair<std::string, SSize> kinds[] = {{"png", {24, 16}}, {"bmp", {25, 16}}, {"jpeg", {26, 16}}};
    for (const auto& [kind, size] : kinds) {
        runCommand(folder.path(), "convert-im6 -size " + std::to_string(size.width) + "x" +
                                      std::to_string(size.height) + " xc:'#404040' -type TrueColor in." + kind);
        // xclip stays in the background to serve the data after the shell has ended. Sending its
        // output to /dev/null keeps it from holding QProcess's pipes open.
        runBeside(folder, QString("xclip -selection clipboard -t image/%1 in.%1 >/dev/null 2>&1").arg(kind.c_str()));
        ASSERT_TRUE(awaitOffer(size)) << kind;
        run("actPasteNew");
        EXPECT_EQ(paper().canvasSize(), size) << kind;
        EXPECT_EQ(colourAt({size.width - 1, size.height - 1}), 0x404040U) << kind;
    }

    // Another program's image that claims more than a picture may have, in each of the kinds that the display carries.
    const TMTC small = filledRaster({24, 16}, 0xFF404040);
    const struct {
        std::string kind;
        Bytes (*claiming)(const TMTC& image, SSize size);
        SSize claimed;
    } claimingTooMuch[] = {{"png", &pngClaimingSize, {30000, 30000}}, {"jpeg", &jpegClaimingSize, {16384, 16384}}};
    for (const auto& [kind, claiming, claimed] : claimingTooMuch) {
        folder.write("large." + kind, claiming(small, claimed));
        runBeside(folder, QString("xclip -selection clipboard -t image/%1 large.%1 >/dev/null 2>&1").arg(kind.c_str()));
        // The claimed size is reported and the command is enabled even for a picture that is too
        // large; the refusal comes when the command runs.
        ASSERT_TRUE(awaitOffer(claimed)) << kind;
        run("actPasteNew");
        EXPECT_THAT(boxes.takeTexts(), ElementsAre("剪贴板中的图像太大了！\n像素数最多为 10000 x 10000")) << kind;
    }
}

} // namespace
} // namespace pictarelle
