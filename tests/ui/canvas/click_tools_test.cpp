/*
 * Clicks with the picker, bucket, layer clearing, wand, zoom and text tools, and checks what each
 * click does to the colours, picture, selection or view. Points are given in picture pixels and
 * turned into places on the surface by at(), so the same expectations hold for every view in
 * kViewCases. Where a click changes the picture or selection, a snapshot taken just before it
 * shows that it became one recorded step.
 */
#include "engine/workspace/painting/color_mngr.h"
#include "ui/platform/qt_bridge.h"
#include "ui/support/canvas_test.h"

#include <QPainter>

namespace pictarelle {
namespace {

using ClickTools = CAnyViewTest;
INSTANTIATE_TEST_SUITE_P(, ClickTools, testing::ValuesIn(kViewCases));

// An opacity of 51 out of 255 is a fifth, so red over white leaves 255 - 51 = 204, or 0xCC, in
// green and blue. The foreground is red from the start, so the last click with Ctrl proves
// something only because the plain click before it has changed that colour.
TEST_P(ClickTools, ThePickerTakesThePixelUnderThePointer) {
    CColorMngr& colors = workspace().colors();
    fillBox({30, 30, 1, 1});
    paper().setLayerOpacity(paper().getCurLayerIndex(), 51);
    const uint32_t shown = 0xFFCCCC;
    choose(eTool::Picker);

    moveTo(surface(), at({30, 30}));
    EXPECT_EQ(workspace().readout().color, shown);
    EXPECT_EQ(workspace().readout().infoLine1, "r : 255,  g : 204,  b : 204");
    EXPECT_EQ(workspace().readout().infoLine2, "h : 0,  s : 50,  v : 255");
    EXPECT_EQ(floatPointToInt(workspace().readout().position), (SPoint{30, 30}));

    clickAt({30, 30}, kRight);
    EXPECT_EQ(colors.background(), shown);
    EXPECT_EQ(colors.foreground(), kRed);
    clickAt({30, 30});
    EXPECT_EQ(colors.foreground(), shown);
    clickAt({30, 30}, kCtrl);
    EXPECT_EQ(colors.foreground(), kRed) << "the layer's own colour";
}

// The box covers 30 to 31 both ways, so (32, 32) is just outside it and must stay white. Clearing
// is clicked far from the box, since it empties the layer wherever the click falls.
TEST_P(ClickTools, TheBucketFillsFromThePixelUnderThePointerAndClearingEmptiesTheLayer) {
    fillBox({30, 30, 2, 2});
    workspace().colors().setForeground(kBlue);
    choose(eTool::Bucket);
    SPictureSnapshot before = snapshotOf(paper());
    clickAt({31, 31});
    EXPECT_EQ(colourAt({30, 30}), kBlue);
    EXPECT_EQ(colourAt({32, 32}), kWhite);
    EXPECT_TRUE(isOneRecordedStep(before));

    choose(eTool::ClearLayer);
    before = snapshotOf(paper());
    clickAt({5, 5});
    EXPECT_EQ(colourAt({30, 30}), kWhite);
    EXPECT_TRUE(isOneRecordedStep(before));
}

// The steps build on each other: the first box, then both, then the second alone. The clicks fall
// on corner pixels of the boxes, and (40, 30) between them must stay unselected throughout.
TEST_P(ClickTools, TheWandSelectsAndWithKeysAddsAndSubtracts) {
    fillBox({20, 20, 4, 4});
    fillBox({60, 40, 4, 4});
    choose(eTool::Wand);
    const struct {
        SPoint click;
        SButton how;
        bool first, second;
    } steps[]{{{23, 23}, {}, true, false}, {{60, 40}, kShift, true, true}, {{20, 20}, kCtrl, false, true}};
    for (const auto& step : steps) {
        const SPictureSnapshot before = snapshotOf(paper());
        clickAt(step.click, step.how);
        EXPECT_EQ(isSelected({21, 21}), step.first);
        EXPECT_EQ(isSelected({61, 41}), step.second);
        EXPECT_FALSE(isSelected({40, 30}));
        EXPECT_TRUE(isOneRecordedStep(before));
    }
}

// Ctrl turns the tool round for that click, and the chosen tool stays. The place of the pixel is
// worked out after the click, with the new zoom, and may miss the middle by 6 screen pixels in
// all, across and down together.
TEST_P(ClickTools, TheZoomToolsPutTheClickedPixelInTheMiddle) {
    const struct {
        eTool tool;
        SButton how;
        int step;
    } clicks[]{
        {eTool::ZoomIn, {}, 1}, {eTool::ZoomIn, kCtrl, -1}, {eTool::ZoomOut, kCtrl, 1}, {eTool::ZoomOut, {}, -1}};
    for (const auto& each : clicks) {
        const int level = view().zoomLevel();
        choose(each.tool);
        clickAt({30, 25}, each.how);
        EXPECT_EQ(view().zoomLevel(), level + each.step);
        EXPECT_LE((at({30, 25}) - surface().parentWidget()->rect().center()).manhattanLength(), 6);
        EXPECT_EQ(workspace().modes().mode(), toolVariants(each.tool)[0]);
    }
}

TEST_P(ClickTools, TheTextToolNamesALayerPointAndAnOverlayLiesOnTheCanvas) {
    // The text window is left out of it.
    QObject::disconnect(&main().notifier(), &CFrameSignals::textToolClicked, nullptr, nullptr);
    std::optional<QPoint> origin;
    QObject::connect(&main().notifier(), &CFrameSignals::textToolClicked, [&](QPoint point) { origin = point; });
    choose(eTool::Text);
    press(surface(), at({30, 25}));
    // The signal may come after the press has returned. By then the window must have let go of the
    // button, although the release has not been sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return origin.has_value(); }));
    EXPECT_EQ(fromQt(*origin), (SPoint{30, 25} + paper().getCurLayer()->offset));
    EXPECT_FALSE(window().isButtonHeld());
    release(surface(), at({30, 25}));

    // The rectangle runs from x = 90 to 119. (91, 21) lies in it and (88, 21) beside it; (105, 25)
    // is within it too but must keep its grey, so the overlay is not drawn that far out.
    window().setOverlay([](QPainter& painter) { painter.fillRect(90, 20, 30, 10, Qt::blue); });
    const QImage shown = surface().grab().toImage();
    EXPECT_EQ(toPixel(shown.pixelColor(at({91, 21}))), kBlue);
    EXPECT_EQ(toPixel(shown.pixelColor(at({88, 21}))), kWhite);
    EXPECT_EQ(toPixel(shown.pixelColor(at({105, 25}))), 0x808080U);
}

} // namespace
} // namespace pictarelle
