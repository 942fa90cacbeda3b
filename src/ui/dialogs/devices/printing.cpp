/*
 * Lets the user choose zoom, repeats and position for a print, then prints the picture. Changes to
 * the form's values run through updatePage(), which works out the copy's size and hands it to the
 * preview. The preview holds the resulting layout, including the position dragged there.
 * printPicture() reads that layout once the dialog is accepted.
 */
#include "ui/dialogs/devices/printing.h"

#include "engine/core/fixed.h"
#include "engine/document/paper.h"
#include "engine/workspace/documents/flat_picture.h"
#include "engine/workspace/workspace.h"
#include "engine/workspace/workspace_prompts.h"
#include "ui/controls/frame.h"
#include "ui/controls/values/my_track_bar.h"
#include "ui/dialogs/devices/page_preview.h"
#include "ui/platform/qt_bridge.h"

#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace pictarelle {
namespace {

// The zoom is in printer pixels to a hundred of the picture's.
constexpr int kMinZoom = 50, kMaxZoom = 3000, kZoomStep = 100;
constexpr int kMaxCopies = 25;

QString captionFor(const TPaper& paper) {
    const int dpi = paper.state().dpi;
    return QString("打印设置  (%1, w:%2 x h:%3, dpi:%4)")
        .arg(QFileInfo(toQString(paper.state().filePath)).completeBaseName(), QString::number(paper.canvasSize().width),
             QString::number(paper.canvasSize().height), dpi > 0 ? QString::number(dpi) : "---");
}

QString sizeText(QSize size) {
    return QString::asprintf("w %d x h %d", size.width(), size.height());
}

} // namespace

TFormPrintOut::TFormPrintOut(const TPaper& paper, const TMTC& image, QPrinter& printer, QWidget& owner)
    : TDialog(captionFor(paper), &owner), m_printer(printer), m_canvasSize(toQt(paper.canvasSize())),
      m_pboxPreview(new CPagePreview(image)) {
    form().addWide(*m_pboxPreview);
    CFormGrid& rows = addColumn();
    m_labelPrinterName = &rows.addInfo("使用打印机 :");
    m_labelPaperSize = &rows.addInfo("纸张尺寸(像素) :");
    m_labelDpi = &rows.addInfo("打印解析度(dpi) :");
    m_labelCM = &rows.addInfo("打印尺寸(公分) :");
    addZoomRow(rows);
    m_loopX = &rows.addSpin("水平重复(&W)", 1, kMaxCopies);
    m_loopY = &rows.addSpin("垂直重复(&H)", 1, kMaxCopies);

    okButton().setText("打印");
    addButton("居中(&C)", [this] { m_pboxPreview->centrePicture(); });
    // The setup may change paper and resolution, so the labels and the page are read anew; the
    // zoom stays as it was.
    addButton("打印机设置", [this] {
        printerSetup(m_printer, *this);
        readPrinterFacts();
    });

    // The order matters: updatePage(), called from readPrinterFacts(), needs the zoom, and
    // centring needs the page and copy sizes that updatePage() sets.
    initZoom(paper.state().dpi);
    readPrinterFacts();
    m_pboxPreview->centrePicture();
    // Connected last, so that filling in the first values does not run updatePage() on a
    // half-built dialog.
    connect(&rows, &CFormGrid::changed, this, &TFormPrintOut::updatePage);
}

void TFormPrintOut::addZoomRow(CFormGrid& rows) {
    constexpr int kTicks = 15, kTickLength = 3;
    m_zoom = &rows.addTrack("倍率", 0, kMaxZoom, [](int value) { return QString::asprintf("%d %%", value); });
    m_zoom->setKnobRange(0, kMinZoom, kMaxZoom);
    m_zoom->drawTicks(kTicks, kTickLength);

    auto& steps = *new QHBoxLayout;
    for (const bool up : {false, true}) {
        auto* button = new QToolButton;
        button->setObjectName(up ? "zoomUp" : "zoomDown");
        button->setText(up ? "+" : "-");
        // A button held down keeps emitting clicked, and so keeps stepping.
        button->setAutoRepeat(true);
        connect(button, &QToolButton::clicked, this, [this, up] { stepZoom(up); });
        steps.addWidget(button);
    }
    // Places the buttons beside the row added last, so this must run before another row follows
    // the zoom.
    rows.addLayout(&steps, rows.rowCount() - 1, rows.columnCount());
}

// Steps to the next multiple of kZoomStep, not by a fixed amount. Up takes 250 to 300 and 300 to
// 400. Down takes 250 to 200, and 300 to 200 because of the - 1. At 100 or less, down does
// nothing, since the result would be 0.
void TFormPrintOut::stepZoom(bool up) {
    const int zoom = m_zoom->getKnobValue();
    if (up)
        m_zoom->setKnobValue((zoom / kZoomStep + 1) * kZoomStep);
    else if (zoom > kZoomStep)
        m_zoom->setKnobValue((zoom - 1) / kZoomStep * kZoomStep);
}

// A picture prints at its own resolution; one without any fills the page's width.
void TFormPrintOut::initZoom(int pictureDpi) {
    // A picture of 300 dpi on a printer of 600 gets 200, two printer pixels for each of its own.
    // Without a resolution, a page 4800 wide and a canvas of 1200 give 400; the height is not
    // considered.
    m_zoom->setKnobValue(pictureDpi > 0 ? m_printer.logicalDpiX() * 100 / pictureDpi
                                        : printablePageSize(m_printer).width() * 100 / m_canvasSize.width());
}

void TFormPrintOut::readPrinterFacts() {
    const QString file = QFileInfo(m_printer.outputFileName()).fileName();
    // When the printer writes to a file, the file's name is shown in place of the printer's.
    m_labelPrinterName->setText(file.isEmpty() ? m_printer.printerName() : file);
    m_labelPaperSize->setText(sizeText(printablePageSize(m_printer)));
    m_labelDpi->setText(sizeText({m_printer.logicalDpiX(), m_printer.logicalDpiY()}));
    updatePage();
}

void TFormPrintOut::updatePage() {
    // Kept as fractions for the centimetres and rounded only for the preview. A canvas of 1200 x
    // 900 at 200 % gives 2400 x 1800 printer pixels, which at 600 dpi is 4 x 3 inches, or 10.16 x
    // 7.62 cm.
    const QSizeF copy = QSizeF(m_canvasSize) * m_zoom->getKnobValue() / 100;
    m_labelCM->setText(QString::asprintf("w %.2f x h %.2f",
                                         copy.width() / m_printer.logicalDpiX() * kCentimetersPerInch,
                                         copy.height() / m_printer.logicalDpiY() * kCentimetersPerInch));
    // The first copy's corner is kept, so a new zoom or repeat count extends the block to the
    // right and down until the user centres it.
    m_pboxPreview->setPage(printablePageSize(m_printer), {roundToInt(copy.width()), roundToInt(copy.height())},
                           m_loopX->value(), m_loopY->value());
}

SPrintLayout TFormPrintOut::printLayout() const {
    return m_pboxPreview->printLayout();
}

bool printPicture(IFrame& frame, TPaper& paper, QPrinter& printer) {
    // The window behind the dialog keeps its grid, so the picture is flattened twice, briefly.
    TFormPrintOut dialog(paper, CFlatPicture(paper).image(), printer, frame.mainWidget());
    // False means either that the user cancelled, without a message, or that printing failed,
    // after the warning below.
    if (!frame.showModalForm(dialog)) return false;

    printer.setDocName(toQString(paper.makeCaption(false)));
    // The lambda ends the busy cursor's life before a warning can open.
    const bool printed = [&] {
        const CBusyCursor busy(frame.workspace().prompts());
        return printImage(printer, CFlatPicture(paper).image(), dialog.printLayout());
    }();
    if (!printed) frame.workspace().prompts().showWarning("打印失败了！");
    return printed;
}

} // namespace pictarelle
