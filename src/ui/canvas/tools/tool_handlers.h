// One drawing window's handlers, one for each group of tools.
#pragma once

#include "ui/canvas/tools/click_tools.h"
#include "ui/canvas/tools/drag_tool.h"
#include "ui/canvas/tools/outline_tool.h"
#include "ui/canvas/tools/pen_tool.h"
#include "ui/canvas/tools/region_tools.h"
#include "ui/canvas/tools/view_tool.h"

#include <array>

namespace pictarelle {

// Owns the handlers and finds the one for a tool group. Pen and drag hold references to the
// picker, and select to drag, so those two are declared ahead of their users and outlive them.
struct SToolHandlers {
    explicit SToolHandlers(IToolHost& host)
        : picker(host), pen(host, picker), zoom(host), view(host), layerFill(host), drag(host, picker), outline(host),
          fill(host), select(host, drag), text(host) {}

    CToolHandler& of(eToolGroup group) {
        // Indexed by the group's value, so the order here has to follow eToolGroup, not that of
        // the members below.
        const std::array<CToolHandler*, kToolGroupCount> byGroup{&pen,  &zoom,    &picker, &view,   &layerFill,
                                                                 &drag, &outline, &fill,   &select, &text};
        return *byGroup[static_cast<size_t>(group)];
    }

    CPickerTool picker;
    CPenTool pen;
    CZoomTool zoom;
    CViewTool view;
    CLayerFillTool layerFill;
    CDragTool drag;
    COutlineTool outline;
    CFillShapeTool fill;
    CSelectTool select;
    CTextTool text;
};

} // namespace pictarelle
