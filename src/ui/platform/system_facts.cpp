#include "ui/platform/system_facts.h"

#include "engine/workspace/settings/app_profile.h"
#include "ui/platform/qt_bridge.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

namespace pictarelle {

SSystemFacts readSystemFacts() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return {
        .programFolder = QGuiApplication::applicationDirPath().toStdString(),
        .dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString(),
        .picturesFolder = (QFileInfo(pictures).isDir() ? pictures : QDir::homePath()).toStdString(),
        .screenSize = fromQt(QGuiApplication::primaryScreen()->size()),
        .monitorCount = static_cast<int>(QGuiApplication::screens().size()),
    };
}

} // namespace pictarelle
