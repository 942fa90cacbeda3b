// Pictures of a gradation, with its opacity as their alpha.
#pragma once

#include <QImage>

namespace pictarelle {

class CColorSlotGroup;
class CGradObj;

// From the first stop on the left to the last on the right.
QImage gradationStrip(const CColorSlotGroup& stops, QSize size);

// These two show it in its own form, with no more repeats than can be told apart at a thumbnail's or a preview's size.
// They are null when that is no valid form.
QImage gradationThumbnail(const CGradObj& gradation, QSize size);
QImage gradationPreview(const CGradObj& gradation, QSize size);

} // namespace pictarelle
