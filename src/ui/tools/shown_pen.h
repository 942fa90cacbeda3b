// The pen that the tool windows show, which is not always the one that they edit.
#pragma once

#include "engine/document/paint_context.h"

namespace pictarelle {

class IFrame;

// While the active picture plays back, the pen of the recording; else the user's. It always has a shape.
SPaintContext shownPen(const IFrame& frame);

} // namespace pictarelle
