#include "ui/platform/system_facts.h"

#include "engine/workspace/settings/app_profile.h"
#include "ui/platform/qt_bridge.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

#include <fstream>

namespace pictarelle {
namespace {

// The clock of the first processor, in hertz; 0 when the system does not give it.
double processorClock() {
    constexpr double kHertzPerMegahertz = 1e6;
    // The file tells no size, so it is read line by line to its end.
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);) {
        const QList<QByteArray> parts = QByteArray::fromStdString(line).split(':');
        if (parts.size() != 2 || parts[0].trimmed() != "cpu MHz") continue;
        bool isNumber = false;
        const double megahertz = parts[1].trimmed().toDouble(&isNumber);
        return isNumber && megahertz > 0 ? megahertz * kHertzPerMegahertz : 0;
    }
    return 0;
}

} // namespace

SSystemFacts readSystemFacts() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return {
        .programFolder = QGuiApplication::applicationDirPath().toStdString(),
        .dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString(),
        .picturesFolder = (QFileInfo(pictures).isDir() ? pictures : QDir::homePath()).toStdString(),
        .screenSize = fromQt(QGuiApplication::primaryScreen()->size()),
        .monitorCount = static_cast<int>(QGuiApplication::screens().size()),
        .speedFigure = processorClock(),
    };
}

} // namespace pictarelle
