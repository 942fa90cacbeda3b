/*
 * Carries out the fixture's actions on a picture of known size, pen and colour. Points are given
 * as canvas pixels: at() turns them into view points for mouse input, and layerCorners into layer
 * points for direct commands, so a test reads the same whether the view is zoomed or rotated or
 * the layer moved. Mouse helpers build on pressAlong, and isOneRecordedStep checks a finished edit
 * against a snapshot taken before it.
 */
#include "ui/support/canvas_test.h"

#include "engine/events/event_mngr.h"
#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/painting/current_pen.h"
#include "support/replays.h"

namespace pictarelle {
namespace {

// The commands take both corners as included pixels, hence the minus one: a box of 33 x 33 at 0, 0
// on an unmoved layer gives 0, 0 and 32, 32.
std::pair<SPointF, SPointF> layerCorners(const TPaper& paper, const SRect& canvasRect) {
    const SRect rect = paper.canvasToLayerRect(paper.getCurLayerIndex(), canvasRect);
    return {pointToFloat(rect.topLeft()), pointToFloat({rect.right() - 1, rect.bottom() - 1})};
}

} // namespace

CCanvasTest::CCanvasTest() {
    newPicture({100, 80}).showMaximized();
    window().setZoomLevelCentred(0);
    workspace().colors().setForeground(kRed);
    workspace().pen().setSizeValue(300);
    workspace().pen().setOpacity(1);
    // Lets the maximised window settle, as at() and middle() depend on its final size.
    QCoreApplication::processEvents();
}

CAnyViewTest::CAnyViewTest() {
    // The plain case has no move and stays on the first layer. Otherwise the new layer gets index
    // 1 and is the one moved.
    if (GetParam().layerMove != SPoint{}) {
        paper().newLayerAbove(eBlendMode::Normal);
        paper().offsetLayer(1, GetParam().layerMove);
    }
    window().setZoomLevelCentred(GetParam().zoomLevel);
    window().setRotation(GetParam().degrees);
}

QPoint CCanvasTest::at(SPoint pixel) const {
    const SPointF corner = pointToFloat(pixel);
    // In an enlarged view the corner of a pixel borders on its neighbours, and rounding or
    // rotation could land in one of them, so the middle is aimed at.
    const float inset = view().zoomLevel() > 0 ? 0.5F : 0;
    const SPointF point = view().canvasToWindowF({corner.x + inset, corner.y + inset});
    return QPointF(point.x, point.y).toPoint();
}

QPoint CCanvasTest::middle() const {
    const QSize inside = surface().parentWidget()->size();
    return {inside.width() / 2, inside.height() / 2};
}

void CCanvasTest::clickAt(SPoint pixel, SButton how) const {
    dragAlong({pixel}, how);
}

// Needs at least one pixel. With just one, there is a press and no move.
void CCanvasTest::pressAlong(const std::vector<SPoint>& pixels, SButton how) const {
    press(surface(), at(pixels.front()), how);
    for (size_t i = 1; i < pixels.size(); ++i) moveTo(surface(), at(pixels[i]), how.modifiers);
}

void CCanvasTest::dragAlong(const std::vector<SPoint>& pixels, SButton how) const {
    // Taken before the press, because a tool that moves the view during the drag would change what
    // at() gives.
    const QPoint end = at(pixels.back());
    pressAlong(pixels, how);
    release(surface(), end, how);
}

void CCanvasTest::hitKey(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
    QTest::keyClick(main().windowHandle(), key, modifiers);
}

void CCanvasTest::holdKey(Qt::Key key, bool down) const {
    QTest::keyEvent(down ? QTest::Press : QTest::Release, main().windowHandle(), key);
}

void CCanvasTest::giveKeyboardAway() {
    showToolWindow(eToolWindow::Color);
    // Activation arrives later from the window system, so the change of focus has to be waited
    // for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() != main().windowHandle(); }));
}

void CCanvasTest::takeKeyboardBack() const {
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return surface().hasFocus(); }));
}

void CCanvasTest::fillBox(const SRect& canvasRect) const {
    const auto [first, last] = layerCorners(paper(), canvasRect);
    ASSERT_TRUE(paper().fillRectArea(paper().getCurLayerIndex(), first, last));
}

void CCanvasTest::selectBox(const SRect& canvasRect) const {
    const auto [first, last] = layerCorners(paper(), canvasRect);
    ASSERT_TRUE(paper().selectRect(paper().getCurLayerIndex(), eCombineMode::New, first, last));
}

uint32_t CCanvasTest::colourAt(SPoint pixel) const {
    // The alpha byte is masked off so that the result compares with kRed and the other plain
    // colours.
    return paper().compositeImage().getPixel(pixel.x, pixel.y) & kRgbMask;
}

int CCanvasTest::eventCount() const {
    return paper().events().log().eventCount();
}

// The order matters: the step is compared, undone once and redone, which leaves the picture as the
// test had it before the recording is replayed. An edit recorded as two steps fails after the
// undo, since one undo does not bring back `before`.
testing::AssertionResult CCanvasTest::isOneRecordedStep(const SPictureSnapshot& before) const {
    const SPictureSnapshot after = snapshotOf(paper());
    if (samePicture(after, before)) return testing::AssertionFailure() << "nothing has changed";
    if (!document().isModified()) return testing::AssertionFailure() << "it is not marked as modified";
    if (auto result = isInStep(paper()); !result) return result;
    if (!document().undo()) return testing::AssertionFailure() << "it cannot be undone";
    if (auto result = samePicture(paper(), before); !result) return result << " after undo";
    document().redo();
    if (auto result = samePicture(paper(), after); !result) return result << " after redo";
    return replaysAlike(paper());
}

} // namespace pictarelle
