#include "engine/document/paper.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/painting/color_mngr.h"
#include "ui/canvas/draw_window.h"
#include "ui/support/canvas_test.h"
#include "ui/support/dialog_keys.h"
#include "ui/support/menus.h"
#include "ui/support/test_program.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

// Calls back when the widget receives an event of that type, before the widget handles it.
class CEventSpy : public QObject {
public:
    CEventSpy(QWidget& widget, QEvent::Type type, std::function<void()> seen) : m_type(type), m_seen(std::move(seen)) {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == m_type) m_seen();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_seen;
};

// The picture's commands chosen from the menu bar, and what its window shows afterwards.
class DocumentCommands : public testing::Test {
protected:
    QString sizeShown() const { return m_program.main().statusText(eStatusPanel::Size); }

    CTestProgram m_program;
};

TEST_F(DocumentCommands, AFlipKeepsTheViewWhereAQuarterTurnSwapsTheSizeAndRecentres) {
    TDrawWindow& window = m_program.newPicture({600, 400});
    for (int i = 0; i < 3; ++i) m_program.run("actViewZoomIn");
    window.centreOn({450, 300});
    const SEdges before = window.visibleRect();
    ASSERT_GT(before.left, 0);

    ASSERT_TRUE(chooseByKeys(m_program.main(), "EH"));
    EXPECT_EQ(window.visibleRect(), before);
    EXPECT_EQ(sizeShown(), "w600 x h400");

    ASSERT_TRUE(chooseByKeys(m_program.main(), "E9"));
    QApplication::processEvents();
    EXPECT_EQ(sizeShown(), "w400 x h600");
    EXPECT_EQ(window.visibleRect().topLeft(), (SPoint{}));
}

TEST_F(DocumentCommands, TheWindowIsDrawnBeforeTheCanvasChangesAndThenFitsIt) {
    TDrawWindow& window = m_program.newPicture({200, 150});
    const QSize before = window.size();
    // The sizes of the canvas that it is drawn with once the dialog has gone.
    bool closed = false;
    std::vector<SSize> drawn;
    const CEventSpy spy(window.surface(), QEvent::Paint, [&] {
        if (closed) drawn.push_back(m_program.paper().canvasSize());
    });
    const CExpectedDialog dialog([&](QWidget& shown) {
        const CDialogKeys keys(shown);
        keys.type('W', "300");
        keys.enter();
        closed = true;
    });
    ASSERT_TRUE(chooseByKeys(m_program.main(), "ES"));
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), (SSize{200, 150}));
    EXPECT_EQ(sizeShown(), "w300 x h150");
    EXPECT_EQ(window.size(), before + QSize(100, 0));

    ASSERT_TRUE(chooseByKeys(m_program.main(), "EU"));
    QApplication::processEvents();
    EXPECT_EQ(sizeShown(), "w200 x h150");
}

using DocumentPixels = CCanvasTest;

TEST_F(DocumentPixels, DeletingTheSelectedImageLeavesThePaperColourWithoutAlpha) {
    workspace().colors().setForeground(kBlue);
    ASSERT_TRUE(chooseByKeys(main(), "EBC"));
    // Rows 30 to 49 lie as far from the top as from the bottom, whichever way the layer's rows run.
    selectBox({10, 30, 20, 20});
    const SPictureSnapshot before = snapshotOf(paper());
    ASSERT_TRUE(chooseByKeys(main(), "SL"));

    const auto pixel = [&](SPoint at) { return paper().getCurLayer()->image.pixelOrDefault(at.x, at.y); };
    EXPECT_EQ(pixel({15, 35}), kBlue);
    EXPECT_EQ(pixel({50, 35}), 0xFF000000 | kWhite);
    EXPECT_TRUE(isOneRecordedStep(before));
}

} // namespace
} // namespace pictarelle
