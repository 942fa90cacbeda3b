/*
 * Tests printing and scanning from the dialog through to the resulting pixels or message. A print
 * goes to a PDF file that is turned back into an image and sampled. Scans come from SANE's own
 * test backend, set up through configuration files that have to be written before the scanner is
 * used. Modal dialogs are answered by callbacks registered beforehand, and message boxes are
 * recorded by the test program.
 */
#include "engine/document/paper.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/opening.h"
#include "ui/controls/values/my_track_bar.h"
#include "ui/dialogs/devices/printing.h"
#include "ui/platform/scanner.h"
#include "ui/support/menus.h"
#include "ui/support/test_program.h"

#include <QClipboard>
#include <QComboBox>
#include <QPrinter>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

// A page of 800 x 1000 pixels at 100 dpi.
void printToFile(QPrinter& printer, const QString& path) {
    printer.setOutputFileName(path);
    printer.setResolution(100);
    printer.setPageLayout({QPageSize({8, 10}, QPageSize::Inch), QPageLayout::Portrait, {}});
}

TEST(Printing, PlacesScalesAndRepeatsThePictureOnWhite) {
    CTestProgram app;
    TMTC image(100, 50);
    image.fillRect({0, 0, 50, 50}, 0xFFFF0000);
    newFromImage(app.workspace(), image, {.dpi = 100});
    // The transparent background and the grid are display settings that must not reach the paper,
    // where the rest of the page is expected to be white. The grid must also still be on
    // afterwards.
    app.paper().setOpaqueBackground(false);
    app.paper().setGrid(true, {5, 5});

    const QTemporaryDir folder;
    QPrinter printer;
    printToFile(printer, folder.filePath("page.pdf"));
    const CExpectedDialog user([](QWidget& dialog) {
        const auto& zoom = *dialog.findChild<TMyTrackBar*>();
        EXPECT_EQ(zoom.getKnobValue(), 100);
        click(*dialog.findChild<QToolButton*>("zoomDown"));
        click(*dialog.findChild<QToolButton*>("zoomUp"));
        EXPECT_EQ(zoom.getKnobValue(), 200);
        const auto copies = dialog.findChildren<QSpinBox*>();
        copies[0]->setValue(3);
        copies[1]->setValue(2);
        // One copy at 100 % was centred at (350, 475), and a pixel of the preview is 6.25 of the page.
        drag(*dialog.findChild<QWidget*>("pboxPreview"), {80, 80}, {40, 20});
        saveShot(dialog, "print");
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    ASSERT_TRUE(printPicture(app.main(), app.paper(), printer));
    EXPECT_TRUE(app.paper().getGridVisible());

    // Rendering at the printer's 100 dpi makes one image pixel equal one page pixel. With
    // -singlefile the output is named page.ppm, without a page number.
    ASSERT_EQ(QProcess::execute("pdftoppm",
                                {"-r", "100", "-singlefile", folder.filePath("page.pdf"), folder.filePath("page")}),
              0);
    const QImage page(folder.filePath("page.ppm"));
    ASSERT_EQ(page.size(), QSize(800, 1000));
    for (int y = 5; y < page.height(); y += 10) {
        for (int x = 5; x < page.width(); x += 10) {
            // At 200 % a copy is 200 x 100, so three across and two down fill 600 x 200. The left
            // half of a copy is red. Sampling at 5, 15, 25 and so on stays clear of the edges,
            // where rendering may blend colours.
            const bool red = QRect(100, 100, 600, 200).contains(x, y) && (x - 100) % 200 < 100;
            ASSERT_EQ(page.pixel(x, y), red ? 0xFFFF0000 : 0xFFFFFFFF) << x << ", " << y;
        }
    }
}

TEST(Printing, AJobThatCannotStartIsReported) {
    CTestProgram app;
    app.newPicture();
    QPrinter printer;
    printToFile(printer, "/no/such/folder/page.pdf");
    const CExpectedDialog user([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
    EXPECT_FALSE(printPicture(app.main(), app.paper(), printer));
    EXPECT_THAT(app.boxes.takeTexts(), testing::ElementsAre("打印失败了！"));
}

// SANE reads its drivers and their options from one folder, whose name it keeps for the life of the process.
class Scanning : public testing::Test {
protected:
    static void configure(const QByteArray& drivers, const QByteArray& options = {}) {
        // Being static, the folder is made once and lasts until the process ends, so later calls
        // rewrite the files under the same path. The first file names the drivers to load and the
        // second holds the options of the test driver.
        static const QTemporaryDir folder;
        for (const auto& [name, text] : {std::pair{"dll.conf", drivers}, {"test.conf", options}}) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text + "\n");
        }
        qputenv("SANE_CONFIG_DIR", folder.path().toLocal8Bit());
    }
};

TEST_F(Scanning, TheTestDeviceGivesAnUntitledPicture) {
    configure("test", "test-picture \"Color pattern\"\nresolution 50.0");
    CTestProgram app;
    // The settings dialog opens after the source dialog is accepted, so its callback is registered
    // from within the first one, just before Return. The optional lives out here because it must
    // outlast that callback.
    std::optional<CExpectedDialog> settings;
    const CExpectedDialog source([&](QWidget& dialog) {
        saveShot(dialog, "scan_source");
        settings.emplace([](QWidget& second) {
            const auto combos = second.findChildren<QComboBox*>();
            combos[0]->setCurrentText("彩色");
            combos[1]->setCurrentText("100 dpi");
            saveShot(second, "scan_settings");
            QTest::keyClick(&second, Qt::Key_Return);
        });
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    ASSERT_TRUE(app.run("actScanner"));

    // Its bed is 80 x 100 mm.
    ASSERT_TRUE(app.main().activePaper());
    // At 100 dpi, 80 mm are 314.96 pixels and 100 mm are 393.7; both are cut down to whole pixels.
    // The resolution of the scan is not stored with the picture.
    EXPECT_EQ(app.paper().canvasSize(), (SSize{314, 393}));
    EXPECT_EQ(app.paper().state().dpi, 0);
    EXPECT_FALSE(app.document().hasFileName());
}

// Neither a scan nor another program's image pasted as a picture is held by a file until it is saved, so closing it and
// quitting ask as for a painted picture. An opened file and a blank picture lose nothing.
TEST_F(Scanning, APictureThatNoFileHoldsIsAskedAboutOnClosingAndQuitting) {
    configure("test", "test-picture \"Color pattern\"\nresolution 50.0");
    const QTemporaryDir folder;
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(0xFF404040);
    ASSERT_TRUE(image.save(folder.filePath("a.png")));
    // A dialog that has closed may have left no window active.
    const auto hitKey = [](CTestProgram& app, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        showAndActivate(app.main());
        QTest::keyClick(app.main().windowHandle(), key, modifiers);
    };
    struct SCase {
        const char* made;
        // Must work more than once on the same program, because a picture that closes without a
        // question is made again before quitting.
        std::function<void(CTestProgram&)> make;
        QStringList questions; // On closing, and again on quitting.
    };
    const SCase cases[] = {
        {"blank",
         [&](CTestProgram& app) {
             const CExpectedDialog dialog([](QWidget& form) { QTest::keyClick(&form, Qt::Key_Return); });
             hitKey(app, Qt::Key_N, Qt::ControlModifier);
         },
         {}},
        {"opened",
         [&](CTestProgram& app) {
             app.boxes.files = {folder.filePath("a.png").toStdString()};
             hitKey(app, Qt::Key_O, Qt::ControlModifier);
             // The picture need not be there when the key press returns, so the event loop runs
             // until it is.
             EXPECT_TRUE(QTest::qWaitFor([&] { return app.main().activeChild(); }));
         },
         {}},
        {"pasted",
         [&](CTestProgram& app) {
             QGuiApplication::clipboard()->setImage(image);
             EXPECT_TRUE(chooseByKeys(app.main(), "EN"));
         },
         {"\"PASTE1\" 已变更。\n要储存吗？"}},
        {"scanned",
         [&](CTestProgram& app) {
             std::optional<CExpectedDialog> settings;
             const CExpectedDialog source([&](QWidget& dialog) {
                 settings.emplace([](QWidget& second) { QTest::keyClick(&second, Qt::Key_Return); });
                 QTest::keyClick(&dialog, Qt::Key_Return);
             });
             EXPECT_TRUE(app.run("actScanner"));
         },
         {"\"Untitled1\" 已变更。\n要储存吗？"}},
    };
    for (const SCase& test : cases) {
        // A new program for each case starts the numbering afresh, which the names PASTE1 and
        // Untitled1 in the questions rely on.
        CTestProgram app;
        test.make(app);
        ASSERT_TRUE(app.main().activeChild()) << test.made;
        const bool asked = !test.questions.isEmpty();

        // Cancelled, the question keeps the picture and the program.
        if (asked) app.boxes.answers = {eAnswer::Cancel};
        hitKey(app, Qt::Key_F4, Qt::ControlModifier);
        EXPECT_EQ(app.boxes.takeTexts(), test.questions) << test.made;
        EXPECT_EQ(app.main().activeChild() != nullptr, asked) << test.made;
        // The blank or opened picture is gone by now. Without another one, quitting would have
        // nothing to ask about and the check would prove nothing.
        if (!asked) test.make(app);
        if (asked) app.boxes.answers = {eAnswer::Cancel};
        hitKey(app, Qt::Key_F4, Qt::AltModifier);
        EXPECT_EQ(app.boxes.takeTexts(), test.questions) << test.made;
        EXPECT_EQ(app.main().isVisible(), asked) << test.made;
    }
    // The clipboard is shared by the whole process, so the image would otherwise still be there
    // for later tests.
    QGuiApplication::clipboard()->clear();
}

TEST_F(Scanning, EveryKindOfFrameIsReadAndCutToTheLimit) {
    // The options vary how the data arrives: eight pixels to a byte, two bytes to a sample, one
    // frame per colour, a height that is not known in advance, and lines that lose pixels at their
    // end.
    for (const char* options : {"mode Gray\ndepth 1", "mode Gray\ndepth 16", "mode Color\nthree-pass true",
                                "mode Color\nhand-scanner true", "mode Color\nppl-loss 7\nread-limit true"}) {
        configure("test", QByteArray("test-picture \"Solid white\"\nresolution 50.0\n") + options);
        CScanner scanner;
        scanner.open(scanner.sources().at(0));
        // At 50 dpi the bed gives about 157 x 196 pixels, more than the limit of 100 x 120 in both
        // directions, so the cut really takes place.
        const std::optional<TMTC> image = scanner.acquireImage({100, 120}, [](int) {});
        ASSERT_TRUE(image) << options;
        EXPECT_EQ(image->size(), (SSize{100, 120}));
        // On a solid white source, a misread sample or a row left unfilled shows up as another
        // colour.
        EXPECT_THAT(image->pixels(), testing::Each(kOpaqueWhite)) << options;
    }
}

TEST_F(Scanning, WithoutAScannerItSaysSo) {
    // An empty driver list leaves SANE without a device.
    configure("");
    CTestProgram app;
    app.run("actScanner");
    EXPECT_THAT(app.boxes.takeTexts(), testing::ElementsAre("找不到扫描仪！"));
}

} // namespace
} // namespace pictarelle
