/*
 * Finds out whether there is a printer, on a background thread that repeats the question, and
 * prints copies of an image on one page. The watch and its thread share one block of state: a
 * mutex guards the flags that steer the thread, while the answer is an atomic that readers load
 * without locking. Questions to the print system and the making of a printer pass through
 * usePrintSupport, which guards the first use.
 */
#include "ui/platform/printer.h"

#include "ui/platform/dialog_frame.h"
#include "ui/platform/message_boxes.h"
#include "ui/platform/qt_bridge.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace pictarelle {
namespace {

constexpr std::chrono::seconds kAskAgain{3};
// How long the end of the program, or of the main window, waits for a question under way.
constexpr std::chrono::milliseconds kLongestEndWait{500};

std::atomic<bool (*)()> g_question = nullptr;

// Qt loads its print support on its first use, which two threads must not make at once.
std::mutex g_firstUse;
std::atomic<bool> g_loaded = false;

// Until one call has finished, callers take turns under the mutex; afterwards they run side by
// side without it. A call that throws leaves g_loaded false, so the next one still takes the lock.
template <class Use> auto usePrintSupport(const Use& use) {
    if (g_loaded.load(std::memory_order_acquire)) return use();
    const std::lock_guard lock(g_firstUse);
    auto result = use();
    g_loaded.store(true, std::memory_order_release);
    return result;
}

} // namespace

bool hasPrinter() {
    if (const auto question = g_question.load()) return question();
    return usePrintSupport([] { return !QPrinterInfo::availablePrinterNames().isEmpty(); });
}

void replacePrinterQuestion(bool (*question)()) {
    g_question = question;
}

std::unique_ptr<QPrinter> makePrinter() {
    return usePrintSupport([] { return std::make_unique<QPrinter>(QPrinter::HighResolution); });
}

// The thread holds its own share, so that it may outlive the watch.
struct CPrinterWatch::SShared {
    std::mutex mutex;
    std::condition_variable wake, ended;
    bool askNow = false, asking = false, stop = false, hasEnded = false;
    std::atomic<bool> present = false;

    void watch() {
        std::unique_lock lock(mutex);
        while (!stop) {
            askNow = false;
            asking = true;
            // Unlocked during the question, so that askNow and the destructor need not wait for
            // the print system.
            lock.unlock();
            try {
                present.store(hasPrinter(), std::memory_order_release);
            } catch (const std::bad_alloc&) {
                // The last answer stands until the next question.
            }
            lock.lock();
            asking = false;
            // The predicate sends a spurious wake back to sleep, and sees a stop that was set
            // while the question ran.
            wake.wait_for(lock, kAskAgain, [this] { return stop || askNow; });
        }
        hasEnded = true;
        ended.notify_all();
    }
};

CPrinterWatch::CPrinterWatch()
    : m_shared(std::make_shared<SShared>()), m_thread([shared = m_shared] { shared->watch(); }) {}

CPrinterWatch::~CPrinterWatch() {
    std::unique_lock lock(m_shared->mutex);
    m_shared->stop = true;
    m_shared->wake.notify_all();
    // A thread asleep in its wait ends promptly and is joined. One still inside a question after
    // half a second is detached, since destroying a joinable std::thread would terminate the
    // program.
    const bool ended = m_shared->ended.wait_for(lock, kLongestEndWait, [this] { return m_shared->hasEnded; });
    lock.unlock();
    if (ended)
        m_thread.join();
    else
        m_thread.detach();
}

bool CPrinterWatch::present() const {
    return m_shared->present.load(std::memory_order_acquire);
}

void CPrinterWatch::askNow() {
    const std::lock_guard lock(m_shared->mutex);
    if (m_shared->asking) return;
    m_shared->askNow = true;
    m_shared->wake.notify_all();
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
    // At least one pixel each way, even where the page leaves no printable area.
    return printer.pageLayout().paintRectPixels(printer.resolution()).size().expandedTo({1, 1});
}

// Row by row from the top. With a first copy 100 wide at 0, loopX 4 and an area 250 wide, the
// columns at 0, 100 and 200 are kept and the one at 300 is dropped.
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
    // Keeps Qt from compressing the image with loss when the output is a PDF.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setClipRect(page);
    for (const QRect& copy : layout.copiesIn(page)) painter.drawImage(copy, pixels);
    // Ending the painter finishes the page, so the printer's state is read only after it.
    return painter.end() && printer.printerState() != QPrinter::Error;
}

} // namespace pictarelle
