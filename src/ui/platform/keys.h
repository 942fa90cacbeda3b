// Keys as the windows read them.
#pragma once

#include "engine/core/geometry.h"

#include <QtCore/qnamespace.h>

#include <optional>

namespace pictarelle {

// One pixel in the direction of an arrow key; nothing for any other key.
constexpr std::optional<SPoint> arrowKeyToStep(int key) {
    switch (key) {
    case Qt::Key_Left: return SPoint{-1, 0};
    case Qt::Key_Up: return SPoint{0, -1};
    case Qt::Key_Right: return SPoint{1, 0};
    case Qt::Key_Down: return SPoint{0, 1};
    default: return std::nullopt;
    }
}

} // namespace pictarelle
