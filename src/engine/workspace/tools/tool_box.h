// The tool that the user has chosen, the variant that each tool stands at, and the opacity that goes with a tool.
#pragma once

#include "engine/workspace/tools/tool_table.h"

#include <array>

namespace pictarelle {

class CAppProfile;
class CChangeNotifier;
class CCurrentPen;
class CModeMngr;

struct SOpacityExchange {
    bool store = true; // The tool that is left remembers the pen's opacity.
    bool load = true;  // The pen takes the opacity that the new tool remembers.
};

class CToolBox {
public:
    CToolBox(CChangeNotifier& changes, CModeMngr& modes, CCurrentPen& pen, CAppProfile& profile);

    eTool tool() const { return m_tool; }
    // Does nothing when the tool is current.
    void selectPenTool(eTool tool, SOpacityExchange opacity = {});
    void storeToolOpacity();

    // An index into toolVariants(tool).
    int variantOf(eTool tool) const { return m_variants[static_cast<size_t>(tool)]; }
    // Also makes the tool current.
    void setVariant(eTool tool, int variant);
    // What a tool's letter does: it chooses the tool, or the current tool's next variant.
    void selectOrCycle(eTool tool);

private:
    void applyTool();

    CChangeNotifier& m_changes;
    CModeMngr& m_modes;
    CCurrentPen& m_pen;
    CAppProfile& m_profile;
    eTool m_tool = eTool::Pen;
    std::array<int, kToolCount> m_variants{};
};

} // namespace pictarelle
