/*
 * Gives each tool the height of the option window and the places of its elements, in pixels of the
 * client area. What a case leaves out keeps the default of SToolLayout, so it is absent, except
 * for the variant buttons, which must be turned off.
 */
#include "ui/tools/toolbox/tool_layouts.h"

namespace pictarelle {

SToolLayout findLayout(eTool tool) {
    constexpr int kOnlyLine = 18, kLine1 = 14, kLine2 = 28, kLine3 = 42;
    // The label that drawBar() puts 32 to the left of a bar then starts at x 18.
    const auto barAt = [](int y) { return QPoint(50, y); };

    using enum eTool;
    // Designated initializers may skip fields but must follow the order in which SToolLayout
    // declares them.
    switch (tool) {
    case Pen: return {.height = 70, .position = kOnlyLine, .sizeBar = barAt(36), .densityBar = barAt(50)};
    case RotateView: return {.height = 54, .angleBar = barAt(36)};
    case MoveView: return {.height = 36};
    // The fill panel gets the same room here as for the wand: 104 - 52 and 86 - 34 both leave 52
    // pixels.
    case Bucket: return {.height = 104, .position = kOnlyLine, .densityBar = barAt(36), .fillPanel = QPoint(12, 52)};
    case ZoomIn:
    case ZoomOut: return {.height = 36, .zoomBox = QPoint(80, 11)};
    case MoveLayer: return {.height = 38, .info1 = kOnlyLine};
    case Picker: return {.height = 58, .position = kLine1, .info1 = 32, .info2 = 46, .colorBox = QPoint(10, 34)};
    case Outline:
        return {.height = 94,
                .variantColumns = 2,
                .position = kLine1,
                .info1 = kLine2,
                .info2 = kLine3,
                .sizeBar = barAt(60),
                .densityBar = barAt(74)};
    case FilledShape:
        return {.height = 82,
                .variantColumns = 2,
                .position = kLine1,
                .info1 = kLine2,
                .info2 = kLine3,
                .densityBar = barAt(60)};
    case Line:
        return {.height = 88,
                .position = kLine1,
                .info1 = kLine2,
                .info2 = kLine3,
                .sizeBar = barAt(52),
                .densityBar = barAt(66)};
    case Text: return {.height = 56, .position = kOnlyLine, .densityBar = barAt(36)};
    case SelectText: return {.height = 38, .position = kOnlyLine};
    case SelectBox:
    case SelectFree: return {.height = 52, .position = kLine1, .info1 = kLine2, .info2 = kLine3};
    case Wand: return {.height = 86, .position = kOnlyLine, .fillPanel = QPoint(12, 34)};
    case Gradation:
        // The position and the first info line share a line, where drawReadout() shows the
        // coordinates only while the info is empty.
        return {.height = 56, .position = kLine1, .info1 = kLine1, .info2 = kLine2, .densityBar = barAt(36)};
    case Crop: return {.height = 54, .position = kLine1, .info1 = kLine2, .info2 = kLine3};
    // With no variant buttons above them, the bars move up to y 8.
    default: return {.height = 44, .variants = false, .sizeBar = QPoint(44, 8), .densityBar = QPoint(44, 22)};
    }
}

} // namespace pictarelle
