// The mode in which drawing windows handle input: the current group, and the sub-mode that each group had last.
#pragma once

#include "engine/workspace/tools/tool_table.h"

#include <array>

namespace pictarelle {

class CChangeNotifier;

// Whether the drawing window first ends what its tool is doing.
enum class eDeactivate { No, Yes };

class CModeMngr {
public:
    explicit CModeMngr(CChangeNotifier& changes);

    eToolGroup group() const { return m_group; }
    int subModeOf(eToolGroup group) const { return m_subModes[static_cast<size_t>(group)]; }
    int curSubMode() const { return subModeOf(m_group); }
    SToolMode mode() const { return {m_group, curSubMode()}; }
    // A group alone matches any of its sub-modes.
    bool isMode(SToolMode mode) const;
    bool curGroupEditsPicture() const { return groupEditsPicture(m_group); }

    eZoomMode zoomMode() const { return eZoomMode{subModeOf(eToolGroup::Zoom)}; }
    eViewMode viewMode() const { return eViewMode{subModeOf(eToolGroup::View)}; }
    eLayerFillMode layerFillMode() const { return eLayerFillMode{subModeOf(eToolGroup::LayerFill)}; }
    eDragMode dragMode() const { return eDragMode{subModeOf(eToolGroup::Drag)}; }
    eDrawMode drawMode() const { return eDrawMode{subModeOf(eToolGroup::Draw)}; }
    eFillMode fillMode() const { return eFillMode{subModeOf(eToolGroup::Fill)}; }
    eSelectMode selectMode() const { return eSelectMode{subModeOf(eToolGroup::Select)}; }
    eTextMode textMode() const { return eTextMode{subModeOf(eToolGroup::Text)}; }

    // False when the mode is current already, or is none. It leaves the chosen tool alone, so it also serves for the
    // temporary modes of a drag; the user's choice of a tool goes through CToolBox.
    bool switchMode(SToolMode mode, eDeactivate deactivate);
    // The tool whose cursor the mode shows, if any.
    std::optional<eTool> toolOfMode(SToolMode mode) const;

private:
    CChangeNotifier& m_changes;
    eToolGroup m_group = eToolGroup::Pen;
    std::array<int, kToolGroupCount> m_subModes{};
};

} // namespace pictarelle
