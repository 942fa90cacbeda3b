/*
 * Takes the pen from the active picture, or from the workspace when no picture is active, and
 * fills in a missing shape.
 */
#include "ui/tools/shown_pen.h"

#include "engine/document/paper.h"
#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/workspace.h"
#include "ui/controls/frame.h"

namespace pictarelle {

SPaintContext shownPen(const IFrame& frame) {
    const TPaper* paper = frame.activePaper();
    SPaintContext pen = paper ? paper->paintContext() : frame.workspace().paintContext();
    if (!pen.penShape) pen.penShape = &frame.workspace().pen().shape();
    return pen;
}

} // namespace pictarelle
