// What a picture tells whoever shows it. Calls can come in the middle of a command, and several times over, so an
// observer only notes what to refresh and looks at the picture later.
#pragma once

#include "engine/core/geometry.h"

namespace pictarelle {

class IPaperObserver {
public:
    virtual ~IPaperObserver() = default;

    virtual void modifiedChanged(bool /*modified*/) {}
    // This part of the window, in window coordinates, is to be painted again. The navigator image may differ too.
    virtual void areaChanged(const SRect& /*windowArea*/) {}
    // The thumbnail or the attributes of one layer.
    virtual void layerChanged(int /*index*/) {}
    // Anything about the list of layers, or the choice of layer.
    virtual void layersChanged() {}
    // Anything about the list of masks, or the choice of mask.
    virtual void masksChanged() {}
    // The canvas may have another size: the view is laid out again, the navigator refitted and the status shown anew.
    // With `recentre`, the window is also fitted to the picture and scrolled to its middle.
    virtual void canvasChanged(bool /*recentre*/) {}
    // The engine level, or whether there is a stroke manager.
    virtual void engineChanged() {}
};

} // namespace pictarelle
