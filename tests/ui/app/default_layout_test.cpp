/*
 * Starts the whole program and checks how its tool windows are arranged, at the first start and
 * after the command that puts them back. Windows of one group share a top-level frame, so the
 * tests compare window() and frame geometry. The command returns before the new layout is
 * complete, which is why its results are awaited and not read at once.
 */
#include "ui/support/test_program.h"

#include <QDialog>
#include <QPointer>
#include <QScreen>

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

TEST(DefaultLayout, AFirstStartShowsEveryToolWindowInItsGroupAndNoGroupCoversAnother) {
    using enum eToolWindow;
    const std::vector<std::vector<eToolWindow>> groups{
        {Tools},
        {Navigator, Options},
        {Color, Rgb, Hsv},
        {Layers, Selection},
        {Palette, Gradation, Tone},
        {PenMethod, PenShape, Pen, PenMethodSet, PenShapeSet},
    };
    const CTestProgram app;
    QRegion covered;
    for (const std::vector<eToolWindow>& group : groups) {
        const QWidget* frame = nullptr;
        for (const eToolWindow id : group) {
            const TToolWindow* window = app.main().toolWindow(id);
            ASSERT_TRUE(window && window->isShown()) << static_cast<int>(id);
            if (!frame) frame = window->window();
            EXPECT_EQ(window->window(), frame) << static_cast<int>(id);
        }
        SCOPED_TRACE(frame->windowTitle().toStdString());
        EXPECT_TRUE(frame->isVisible() && frame->screen()->geometry().contains(frame->geometry()));
        // Checked before the frame joins the region; the other way round it would intersect
        // itself.
        EXPECT_FALSE(covered.intersects(frame->geometry()));
        covered += frame->geometry();
    }
}

TEST(DefaultLayout, PuttingTheToolWindowsBackMaximisesTheMainWindowFirst) {
    const CTestProgram app;
    TMainForm& main = app.main();
    main.showNormal();
    main.setGeometry(40, 60, 500, 400);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main.isMaximized() && main.width() == 500; }));
    main.toolWindow(eToolWindow::Layers)->setShown(false);
    QWidget& layers = *main.toolWindow(eToolWindow::Layers)->window();

    ASSERT_TRUE(main.runAction("actWindowInitAllPos"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return layers.isVisible() && main.width() > 500; }));
    EXPECT_TRUE(main.isMaximized());
    const QRect client = clientRectOf(main);
    EXPECT_TRUE(client.contains(layers.geometry()));
    // QRect::right() is x + width - 1 for both rectangles, so the difference is the true gap at
    // the right edge.
    EXPECT_LE(client.right() - layers.geometry().right(), 3);
}

// The relayout dissolves the dock sites, one of which may own a modal window.
TEST(DefaultLayout, PuttingTheToolWindowsBackWaitsForAModalWindowToClose) {
    const CTestProgram app;
    TMainForm& main = app.main();
    main.showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main.isMaximized(); }));
    ASSERT_TRUE(main.toolWindow(eToolWindow::Palette)->isDocked());
    const QPointer site = main.toolWindow(eToolWindow::Palette)->window();

    ASSERT_TRUE(main.runAction("actWindowInitAllPos"));
    // Has to be set up before exec(), which blocks until the dialog closes. The 800 ms give a
    // relayout that did not wait enough time to delete the site, which the QPointer would then
    // show.
    const CExpectedDialog user([&](QWidget& dialog) {
        QTest::qWait(800);
        EXPECT_FALSE(site.isNull());
        static_cast<QDialog&>(dialog).accept();
    });
    // The site is the dialog's parent, so deleting the site would delete the dialog in the middle
    // of exec().
    const QPointer dialog = new QDialog(site);
    dialog->exec();
    EXPECT_FALSE(dialog.isNull());
    delete dialog;
    EXPECT_TRUE(QTest::qWaitFor([&] { return site.isNull(); }));
    EXPECT_TRUE(main.toolWindow(eToolWindow::Palette)->window()->isVisible());
}

} // namespace
} // namespace pictarelle
