/*
 * Looks up the artwork of a tool mode in a fixed table and makes a button picture of it, pressed
 * or not, for whoever draws tool buttons.
 */
#include "ui/tools/toolbox/tool_pictures.h"

#include "ui/controls/look/artwork.h"

#include <QPainter>

namespace pictarelle {
namespace {

struct SToolPicture {
    SToolMode mode;
    const char* name;
};

// A mode is written as an enumerator of its own kind, or as a group and a number. A new variant
// needs a row here, or its button stays blank.
constexpr SToolPicture kPictures[] = {
    {{eToolGroup::Pen, 0}, "tools/pen"},
    {eZoomMode::In, "tools/zoom_in"},
    {eZoomMode::Out, "tools/zoom_out"},
    {{eToolGroup::Picker, 0}, "tools/picker"},
    {eViewMode::Move, "tools/move_view"},
    {eViewMode::Rotate, "tools/rotate_view"},
    {eLayerFillMode::Flood, "tools/fill"},
    {eLayerFillMode::Wand, "tools/wand"},
    {eDragMode::Layer, "tools/move_layer"},
    {eDragMode::Both, "tools/move_both"},
    {eDragMode::Gradation, "tools/gradation"},
    {eDragMode::Crop, "tools/crop"},
    {eDrawMode::Box, "tools/outline_box"},
    {eDrawMode::Polygon, "tools/outline_polygon"},
    {eDrawMode::Ellipse, "tools/outline_ellipse"},
    {eDrawMode::Line, "tools/line"},
    {eDrawMode::Polyline, "tools/polyline"},
    {eFillMode::Box, "tools/filled_box"},
    {eFillMode::Polygon, "tools/filled_polygon"},
    {eFillMode::Ellipse, "tools/filled_ellipse"},
    {eFillMode::Free, "tools/filled_free"},
    {eSelectMode::Box, "tools/select_box"},
    {eSelectMode::Polygon, "tools/select_polygon"},
    {eSelectMode::Ellipse, "tools/select_ellipse"},
    {eSelectMode::Free, "tools/select_free"},
    {eTextMode::Paint, "tools/text"},
    {eTextMode::Selection, "tools/select_text"},
};

} // namespace

// Searches the table from the top and returns at the first row with an equal mode. The pixmap is
// made on each call, for the given scaling.
QPixmap toolPicture(SToolMode mode, bool pressed, qreal scaling) {
    for (const SToolPicture& picture : kPictures)
        if (picture.mode == mode) return toolButtonPixmap(CArt(picture.name), pressed, scaling);
    // A mode without a row gives a null pixmap, which QPainter draws as nothing.
    return {};
}

void drawToolPicture(QPainter& painter, QPoint at, SToolMode mode, bool pressed) {
    // The ratio comes from the device being painted on, so the picture fits the resolution of that
    // screen.
    painter.drawPixmap(at, toolPicture(mode, pressed, painter.device()->devicePixelRatio()));
}

} // namespace pictarelle
