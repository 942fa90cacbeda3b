/*
 * Creates the application on the first call, after choosing the platform, since Qt reads that
 * variable during construction.
 */
#include "application.h"

#include "ui/platform/screen.h"

#include <QApplication>

namespace pictarelle {

QApplication& benchApplication() {
    // Qt keeps referring to argc and argv, so they must outlive the application.
    static int argc = 1;
    static char name[] = "pictarelle-bench";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        quietenOffscreen();
        return new QApplication(argc, argv);
    }();
    return *application;
}

} // namespace pictarelle
