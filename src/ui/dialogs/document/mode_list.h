// A drop-down list of the blend modes.
#pragma once

#include "engine/core/blend/mode_order.h"
#include "ui/platform/qt_bridge.h"

#include <QComboBox>

namespace pictarelle {

// Fills the list in the order of kLayerModeMenu and converts between modes and rows by position
// alone, so items must not be sorted, inserted or removed later.
class CModeList : public QComboBox {
public:
    explicit CModeList(eBlendMode shown) {
        for (const eBlendMode offered : kLayerModeMenu) addItem(toQString(getLayerModeName(offered)));
        setMaxVisibleItems(kBlendModeCount);
        setCurrentIndex(layerModeMenuPos(shown));
    }

    eBlendMode mode() const { return layerModeAtMenuPos(currentIndex()); }
};

} // namespace pictarelle
