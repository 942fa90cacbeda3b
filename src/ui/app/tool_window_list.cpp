#include "ui/app/tool_window_list.h"

#include "ui/sets/gradation/gradate_window.h"
#include "ui/sets/palette/palette_window.h"
#include "ui/sets/tone/tone_window.h"
#include "ui/tools/color/color_window.h"
#include "ui/tools/color/component_windows.h"
#include "ui/tools/lists/layer_window.h"
#include "ui/tools/lists/select_window.h"
#include "ui/tools/navigator_window.h"
#include "ui/tools/pens/pen_method_set_window.h"
#include "ui/tools/pens/pen_method_window.h"
#include "ui/tools/pens/pen_shape_set_window.h"
#include "ui/tools/pens/pen_shape_window.h"
#include "ui/tools/pens/pen_window.h"
#include "ui/tools/toolbox/options_window.h"
#include "ui/tools/toolbox/tools_window.h"

namespace pictarelle {
namespace {

template <class Window> TToolWindow* make(IFrame& frame) {
    return new Window(frame);
}

} // namespace

std::vector<TMakeToolWindow> toolWindowMakers() {
    // clang-format off
    return {
        // The tools, and what shows the picture.
        make<TToolsWindow>,
        make<TPreviewWindow>,
        make<TOptWindow>,
        make<TLayerWindow2>,
        make<TSelectWindow>,

        // Colours.
        make<TGColWindow>,
        make<TRgbWindow>,
        make<THsvWindow>,

        // Sets.
        make<TPalWindow>,
        make<TToneWindow>,
        make<TGradateWindow>,

        // Pens. A set window comes after the editor that it can lie inside.
        make<TPenWindow2>,
        make<TPenShapeWin>,
        make<TPenMethodWin>,
        make<TPenShpListWin>,
        make<TPenMtdListWin>,
    };
    // clang-format on
}

} // namespace pictarelle
