// The print command, and its dialog, in which the picture is scaled, repeated and placed on the page.
#pragma once

#include "ui/controls/dialog/dialog.h"
#include "ui/platform/printer.h"

namespace pictarelle {

class CPagePreview;
class IFrame;
class TPaper;

class TFormPrintOut : public TDialog {
public:
    // The image is the picture as it will be printed.
    TFormPrintOut(const TPaper& paper, const TMTC& image, QPrinter& printer, QWidget& owner);

    SPrintLayout printLayout() const;

private:
    void addZoomRow(CFormGrid& rows);
    void stepZoom(bool up);
    void initZoom(int pictureDpi);
    void readPrinterFacts();
    void updatePage();

    QPrinter& m_printer;
    QSize m_canvasSize;
    CPagePreview* m_pboxPreview;
    QLabel *m_labelPrinterName, *m_labelPaperSize, *m_labelDpi, *m_labelCM;
    TMyTrackBar* m_zoom;
    QSpinBox *m_loopX, *m_loopY;
};

// True when the user agreed and the page was printed.
bool printPicture(IFrame& frame, TPaper& paper, QPrinter& printer);

} // namespace pictarelle
