#include "engine/document/paper.h"
#include "engine/document/paper_history.h"
#include "support/allocation_failure.h"
#include "support/picture_snapshot.h"
#include "support/rasters.h"
#include "support/test_picture.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::ElementsAre;
using eSync = TPaper::eSync;

class Paper : public testing::Test, public CTestPicture {};

TEST_F(Paper, StartsWithOneTransparentLayerOneMaskAndTwoEvents) {
    ASSERT_EQ(paper.getLayerCount(), 1);
    EXPECT_EQ(paper.getCurLayer()->name, "图层1");
    EXPECT_EQ(paper.getCurLayer()->blend.mode, eBlendMode::Normal);
    EXPECT_TRUE(samePixels(layerPixels(0), filledRaster({64, 48}, kTransparentWhite)));
    ASSERT_EQ(paper.getMaskCount(), 1);
    EXPECT_EQ(paper.getCurMask()->name, "遮罩1");
    EXPECT_FALSE(paper.hasSelection());
    EXPECT_TRUE(samePixels(paper.compositeImage(), filledRaster({64, 48}, kOpaqueWhite)));
    EXPECT_THAT(commandPackets(),
                ElementsAre(SPacketHeader{eEventGroup::Paper, 8}, SPacketHeader{eEventGroup::Paper, 254}));
    EXPECT_FALSE(paper.canUndo());
    EXPECT_FALSE(paper.isModified());
    EXPECT_EQ(prompts.busyDepth, 0);
}

} // namespace
} // namespace pictarelle
