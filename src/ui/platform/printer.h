// The system's printers, and putting a picture on a page.
#pragma once

#include <QList>
#include <QRect>

class QPrinter;
class QWidget;

namespace pictarelle {

class TMTC;

// Asks the print system, which can be slow: keep the answer.
bool hasPrinter();
// The dialog that chooses the printer and its paper. Without a printer it warns and answers false.
bool printerSetup(QPrinter& printer, QWidget& owner);

// In printer pixels.
QSize printablePageSize(const QPrinter& printer);

struct SPrintLayout {
    // In printer pixels, from the corner of the printable page.
    QRect firstCopy;
    // The copies lie edge to edge.
    int loopX = 1, loopY = 1;

    // Those that touch the area.
    QList<QRect> copiesIn(const QRect& area) const;
};

// Prints one page. The image's alpha is ignored.
bool printImage(QPrinter& printer, const TMTC& image, const SPrintLayout& layout);

} // namespace pictarelle
