// The whole program when memory runs short: the user hears of it, and nothing is left half done.

#include "engine/core/blocks/layer_blocks.h"
#include "engine/core/memory.h"
#include "engine/document/paper_history.h"
#include "engine/record/files/event_file.h"
#include "engine/workspace/documents/auto_run.h"
#include "engine/workspace/documents/saving.h"
#include "support/picture_snapshot.h"
#include "support/temp_folder.h"
#include "support/test_workspace.h"
#include "ui/support/canvas_test.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Every block of pixels that is asked for is refused while it lives.
class CNoBlocks {
public:
    int refused() const { return m_refused; }

private:
    // Declared before the gate, so that the counter exists when the gate first calls the lambda
    // and is still there when the gate goes.
    int m_refused = 0;
    // Requests of another size pass uncounted. For one of exactly kBlockBytes the comma expression
    // adds one to the count and then yields false, which refuses it.
    CAllocationGate m_gate{[this](size_t bytes) { return bytes != CBlockVMTC::kBlockBytes || (++m_refused, false); }};
};

class OutOfMemory : public CCanvasTest {};

TEST_F(OutOfMemory, AStrokeThatRunsShortIsTakenBackAndTheUserToldOnce) {
    const SPictureSnapshot before = snapshotOf(paper());
    const int events = eventCount();
    const int undoSteps = paper().history().undoMngr()->undoCount();
    {
        // The inner scope lifts the gate before the checks and the second stroke, which need
        // blocks again.
        const CNoBlocks noBlocks;
        dragAlong({{10, 10}, {60, 10}, {60, 50}});
        // With a single refusal, one message would not prove that repeated ones are held back.
        EXPECT_GT(noBlocks.refused(), 1);
    }
    EXPECT_THAT(boxes.takeTexts(), ElementsAre("由于内存不足发生障碍！\n或许之后的动作会不稳定..."));
    EXPECT_TRUE(samePicture(paper(), before));
    EXPECT_TRUE(isInStep(paper()));
    EXPECT_EQ(eventCount(), events);
    EXPECT_EQ(paper().history().undoMngr()->undoCount(), undoSteps);

    // The same tool must paint again once there is memory, without a late message.
    dragAlong({{10, 10}, {60, 10}});
    EXPECT_TRUE(isPainted({30, 10}));
    EXPECT_THAT(boxes.takeTexts(), testing::IsEmpty());
}

TEST_F(OutOfMemory, IsToldOnceForAFileWhoseLayersAllRunShort) {
    // Both layers get paint, so that opening the file asks for blocks for more than one of them.
    fillBox({5, 5, 20, 20});
    paper().newLayerAbove(eBlendMode::Normal);
    fillBox({40, 30, 20, 20});
    const CTempFolder folder;
    const std::string path = folder.file("two.pti");
    ASSERT_EQ(saveByKind(document(), path, eReport::No), eSaveResult::Saved);
    run("actFileClose");
    {
        const CNoBlocks noBlocks;
        boxes.files = {path};
        run("actFileOpen");
        EXPECT_GT(noBlocks.refused(), 1);
    }
    // Counts this one message, so other texts shown while opening do not matter.
    EXPECT_EQ(boxes.takeTexts().count("由于内存不足发生障碍！\n或许之后的动作会不稳定..."), 1);
}

TEST(OutOfMemoryInARender, IsWrittenToStandardError) {
    const CTempFolder folder;
    const std::string events = folder.file("making.pe4");
    {
        // The recording is made and its workspace gone before blocks are refused, so the shortage
        // falls on the render alone.
        CTestWorkspace recorder;
        drawStroke(recorder.newDocument(), {{5, 5}, {30, 20}});
        ASSERT_TRUE(saveEventFile(events, recorder.workspace.activeDocument()->paper()));
    }
    testing::internal::CaptureStderr();
    {
        const CNoBlocks noBlocks;
        CTestProgram render({.runMode = eRunMode::Render, .outputFolder = folder.path(), .files = {events}});
        // qWaitFor keeps handling events, on which the run depends, until there is a result or its
        // time is up.
        EXPECT_TRUE(QTest::qWaitFor([&] { return render.workspace().autoRun().result().has_value(); }));
        EXPECT_GT(noBlocks.refused(), 0);
        EXPECT_THAT(render.boxes.takeTexts(), testing::IsEmpty());
    }
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                HasSubstr("由于内存不足发生障碍！\n或许之后的动作会不稳定...\n"));
}

} // namespace
} // namespace pictarelle
