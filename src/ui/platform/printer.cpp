#include "ui/platform/printer.h"

#include "ui/platform/dialog_frame.h"
#include "ui/platform/message_boxes.h"
#include "ui/platform/qt_bridge.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace pictarelle {

bool hasPrinter() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool printerSetup(QPrinter& printer, QWidget& owner) {
    if (!hasPrinter()) {
        showWarning("找不到印表机!\r请设定预设打印机!!");
        return false;
    }
    QPrintDialog dialog(&printer, &owner);
    dialog.setWindowFlags(kDialogFrame);
    dialog.setWindowTitle("打印机设置");
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

QSize printablePageSize(const QPrinter& printer) {
    return printer.pageLayout().paintRectPixels(printer.resolution()).size().expandedTo({1, 1});
}

QList<QRect> SPrintLayout::copiesIn(const QRect& area) const {
    QList<QRect> copies;
    for (int row = 0; row < loopY; ++row)
        for (int column = 0; column < loopX; ++column)
            if (const QRect copy = firstCopy.translated(column * firstCopy.width(), row * firstCopy.height());
                copy.intersects(area))
                copies << copy;
    return copies;
}

bool printImage(QPrinter& printer, const TMTC& image, const SPrintLayout& layout) {
    const QImage pixels = opaqueImage(image);
    QPainter painter;
    if (pixels.isNull() || !painter.begin(&printer)) return false;

    const QRect page({}, printablePageSize(printer));
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setClipRect(page);
    for (const QRect& copy : layout.copiesIn(page)) painter.drawImage(copy, pixels);
    return painter.end() && printer.printerState() != QPrinter::Error;
}

} // namespace pictarelle
