/*
 * Builds a mouse cursor from a built-in picture and its hot spot, or from the user's own file for
 * Point2. The table is indexed by the enum's value. The user's file is read once, at the first
 * request for any cursor, and when it cannot be used Point2 falls back to its table row.
 */
#include "ui/controls/look/cursors.h"

#include "ui/controls/look/artwork.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QtEndian>

#include <array>

namespace pictarelle {
namespace {

struct SCursor {
    const char* picture;
    QPoint hotSpot;
};

constexpr QPoint kMiddle{15, 15}, kLens{12, 12}, kArrowTip{3, 3}, kDropperTip{5, 25}, kWandTip{16, 9};

// The rows must stand in the order of eCursor. The size follows from PutPlus being the last
// enumerator; a missing row would compile and leave a null picture name at the end.
constexpr std::array<SCursor, static_cast<size_t>(eCursor::PutPlus) + 1> kCursors{{
    {"cursors/plus", kLens},
    {"cursors/minus", kLens},
    {"cursors/spoit", {5, 24}},
    {"cursors/point2", kMiddle},
    {"cursors/dust", kMiddle},
    {"cursors/filling", kArrowTip},
    {"cursors/cutter", {5, 25}},
    {"cursors/spuit", kDropperTip},
    {"cursors/x", kMiddle},
    {"cursors/put", kArrowTip},
    {"cursors/cross", kMiddle},
    {"cursors/cross_plus", kMiddle},
    {"cursors/cross_minus", kMiddle},
    {"cursors/move", kMiddle},
    {"cursors/move_selection", kArrowTip},
    {"cursors/move_both", kMiddle},
    {"cursors/wand", kWandTip},
    {"cursors/wand_plus", kWandTip},
    {"cursors/wand_minus", kWandTip},
    {"cursors/bucket", {22, 23}},
    {"cursors/crop", kMiddle},
    {"cursors/spuit_plus", kDropperTip},
    {"cursors/spuit_minus", kDropperTip},
    {"cursors/put_plus", kArrowTip},
}};

struct SCursorImage {
    QImage image;
    QPoint hotSpot;
};

// The image is null when there is no such file, or it holds no cursor.
SCursorImage loadPaintCursor() {
    // A .cur file has a 6-byte header, and its first directory entry keeps the hot spot as two
    // 16-bit little-endian numbers, at bytes 10 and 12.
    constexpr int kHotSpotOffset = 10;
    QFile file(QCoreApplication::applicationDirPath() + "/ptPaint.cur");
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    const QImage image = QImage::fromData(bytes, "cur");
    // An empty or undecodable file ends here, before any fixed offset is read.
    if (image.isNull()) return {};
    const char* hotSpot = bytes.data() + kHotSpotOffset;
    return {image, {qFromLittleEndian<quint16>(hotSpot), qFromLittleEndian<quint16>(hotSpot + 2)}};
}

} // namespace

QCursor programCursor(eCursor cursor) {
    static const SCursorImage own = loadPaintCursor();
    if (cursor == eCursor::Point2 && !own.image.isNull())
        return QCursor(QPixmap::fromImage(own.image), own.hotSpot.x(), own.hotSpot.y());

    const SCursor& entry = kCursors[static_cast<size_t>(cursor)];
    // The pixmap carries its scaling, so the hot spot stays in unscaled pixels.
    return QCursor(CArt(entry.picture).pixmap(qApp->devicePixelRatio()), entry.hotSpot.x(), entry.hotSpot.y());
}

} // namespace pictarelle
