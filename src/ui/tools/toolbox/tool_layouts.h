// What the option window shows for each tool, and where.
#pragma once

#include "engine/workspace/tools/tool_table.h"

#include <QRect>

#include <optional>

namespace pictarelle {

// An element is given by the corner or the line at which it stands, and is absent without one.
struct SToolLayout {
    int height;
    bool variants = true;
    // The variant buttons stand in one row unless this is given.
    int variantColumns = 0;
    // The middle of a line of text.
    std::optional<int> position, info1, info2;
    std::optional<QPoint> sizeBar, densityBar, angleBar;
    std::optional<QPoint> fillPanel, colorBox, zoomBox;
};

SToolLayout findLayout(eTool tool);

} // namespace pictarelle
