/*
 * Carries out the tools whose work is done by a single press, and the colour readout shown while
 * hovering. They keep nothing between events and take the keys, the mode and the settings afresh
 * each time. View points are first converted to pixels of the picture or of the current layer.
 */
#include "ui/canvas/tools/click_tools.h"

#include "engine/core/color.h"
#include "engine/document/paper.h"
#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/tools/mode_mngr.h"
#include "engine/workspace/tools/tool_readout.h"
#include "engine/workspace/workspace.h"
#include "ui/canvas/view/canvas_view.h"
#include "ui/canvas/view/view_points.h"
#include "ui/controls/frame.h"
#include "ui/platform/qt_bridge.h"

namespace pictarelle {

// Ctrl needs no test here: it has switched to the other direction as a temporary mode.
void CZoomTool::press(SPoint point) {
    host().zoomAt(point, modes().zoomMode() == eZoomMode::In);
}

uint32_t CPickerTool::colourAt(SPoint point) const {
    // Ctrl reads the current layer alone, in that layer's own coordinates; otherwise the colour
    // comes from the composite of the picture. The mask leaves just the colour bits in both cases.
    if (host().keys().ctrl) {
        const SPoint pixel = toLayerPoint(paper(), point);
        return paper().getCurLayer()->image.pixelClamped(pixel.x, pixel.y) & kRgbMask;
    }
    const SPoint pixel = pixelAt(placing(), point);
    return paper().compositeImage().getPixelClamped(pixel.x, pixel.y) & kRgbMask;
}

void CPickerTool::pickColour(SPoint point, eColour which) {
    // The colours stay as they are while a stroke is open.
    if (paper().isStrokeOpen()) return;
    if (which == eColour::Drawing)
        workspace().colors().setForeground(colourAt(point));
    else
        workspace().colors().setBackground(colourAt(point));
}

void CPickerTool::pickByRightButton(SPoint point) {
    // Does nothing unless the user's setting gives the right button to the picker.
    if (workspace().profile().useRBtnColPicker)
        pickColour(point, host().keys().shift ? eColour::Background : eColour::Drawing);
}

void CPickerTool::hover(SPoint point) {
    const uint32_t colour = colourAt(point);
    // The parts come as fixed-point numbers, hence the conversion before they are printed.
    const SHsvColor hsv = pixelToHsv(colour);
    workspace().readout().color = colour;
    setInfoLine1(QString::asprintf("r : %d,  g : %d,  b : %d", redOf(colour), greenOf(colour), blueOf(colour)));
    setInfoLine2(QString::asprintf("h : %d,  s : %d,  v : %d", fixToInt(hsv.hue), fixToInt(hsv.saturation),
                                   fixToInt(hsv.value)));
}

void CLayerFillTool::press(SPoint point) {
    const CAppProfile& profile = workspace().profile();
    const int layer = paper().getCurLayerIndex();
    // Only the flood fill and the wand start from this point; the other two modes treat the layer
    // as a whole.
    const SPoint seed = toLayerPoint(paper(), point);
    switch (modes().layerFillMode()) {
    case eLayerFillMode::Whole: paper().fillLayerWhole(layer, workspace().colors().foreground()); break;
    case eLayerFillMode::Clear: paper().clearLayer(layer); break;
    case eLayerFillMode::Flood:
        paper().bucketFill(layer, {seed, profile.fillLimit, profile.fillTarget != 0, profile.fillAntiAlias});
        break;
    case eLayerFillMode::Wand:
        // Shift and Ctrl are read at the press and decide how the new area combines with the
        // selection.
        paper().magicWand(layer, {seed, profile.wandLimit, profile.wandTarget != 0, profile.wandAntiAlias},
                          paper().getSelectKeyMode({host().keys().shift, host().keys().ctrl}));
        break;
    }
    paper().setModified(true);
}

void CTextTool::press(SPoint point) {
    const QPoint origin = toQt(toLayerPoint(paper(), point));
    // Ended before the text window can open, so the button is already forgotten if its release
    // goes to that window.
    host().endAction();
    // The text window runs a loop of its own, which must not begin inside the delivery of this press.
    const auto announce = [&frame = host().frame(), origin] { emit frame.notifier().textToolClicked(origin); };
    // The view is the context of the queued call, so Qt drops the call if the view is destroyed
    // first. The origin is captured by value because this function has returned by then.
    QMetaObject::invokeMethod(&host().view(), announce, Qt::QueuedConnection);
}

} // namespace pictarelle
