/*
 * Opens dialogs and checks that the access key of each label leads to a control. Those started by
 * an action share one parameterized test; the print dialog is started by printPicture instead and
 * has a test of its own.
 */
#include "ui/dialogs/devices/printing.h"
#include "ui/support/canvas_test.h"
#include "ui/support/dialog_keys.h"

#include <QClipboard>
#include <QPrinter>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

class AccessKeys : public CCanvasTest, public testing::WithParamInterface<const char*> {};
using PrintAccessKeys = CCanvasTest;

TEST_P(AccessKeys, TheDialogHasADialogFrameAndEveryLabelReachesItsControl) {
    // A selection exists before any of the dialogs opens, for the actions that work on one.
    selectBox({10, 10, 40, 30});
    // For the new picture's clipboard page.
    QGuiApplication::clipboard()->setImage(QImage(30, 20, QImage::Format_RGB32));
    runDialog(*this, GetParam(), [](CDialogKeys keys) {
        const QWidget& dialog = keys.dialog();
        EXPECT_THAT(deadAccessKeys(keys.dialog()), testing::IsEmpty()) << dialog.windowTitle().toStdString();
        // A dialog's frame, with a close box alone.
        EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    });
}

// A further action named here gets both the access key and the window frame checks. The empty
// first argument leaves the generated test names without a prefix.
INSTANTIATE_TEST_SUITE_P(, AccessKeys,
                         testing::Values("actFileNew", "actShowEnvWindow", "actEditResizePaper", "actEditChgResoPaper",
                                         "actEditChgDPI", "actLayerCreate", "actLayerShowInfo", "actLayerRotate",
                                         "actLayerZoom", "actSelectColorRange", "actSelectInflate2",
                                         "actSelectDeflate2", "actAboutBox"));

TEST_F(PrintAccessKeys, EveryLabelOfThePrintDialogReachesItsControl) {
    const QTemporaryDir folder;
    QPrinter printer;
    printer.setOutputFileName(folder.filePath("page.pdf"));
    // Registered before printPicture, which does not return until the dialog has closed; Escape
    // closes it without a print.
    const CExpectedDialog user([](QWidget& dialog) {
        EXPECT_EQ(deadAccessKeys(dialog), QStringList());
        CDialogKeys(dialog).hit(Qt::Key_Escape);
    });
    printPicture(main(), paper(), printer);
}

} // namespace
} // namespace pictarelle
