// The program's own mouse cursors.
#pragma once

#include <QCursor>

namespace pictarelle {

// clang-format off
enum class eCursor {
    Plus, Minus, Spoit, Point2, Dust, Filling, Cutter, Spuit, X, Put, Cross, CrossPlus, CrossMinus, Move, MoveSel,
    MoveBoth, Wand, WandPlus, WandMinus, Bucket, Crop, SpuitPlus, SpuitMinus, PutPlus,
};
// clang-format on

// A "ptPaint.cur" in the program's folder takes the place of the pen's cursor, Point2.
QCursor programCursor(eCursor cursor);

} // namespace pictarelle
