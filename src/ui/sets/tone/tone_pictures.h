// Pictures of a pattern or a screentone, with its ink black on white.
#pragma once

#include <QImage>

namespace pictarelle {

class CPatObj;

// Its tile, repeated, without regard to how it is placed.
QImage toneThumbnail(const CPatObj& pattern, QSize size);
// For a pattern that has values, such as a working copy: shifted right and down by its offset, and inverted if it is.
QImage tonePreview(const CPatObj& pattern, QSize size);

} // namespace pictarelle
