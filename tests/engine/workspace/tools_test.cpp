/*
 * Switches modes and tools on a test workspace and checks that the mode manager, the tool box and
 * the pen stay in step. Some tests set a mode directly, others choose a tool and read back the
 * mode that it brings. State carries over from one step to the next within a test, so the order of
 * calls is part of what is checked.
 */
#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/tools/mode_mngr.h"
#include "engine/workspace/tools/tool_box.h"
#include "support/test_workspace.h"

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

// CTestWorkspace is a base, so it is built before these references bind to its workspace.
struct Tools : testing::Test, CTestWorkspace {
    CModeMngr& modes = workspace.modes();
    CToolBox& tools = workspace.tools();
};

TEST_F(Tools, AGroupKeepsItsSubMode) {
    EXPECT_EQ(modes.layerFillMode(), eLayerFillMode::Flood);
    EXPECT_TRUE(modes.switchMode(eDragMode::Crop, eDeactivate::No));
    EXPECT_FALSE(modes.switchMode(eDragMode::Crop, eDeactivate::No));
    // Asking for a group without a sub-mode resumes the group's last one, here Crop, which is
    // already current, so nothing switches.
    EXPECT_FALSE(modes.switchMode(eToolGroup::Drag, eDeactivate::No));
    EXPECT_FALSE(modes.switchMode({eToolGroup::Zoom, 2}, eDeactivate::No));
    modes.switchMode(eDrawMode::Line, eDeactivate::No);
    modes.switchMode(eToolGroup::Drag, eDeactivate::No);
    EXPECT_EQ(modes.mode(), eDragMode::Crop);
}

TEST_F(Tools, EveryVariantShowsItsOwnToolSaveThoseThatShareACursor) {
    for (int number = 0; number < kToolCount; ++number) {
        const auto tool = static_cast<eTool>(number);
        for (const SToolMode mode : toolVariants(tool)) {
            // The free fill check comes second, so it wins over the tool that lists the variant.
            eTool shown = tool == eTool::SelectFree ? eTool::SelectBox : tool;
            if (mode == eFillMode::Free) shown = eTool::FreeFill;
            EXPECT_EQ(modes.toolOfMode(mode), shown) << number;
        }
    }
    EXPECT_EQ(modes.toolOfMode(eDragMode::Selection), eTool::SelectBox);
    EXPECT_EQ(modes.toolOfMode(eDragMode::LayerByKeys), std::nullopt);
    EXPECT_EQ(modes.toolOfMode(eViewMode::PenSize), std::nullopt);
}

TEST_F(Tools, ALetterChoosesItsToolAndThenCyclesItsVariants) {
    // Each press builds on the one before. After N, the next O returns to Polygon rather than
    // moving on, and the one after Ellipse wraps round to Box.
    const std::pair<char, SToolMode> presses[] = {
        {'O', eDrawMode::Box},     {'O', eDrawMode::Polygon}, {'N', eDrawMode::Line},   {'O', eDrawMode::Polygon},
        {'O', eDrawMode::Ellipse}, {'O', eDrawMode::Box},     {'L', eSelectMode::Free}, {'L', eSelectMode::Polygon},
        {'V', eDragMode::Layer},   {'V', eDragMode::Both},
    };
    for (const auto& [key, mode] : presses) {
        tools.selectOrCycle(toolOfKey(key).value());
        EXPECT_EQ(modes.mode(), mode) << key;
    }
    EXPECT_EQ(toolOfKey('Z'), std::nullopt);
    EXPECT_EQ(toolOfKey(0), std::nullopt);
}

TEST_F(Tools, EachToolRemembersItsOpacity) {
    workspace.profile().opaqueLine = 0.75F;
    workspace.pen().setOpacityPct(29);
    tools.setVariant(eTool::Line, 1);
    EXPECT_EQ(tools.tool(), eTool::Line);
    EXPECT_EQ(modes.mode(), eDrawMode::Polyline);
    EXPECT_EQ(workspace.pen().opacity(), 0.75F);

    tools.selectPenTool(eTool::Picker);
    EXPECT_EQ(workspace.pen().opacity(), 1);
    tools.selectPenTool(eTool::Pen);
    // 0.29 has no exact binary form, unlike 0.75, hence the tolerance.
    EXPECT_NEAR(workspace.pen().opacity(), 0.29, 0.0001);
    EXPECT_EQ(workspace.pen().method().stroke.getStrokeOpacityPct(), 29);
}

TEST_F(Tools, AToolChosenDuringATemporaryModeOutlastsIt) {
    modes.switchMode(eViewMode::Move, eDeactivate::No);
    // The listener switches to the pen group when the tool is interrupted, and the tool being
    // chosen must still win.
    const CSubscription window = workspace.changes().subscribe(
        {eChange::ToolInterrupted}, [&](const SChange&) { modes.switchMode(eToolGroup::Pen, eDeactivate::No); });
    tools.selectPenTool(eTool::MoveView);
    EXPECT_EQ(modes.mode(), eViewMode::Move);
}

} // namespace
} // namespace pictarelle
