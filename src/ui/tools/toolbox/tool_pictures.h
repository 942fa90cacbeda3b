// The pictures of the tools and their variants, on buttons.
#pragma once

#include "engine/workspace/tools/tool_table.h"

#include <QPixmap>

namespace pictarelle {

inline constexpr QSize kToolButtonSize{26, 22};

// The mode is one of toolVariants() of a tool that has a button.
QPixmap toolPicture(SToolMode mode, bool pressed, qreal scaling);
void drawToolPicture(QPainter& painter, QPoint at, SToolMode mode, bool pressed);

} // namespace pictarelle
