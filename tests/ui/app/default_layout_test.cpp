#include "ui/support/test_program.h"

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
    EXPECT_LE(client.right() - layers.geometry().right(), 3);
}

} // namespace
} // namespace pictarelle
