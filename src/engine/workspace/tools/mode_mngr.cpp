#include "engine/workspace/tools/mode_mngr.h"

#include "engine/workspace/changes.h"

namespace pictarelle {
namespace {

using enum eTool;

// By group and sub-mode. The sub-modes left out at the end of a row have no tool.
constexpr std::optional<eTool> kToolsShown[kToolGroupCount][9] = {
    {Pen},
    {ZoomIn, ZoomOut},
    {Picker},
    {MoveView, RotateView},
    {Bucket, ClearLayer, Bucket, Wand},
    {MoveLayer, SelectBox, MoveLayer, Gradation, Crop, Cut},
    {Outline, Outline, Outline, Line, Line},
    {FilledShape, FilledShape, FilledShape, FreeFill},
    {SelectBox, SelectBox, SelectBox, SelectBox},
    {Text, SelectText},
};

bool exists(SToolMode mode) {
    return mode.subMode >= SToolMode::kKeep && mode.subMode < subModeCount(mode.group);
}

} // namespace

CModeMngr::CModeMngr(CChangeNotifier& changes) : m_changes(changes) {
    m_subModes[static_cast<size_t>(eToolGroup::LayerFill)] = static_cast<int>(eLayerFillMode::Flood);
}

bool CModeMngr::isMode(SToolMode mode) const {
    return mode.group == m_group && (mode.subMode == SToolMode::kKeep || mode.subMode == curSubMode());
}

bool CModeMngr::switchMode(SToolMode mode, eDeactivate deactivate) {
    if (!exists(mode)) return false;
    // This comes first, because a drag that ends puts back the mode from before it.
    if (deactivate == eDeactivate::Yes) m_changes.post(eChange::ToolInterrupted);
    if (isMode(mode)) return false;
    m_group = mode.group;
    if (mode.subMode != SToolMode::kKeep) m_subModes[static_cast<size_t>(m_group)] = mode.subMode;
    m_changes.post(eChange::Mode);
    return true;
}

std::optional<eTool> CModeMngr::toolOfMode(SToolMode mode) const {
    if (!exists(mode)) return std::nullopt;
    const int subMode = mode.subMode == SToolMode::kKeep ? subModeOf(mode.group) : mode.subMode;
    return kToolsShown[static_cast<size_t>(mode.group)][subMode];
}

} // namespace pictarelle
