/*
 * Drags and clicks on a preview frame, then checks which part of the layer it shows and at what
 * zoom.
 */
#include "support/test_picture.h"
#include "ui/controls/preview_frame.h"
#include "ui/support/input.h"

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

constexpr QPoint kZoomOut{9, 213}, kZoomLabel{100, 213}, kZoomIn{191, 213};

TEST(PreviewFrame, ZoomsBetweenTheWholeLayerAndEightTimesAndPansWithinTheLayer) {
    CTestPicture picture({600, 400});
    TPreviewFrame frame;
    ASSERT_TRUE(frame.setSource(picture.paper, 0));
    showAndActivate(frame);
    EXPECT_EQ(frame.sourceArea(), (SRect{201, 101, 198, 198}));

    drag(frame, {20, 150}, {60, 10});
    // The pointer moved by (40, -140), so the area moves the other way: 201 - 40 = 161, while 101
    // + 140 = 241 is held at 400 - 198 = 202.
    EXPECT_EQ(frame.sourceArea(), (SRect{161, 202, 198, 198}));
    EXPECT_EQ(frame.viewToLayer({11, 21}), (SPoint{171, 222}));

    for (const auto& [button, percent] : {std::pair{kZoomOut, 33}, {kZoomLabel, 100}, {kZoomIn, 800}}) {
        for (int count = 0; count < 10; ++count) click(frame, button);
        EXPECT_EQ(frame.zoomPercent(), percent);
    }
}

TEST(PreviewFrame, AVeryThinLayerStillHasAView) {
    CTestPicture picture({10000, 8});
    TPreviewFrame frame;
    frame.setSource(picture.paper, 0);
    frame.setZoom(-1);
    // At 1 % the height would be 0.08 pixels; it is kept at one.
    EXPECT_EQ(frame.viewRect().size(), QSize(100, 1));
}

} // namespace
} // namespace pictarelle
