/*
 * Ties the choice of a tool to the mode of the drawing windows and to the pen's opacity. A choice
 * that takes effect passes its variant to CModeMngr first and posts eChange::Tool last, so
 * listeners find the mode already switched.
 */
#include "engine/workspace/tools/tool_box.h"

#include "engine/workspace/changes.h"
#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/tools/mode_mngr.h"

namespace pictarelle {
namespace {

// Keeps a whole percentage from being truncated to the one below when it comes back.
constexpr double kOpacityNudge = 0.00001;

int variantCount(eTool tool) {
    return static_cast<int>(toolVariants(tool).size());
}

} // namespace

CToolBox::CToolBox(CChangeNotifier& changes, CModeMngr& modes, CCurrentPen& pen, CAppProfile& profile)
    : m_changes(changes), m_modes(modes), m_pen(pen), m_profile(profile) {}

void CToolBox::selectPenTool(eTool tool, SOpacityExchange opacity) {
    if (tool == m_tool) return;
    // This has to come before m_tool changes, because the opacity is stored under the current
    // tool.
    if (opacity.store) storeToolOpacity();
    m_tool = tool;
    applyTool();
    if (opacity.load) m_pen.setOpacity(m_profile.toolOpacity(tool));
    m_changes.post(eChange::Tool);
}

void CToolBox::storeToolOpacity() {
    m_profile.setToolOpacity(m_tool, static_cast<float>(std::min(1.0, m_pen.opacity() + kOpacityNudge)));
}

void CToolBox::setVariant(eTool tool, int variant) {
    if (variant < 0 || variant >= variantCount(tool)) return;
    // Set before the tool is chosen, since selectPenTool reads the variant through applyTool.
    m_variants[static_cast<size_t>(tool)] = variant;
    if (tool != m_tool) return selectPenTool(tool);
    applyTool();
    m_changes.post(eChange::Tool);
}

void CToolBox::selectOrCycle(eTool tool) {
    // With two variants, repeated calls go 0, 1, 0. A current tool with a single variant is left
    // alone, and nothing is posted.
    if (tool != m_tool)
        selectPenTool(tool);
    else if (variantCount(tool) > 1)
        setVariant(tool, (variantOf(tool) + 1) % variantCount(tool));
}

void CToolBox::applyTool() {
    m_modes.switchMode(toolVariants(m_tool)[variantOf(m_tool)], eDeactivate::Yes);
}

} // namespace pictarelle
