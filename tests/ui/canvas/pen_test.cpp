/*
 * Draws with the pen by mouse and by stylus, and checks both the pixels and the stroke points that
 * reach the event log. A stroke opens at the press, takes points from the moves and is recorded
 * when it ends, be it by the release or by an interruption. The stylus tests send tablet events
 * themselves and pass on as mouse events those that the surface does not accept. Some tests go
 * round twice and toggle the pen mode in between, so that both engines are covered.
 */
#include "engine/events/event_mngr.h"
#include "engine/events/packets/strokes.h"
#include "engine/workspace/documents/document_list.h"
#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/painting/current_pen.h"
#include "support/event_logs.h"
#include "ui/canvas/input/stroke_input.h"
#include "ui/platform/qt_bridge.h"
#include "ui/support/canvas_test.h"

#include <QPointingDevice>
#include <QTabletEvent>

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::ElementsAre;

std::vector<SStrokePoint> recordedPoints(TPaper& paper) {
    // Joins the points of the packets in the order of the log, so strokes that follow one another
    // come as one run: front() belongs to the first stroke and back() to the latest.
    std::vector<SStrokePoint> points;
    for (const auto& packet : packetsOfType<SStrokePointsPacket>(paper.events().log()))
        points.insert(points.end(), packet.points().begin(), packet.points().end());
    return points;
}

using PenInAnyView = CAnyViewTest;
INSTANTIATE_TEST_SUITE_P(, PenInAnyView, testing::ValuesIn(kViewCases));

TEST_P(PenInAnyView, PaintsUnderThePointerWithEitherEngine) {
    for (const int y : {20, 50}) {
        const SPictureSnapshot before = snapshotOf(paper());
        pressAlong({{10, y}, {25, y}, {40, y}, {55, y}, {70, y}});
        // Read from the surface, since the stroke has to be seen before it is recorded.
        EXPECT_NE(toPixel(surface().grab().toImage().pixelColor(at({30, y}))), kWhite) << "while it is drawn";
        EXPECT_FALSE(document().canEditLayer());
        release(surface(), at({70, y}));

        EXPECT_TRUE(isPainted({30, y}));
        EXPECT_FALSE(isPainted({30, y + 12}));
        EXPECT_TRUE(isOneRecordedStep(before));
        // Sets up the second round, with the other engine and a width of 3. The rows 20 and 50 lie
        // far enough apart that the probe 12 pixels below one stroke does not meet the other.
        workspace().pen().togglePenMode();
        workspace().pen().editStroke([](TStroke& stroke) { stroke.setWidth(3); });
    }
}

using Pen = CCanvasTest;

TEST_F(Pen, NearPointsAreDroppedAndTheLastHasNoPressure) {
    workspace().pen().togglePenMode();
    dragAlong({{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}, {15, 10}, {16, 10}});
    // After 12 the positions 13 and 14 are dropped as too near, and 15 is kept. 16 is only a pixel
    // further, yet it is recorded because the stroke ends there, with pressure 0.
    EXPECT_THAT(recordedPoints(paper()),
                ElementsAre(SStrokePoint{10, 10, 1}, SStrokePoint{11, 10, 1}, SStrokePoint{12, 10, 1},
                            SStrokePoint{15, 10, 1}, SStrokePoint{16, 10, 0}));
}

TEST_F(Pen, AClickPaintsADabWithEitherEngineAndSoDoesAQuickSecondOne) {
    for (const int x : {30, 60}) {
        const SPictureSnapshot before = snapshotOf(paper());
        clickAt({x, 30});
        // The pen is red and the paper white, so green falls from 255 as paint covers it; below
        // 128 more than half is covered.
        EXPECT_LT(greenOf(colourAt({x, 30})), 128);
        EXPECT_FALSE(isPainted({x + 5, 30}));
        EXPECT_TRUE(isOneRecordedStep(before));
        workspace().pen().togglePenMode();
        workspace().pen().editStroke([](TStroke& stroke) { stroke.setWidth(3); });
    }
    const int events = eventCount();
    // Qt reports the second press of a quick pair as a double click and not as a press. It still
    // has to paint, so there are two events.
    doubleClick(surface(), at({30, 60}));
    EXPECT_EQ(eventCount(), events + 2);
}

TEST_F(Pen, AStrokeThatIsInterruptedEndsAtItsLastPoint) {
    const std::function<void()> interruptions[]{
        [&] {
            clickAt({30, 12}, kRight);
        },
        [&] { choose(eTool::Picker); },
        [&] { giveKeyboardAway(); },
        [&] { newPicture(); },
    };
    // Kept from before the loop, because after newPicture() document() and surface() no longer
    // stand for the picture with the stroke. For the same reason that interruption comes last.
    CDocument& first = document();
    QWidget& firstSurface = surface();
    for (const auto& interrupt : interruptions) {
        takeKeyboardBack();
        choose(eTool::Pen);
        pressAlong({{10, 10}, {20, 10}, {30, 12}});
        ASSERT_TRUE(first.isStrokeOpen());
        interrupt();
        EXPECT_FALSE(first.isStrokeOpen());
        // The stroke is already closed, so this release must not add {5, 5}: the last point stays
        // where the interruption found the pointer, with pressure 0.
        release(firstSurface, {5, 5});
        EXPECT_EQ(recordedPoints(first.paper()).back(), (SStrokePoint{30, 12, 0}));
    }
}

TEST_F(Pen, AStrokeOfTooManyPointsGoesOnAsAnother) {
    workspace().pen().setSizeValue(10);
    const int before = eventCount();
    CStrokeInput input(paper());
    int count = 0;
    // Alternates between two places 40 pixels apart, so that no point is dropped as too near. Both
    // lie outside the canvas.
    const auto addPoint = [&] { input.strokePoint({++count % 2 ? -50.F : -10.F, -20}, 1); };
    while (count < 60002) addPoint();
    // 60002 points still fit. The next one closes the stroke, the one after it opens another, and
    // ending that makes the second event.
    EXPECT_TRUE(input.isOpen());
    addPoint();
    EXPECT_FALSE(input.isOpen());
    addPoint();
    input.endAtLastPoint();
    EXPECT_EQ(eventCount(), before + 2);
}

TEST_F(Pen, TheRightButtonPicksOnlyWhenAskedTo) {
    // Without the setting a right click changes no colour. With it, the white of the paper goes to
    // the background if Shift is held, and otherwise to the foreground.
    clickAt({5, 5}, kRight);
    EXPECT_EQ(workspace().colors().foreground(), kRed);
    profile().useRBtnColPicker = true;
    workspace().colors().setBackground(kBlue);
    clickAt({5, 5}, {Qt::RightButton, Qt::ShiftModifier});
    EXPECT_EQ(workspace().colors().background(), kWhite);
    EXPECT_EQ(workspace().colors().foreground(), kRed);
    clickAt({5, 5}, kRight);
    EXPECT_EQ(workspace().colors().foreground(), kWhite);
}

TEST_F(Pen, ADragThatLeavesTheViewScrollsItWhenAskedTo) {
    window().setZoomLevelCentred(kMaxZoomLevel);
    const QPoint inside(20, surface().height() / 2), outside(-30, inside.y());
    const auto leftEdge = [&] { return view().windowToCanvasF({}).x; };
    const float before = leftEdge();
    // The setting is still off, so a drag out of the view leaves it where it is.
    drag(surface(), inside, outside);
    EXPECT_EQ(leftEdge(), before);

    profile().useAutoScroll = true;
    press(surface(), inside);
    moveTo(surface(), outside);
    // At this zoom a canvas pixel is 8 view pixels wide. The pointer at -30 scrolls the view by
    // 31, to bring it back in at x = 1, which is where the release below takes place.
    EXPECT_FLOAT_EQ(leftEdge(), before - 31.F / 8);
    // Smoothing is off while the view scrolls and has to return with the release.
    EXPECT_FALSE(view().smoothView());
    release(surface(), {1, inside.y()});
    EXPECT_TRUE(view().smoothView());
}

class Stylus : public CCanvasTest {
protected:
    // As the system does, it follows an event that is not accepted with one of the mouse.
    void send(QEvent::Type type, QPointF onCanvas, qreal pressure, const QPointingDevice& device) const {
        const SPointF point = view().canvasToWindowF({float(onCanvas.x()), float(onCanvas.y())});
        const QPointF position(point.x, point.y);
        // A move has no button of its own, and the buttons held follow from the pressure: a move
        // with pressure 0 is a stylus that hovers.
        QTabletEvent event(type, &device, position, surface().mapToGlobal(position), pressure, 0, 0, 0, 0, 0, {},
                           type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton,
                           pressure > 0 ? Qt::LeftButton : Qt::NoButton);
        QCoreApplication::sendEvent(&surface(), &event);
        if (event.isAccepted()) return;
        if (type == QEvent::TabletPress) press(surface(), position.toPoint());
        if (type == QEvent::TabletMove) moveTo(surface(), position.toPoint());
        if (type == QEvent::TabletRelease) release(surface(), position.toPoint());
    }

    void stroke() const {
        send(QEvent::TabletPress, {10.25, 20.5}, 0.25, m_tip);
        send(QEvent::TabletMove, {30.5, 20.75}, 0.5, m_tip);
        send(QEvent::TabletMove, {50.75, 22.25}, 0.75, m_tip);
        send(QEvent::TabletRelease, {51.5, 23.5}, 0, m_tip);
    }

    void leaveProximity() const {
        QTabletEvent event(QEvent::TabletLeaveProximity, &m_eraser, {}, {}, 0, 0, 0, 0, 0, 0, {}, {}, {});
        // Qt sends proximity events to the application and not to a widget.
        QCoreApplication::sendEvent(qApp, &event);
    }

    // QPointingDevice cannot be copied, so the braces build the member in place. Both ends have
    // the same name and id and differ only in the pointer type.
    static QPointingDevice device(QPointingDevice::PointerType end) {
        return {"stylus", 1, QInputDevice::DeviceType::Stylus, end, QInputDevice::Capability::Pressure, 1, 3};
    }

    QPointingDevice m_tip = device(QPointingDevice::PointerType::Pen);
    QPointingDevice m_eraser = device(QPointingDevice::PointerType::Eraser);
};

TEST_F(Stylus, PaintsWithPressureAndFractionsOfPixels) {
    const SPictureSnapshot before = snapshotOf(paper());
    stroke();
    // The first three points keep their fractions and pressure, while the last is cut to whole
    // pixels: {51.5, 23.5} becomes {51, 23}.
    EXPECT_THAT(recordedPoints(paper()), ElementsAre(SStrokePoint{10.25, 20.5, 0.25}, SStrokePoint{30.5, 20.75, 0.5},
                                                     SStrokePoint{50.75, 22.25, 0.75}, SStrokePoint{51, 23, 0}));
    EXPECT_TRUE(isOneRecordedStep(before));
}

TEST_F(Stylus, StaysOnItsPixelWhileTheViewScrollsUnderIt) {
    profile().useAutoScroll = true;
    window().setZoomLevelCentred(kMaxZoomLevel);
    const SPointF edge = view().windowToCanvasF({0, 100});
    // Asks the view anew each time, since it scrolls between the events and the same x then means
    // another place on the canvas.
    const auto sendAtView = [&](QEvent::Type type, float x, qreal pressure) {
        const SPointF point = view().windowToCanvasF({x, 100});
        send(type, {point.x, point.y}, pressure, m_tip);
    };
    sendAtView(QEvent::TabletPress, 16, 1);
    sendAtView(QEvent::TabletMove, -15, 1);
    sendAtView(QEvent::TabletMove, -31, 1);
    // The two moves scroll by 32 view pixels in all, one more than the 31 that the stylus is
    // beyond the edge; the scrolls of 16 and 32 do not add up to 48. The third point accordingly
    // lies 31 / 8 canvas pixels left of the old edge.
    EXPECT_FLOAT_EQ(view().windowToCanvasF({}).x, edge.x - 32.F / 8);
    sendAtView(QEvent::TabletRelease, -31, 0);
    EXPECT_FLOAT_EQ(recordedPoints(paper())[2].x, edge.x - 31.F / 8);
}

TEST_F(Stylus, IsAMouseForOtherToolsAndWhenTheTabletIsIgnored) {
    choose(eTool::SelectBox);
    stroke();
    EXPECT_TRUE(isSelected({30, 22}));
    EXPECT_TRUE(recordedPoints(paper()).empty());

    choose(eTool::Pen);
    profile().ignoreTablet = true;
    stroke();
    // The stylus pressed with 0.25, but a mouse paints with full pressure. The selection before it
    // left no points, so front() belongs to this stroke.
    EXPECT_EQ(recordedPoints(paper()).front().pressure, 1);
}

TEST_F(Stylus, TurnedOverItIsTheEraserUntilItLeavesAndItsStrokeHasEnded) {
    std::vector<bool> changes;
    const auto watching = QObject::connect(&main().notifier(), &CFrameSignals::eraserChanged,
                                           [&](bool erasing) { changes.push_back(erasing); });
    send(QEvent::TabletMove, {10, 10}, 0, m_tip);
    send(QEvent::TabletMove, {10, 10}, 0, m_eraser);
    send(QEvent::TabletPress, {10, 10}, 1, m_eraser);
    // The stylus leaves while its stroke is open, so the change back has to wait for the release.
    leaveProximity();
    EXPECT_THAT(changes, ElementsAre(true));

    release(surface(), at({10, 10}));
    // The change back may come after the release has returned, so it is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes.size() > 1; }));
    EXPECT_THAT(changes, ElementsAre(true, false));

    send(QEvent::TabletMove, {10, 10}, 0, m_eraser);
    workspace().documents().close(document());
    leaveProximity();
    EXPECT_THAT(changes, ElementsAre(true, false, true, false)) << "also without a picture";
    // The lambda writes to a vector that ends with this test, so it must not stay connected.
    QObject::disconnect(watching);
}

} // namespace
} // namespace pictarelle
