/*
 * Builds a dialog of fixed size from a picture, a few centred lines and a button, with the memory
 * figures read once, as it is constructed.
 */
#include "ui/dialogs/about_box.h"

#include "ui/controls/look/artwork.h"
#include "ui/platform/dialog_frame.h"
#include "ui/platform/product.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <fstream>

namespace pictarelle {
namespace {

QString physicalMemoryText() {
    struct sysinfo system {};
    sysinfo(&system);
    // Counts are in units of mem_unit bytes, and 64 bits keep the products from overflowing. The
    // product is formed before the shift: 8589934592 units of one byte give 8192 MB.
    const uint64_t unit = system.mem_unit;
    return QString("PhyMem=%1MB, PhyFree=%2KB, PageFree=%3KB")
        .arg(system.totalram * unit >> 20)
        .arg(system.freeram * unit >> 10)
        .arg(system.freeswap * unit >> 10);
}

QString virtualMemoryText() {
    constexpr uint64_t kAddressSpace = uint64_t{1} << 47;
    uint64_t pages = 0;
    // The first number in statm is the process's virtual size in pages. If it cannot be read, the
    // use shows as 0.
    std::ifstream("/proc/self/statm") >> pages;
    const uint64_t used = pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
    getrlimit(RLIMIT_AS, &limit);
    // An unlimited process counts as having 2^47 bytes. The outer max keeps the unsigned
    // subtraction below from wrapping. With a limit of 1 GiB and 256 MiB used, the text shows
    // 262144KB used and 786432KB free.
    const uint64_t total = std::max(used, std::min<uint64_t>(limit.rlim_cur, kAddressSpace));
    return QString("VMUsed=%1KB, VMFree=%2KB").arg(used >> 10).arg((total - used) >> 10);
}

} // namespace

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner, kDialogFrame) {
    setWindowTitle(QString("关于%1").arg(kProductName));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* rows = new QVBoxLayout(this);
    rows->setSizeConstraint(QLayout::SetFixedSize);
    rows->setContentsMargins(4, 4, 4, 12);
    auto* picture = new QLabel;
    picture->setPixmap(art::kAbout.pixmap(devicePixelRatio()));
    rows->addWidget(picture, 0, Qt::AlignHCenter);
    for (const QString& line :
         {QString(kProductTitle), QString("Meridanstudios"), physicalMemoryText(), virtualMemoryText()})
        rows->addWidget(new QLabel(line), 0, Qt::AlignHCenter);

    auto* ok = new QPushButton("确定");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    rows->addWidget(ok, 0, Qt::AlignHCenter);
}

} // namespace pictarelle
