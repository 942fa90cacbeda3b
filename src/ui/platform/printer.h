// The system's printers, and putting a picture on a page.
#pragma once

#include <QList>
#include <QRect>

#include <memory>
#include <thread>

class QPrinter;
class QWidget;

namespace pictarelle {

class TMTC;

// Asks the print system, which can be slow to answer: not on the interface thread unless the user waits for it anyway.
bool hasPrinter();
// For a test on a machine whose printers it cannot change: answers hasPrinter in place of the print system, on any
// thread. Null gives the question back to the print system.
void replacePrinterQuestion(bool (*question)());
// For the default printer, at its highest resolution.
std::unique_ptr<QPrinter> makePrinter();

// Whether a printer exists, asked again every few seconds and at once when askNow is called, on a thread of its own,
// so that the answer follows the printers as they come and go and nobody waits for it.
class CPrinterWatch {
public:
    CPrinterWatch();
    // Waits only a moment for a question under way: a print system that is slow to answer leaves the thread to end
    // by itself, touching only what it shares with nobody else.
    ~CPrinterWatch();
    CPrinterWatch(const CPrinterWatch&) = delete;
    CPrinterWatch& operator=(const CPrinterWatch&) = delete;

    // The latest answer, false before the first. Costs no more than a load.
    bool present() const;
    // Unless a question is under way, which will do.
    void askNow();

private:
    struct SShared;
    std::shared_ptr<SShared> m_shared;
    std::thread m_thread;
};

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
