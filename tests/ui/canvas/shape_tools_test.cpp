/*
 * Draws each shape of one table with its tool and checks chosen pixels, then uses the same table
 * for finishing by Space, combining selections and cancelling. A shape is either dragged or
 * clicked corner by corner, and a tool may paint it or select it, which the helpers of the fixture
 * hide from the tests. Tests that go through the table undo each result, so that one snapshot
 * serves all cases. Further tests send tens of thousands of positions, to see when a free shape is
 * recorded and when it is refused.
 */
#include "engine/paint/stroke/stroke_mngr.h"
#include "engine/workspace/painting/current_pen.h"
#include "ui/support/canvas_test.h"

#include <QMouseEvent>
#include <QScrollBar>

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace pictarelle {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

enum class eGesture { Drag, Clicks };

// The points are pixels of the canvas, in the order of the gesture, and the last one finishes the
// shape. After it the covered pixels have to be painted or selected and the clear ones neither;
// the keys of `how` are held throughout.
struct SShapeCase {
    const char* name;
    eTool tool;
    int variant;
    eGesture gesture;
    std::vector<SPoint> points;
    std::vector<SPoint> covered, clear;
    SButton how = {};
};

// Boxes and ellipses depend only on the ends; the middle point is passed on the way. With Ctrl the
// 60 by 40 becomes 60 by 60, so the lower edge moves from 55 to 75: that is why a square covers
// {50, 75} and leaves {50, 55} clear.
const std::vector<SPoint> kBox{{20, 15}, {40, 30}, {80, 55}};
// Serves as corners to click and as a path to drag. The closing side from {80, 65} to {20, 15}
// passes x = 65 at 52.5 and x = 35 at 27.5, so {65, 30} is inside and {35, 50} outside.
const std::vector<SPoint> kTriangle{{20, 15}, {80, 15}, {80, 65}};

// clang-format off
const SShapeCase kShapeCases[]{
    {"box outline", eTool::Outline, 0, eGesture::Drag, kBox, {{50, 15}, {80, 35}, {50, 55}, {20, 35}}, {{50, 35}}},
    {"square outline", eTool::Outline, 0, eGesture::Drag, kBox, {{50, 75}, {80, 65}}, {{50, 55}}, kCtrl},
    {"polygon outline", eTool::Outline, 1, eGesture::Clicks, kTriangle, {{50, 15}, {80, 40}, {50, 40}}, {{65, 30}}},
    {"ellipse outline", eTool::Outline, 2, eGesture::Drag, kBox, {{50, 15}, {80, 35}, {50, 55}, {20, 35}},
     {{50, 35}, {20, 15}}},
    {"circle outline", eTool::Outline, 2, eGesture::Drag, kBox, {{50, 75}, {80, 45}}, {{50, 55}}, kCtrl},
    {"line", eTool::Line, 0, eGesture::Drag, kBox, {{50, 35}, {77, 53}}, {{50, 15}}},
    {"snapped line", eTool::Line, 0, eGesture::Drag, {{10, 40}, {90, 49}}, {{85, 40}}, {{88, 49}}, kCtrl},
    {"polyline", eTool::Line, 1, eGesture::Clicks, kTriangle, {{50, 15}, {80, 60}}, {{50, 40}}},
    {"filled box", eTool::FilledShape, 0, eGesture::Drag, kBox, {{21, 16}, {79, 54}}, {{18, 30}, {50, 57}}},
    {"filled square", eTool::FilledShape, 0, eGesture::Drag, kBox, {{79, 73}}, {{83, 73}}, kCtrl},
    {"filled polygon", eTool::FilledShape, 1, eGesture::Clicks, kTriangle, {{65, 30}}, {{35, 50}}},
    {"filled ellipse", eTool::FilledShape, 2, eGesture::Drag, kBox, {{50, 17}, {78, 35}}, {{23, 18}, {50, 58}}},
    {"filled circle", eTool::FilledShape, 2, eGesture::Drag, kBox, {{50, 72}}, {{23, 72}}, kCtrl},
    {"filled free form", eTool::FilledShape, 3, eGesture::Drag, kTriangle, {{65, 30}}, {{35, 50}}},
    {"free fill", eTool::FreeFill, 0, eGesture::Drag, kTriangle, {{65, 30}}, {{35, 50}}},
    {"selected box", eTool::SelectBox, 0, eGesture::Drag, kBox, {{21, 16}, {77, 52}}, {{18, 30}, {50, 57}}},
    {"selected square", eTool::SelectBox, 0, eGesture::Drag, kBox, {{77, 71}}, {{83, 71}}, kCtrl},
    {"selected ellipse", eTool::SelectBox, 1, eGesture::Drag, kBox, {{50, 17}, {78, 35}}, {{23, 18}, {50, 58}}},
    {"selected circle", eTool::SelectBox, 1, eGesture::Drag, kBox, {{50, 72}}, {{23, 72}}, kCtrl},
    {"free selection", eTool::SelectFree, 0, eGesture::Drag, kTriangle, {{65, 30}}, {{35, 50}}},
    {"selected polygon", eTool::SelectFree, 1, eGesture::Clicks, kTriangle, {{65, 30}}, {{35, 50}}},
};
// clang-format on

class ShapeTools : public CAnyViewTest {
protected:
    // Takes painted and selected alike, so that one table can serve both kinds of tools.
    bool isCovered(SPoint pixel) const { return isPainted(pixel) || isSelected(pixel); }

    void clickTogether(const std::vector<SPoint>& points, SButton how = {}) const {
        for (const SPoint point : points) {
            moveTo(surface(), at(point), how.modifiers);
            clickAt(point, how);
        }
    }

    // The last corner of a clicked shape is a double click, which also finishes it, and so it is
    // left out of the single clicks. There has to be at least one point.
    void make(const SShapeCase& shape) const {
        choose(shape.tool, shape.variant);
        if (shape.gesture == eGesture::Drag) return dragAlong(shape.points, shape.how);
        clickTogether({shape.points.begin(), shape.points.end() - 1}, shape.how);
        doubleClick(surface(), at(shape.points.back()), shape.how);
    }
};
INSTANTIATE_TEST_SUITE_P(, ShapeTools, testing::ValuesIn(kViewCases));

TEST_P(ShapeTools, EveryShapeLandsWhereItWasDrawn) {
    const SPictureSnapshot before = snapshotOf(paper());
    for (const SShapeCase& shape : kShapeCases) {
        SCOPED_TRACE(shape.name);
        make(shape);
        for (const SPoint pixel : shape.covered) EXPECT_TRUE(isCovered(pixel)) << pixel.x << ", " << pixel.y;
        for (const SPoint pixel : shape.clear) EXPECT_FALSE(isCovered(pixel)) << pixel.x << ", " << pixel.y;
        EXPECT_TRUE(isOneRecordedStep(before));
        document().undo();
    }
}

TEST_P(ShapeTools, SpaceFinishesEveryShapeWhereThePointerIs) {
    for (const SShapeCase& shape : kShapeCases) {
        SCOPED_TRACE(shape.name);
        make(shape);
        // The shape made in the usual way is the model: after the undo, Space has to give the same
        // picture.
        const SPictureSnapshot expected = snapshotOf(paper());
        document().undo();

        if (shape.gesture == eGesture::Drag) {
            pressAlong(shape.points, shape.how);
        } else {
            // The last corner is not clicked, only pointed at, and Space has to take it from
            // there. The keys can be left out because no clicked shape in the table has one.
            clickTogether({shape.points.begin(), shape.points.end() - 1});
            moveTo(surface(), at(shape.points.back()));
        }
        // Space carries the keys too, so that a square stays a square. The move and the release
        // that follow come too late to change the shape.
        hitKey(Qt::Key_Space, shape.how.modifiers);
        moveTo(surface(), at({5, 5}));
        release(surface(), at({5, 5}));
        EXPECT_TRUE(samePicture(paper(), expected));
        document().undo();
    }
}

TEST_P(ShapeTools, EverySelectionShapeReplacesAddsWithShiftAndSubtractsWithCtrl) {
    // Covers x from 45 to 59 and y from 5 to 74. The shapes begin at {20, 15}, outside it, since a
    // plain press on the selection would move it.
    selectBox({45, 5, 15, 70});
    const SPictureSnapshot before = snapshotOf(paper());
    // Each shape covers the first two of these, and the selection the last two. A square or a circle would cover all.
    const SPoint onlyShape{68, 30}, both{52, 25}, onlySelection{52, 68};
    // The flags stand for onlyShape, both and onlySelection: no key leaves the new shape alone,
    // Shift leaves everything, and Ctrl leaves what the shape did not cover.
    const std::pair<SButton, std::array<bool, 3>> keys[]{
        {{}, {true, true, false}}, {kShift, {true, true, true}}, {kCtrl, {false, false, true}}};
    // Copied and not referred to, since the keys are written into it below.
    for (SShapeCase shape : kShapeCases) {
        if (toolVariants(shape.tool)[0].group != eToolGroup::Select || shape.how.modifiers) continue;
        for (const auto& [how, selected] : keys) {
            SCOPED_TRACE(testing::Message() << shape.name << " with keys " << how.modifiers.toInt());
            shape.how = how;
            make(shape);
            EXPECT_EQ((std::array{isSelected(onlyShape), isSelected(both), isSelected(onlySelection)}), selected);
            // A plain first click of a polygon, beside the selection, is a step of its own that drops it.
            if (shape.gesture == eGesture::Drag || how.modifiers) {
                EXPECT_TRUE(isOneRecordedStep(before));
            } else {
                // Takes back the polygon; the undo below then brings back the selection that its
                // first click dropped.
                document().undo();
            }
            document().undo();
            ASSERT_TRUE(samePicture(paper(), before));
        }
    }
}

TEST_P(ShapeTools, APolygonMayHaveACornerOnTheSelectionThatItKeeps) {
    selectBox({75, 10, 10, 10});
    choose(eTool::SelectFree, 1);
    // The first corner lies beside the selection, and Shift keeps it from being dropped. The
    // second, {80, 15}, lies on the selection from 75 to 84 and is clicked without a key, and it
    // must become a corner and not the start of a move.
    clickTogether({kTriangle[0]}, kShift);
    clickTogether({kTriangle[1]});
    doubleClick(surface(), at(kTriangle[2]), kShift);
    // {65, 30} is only in the triangle and {83, 11} only in the old selection, so both have to be
    // there.
    EXPECT_TRUE(isSelected({65, 30}) && isSelected({83, 11}));
}

TEST_P(ShapeTools, AClickOrEscapeMakesNothing) {
    const int events = eventCount();
    const QImage plain = surface().grab().toImage();
    for (const SShapeCase& shape : kShapeCases) {
        SCOPED_TRACE(shape.name);
        choose(shape.tool, shape.variant);
        // For a polygon this sets a first corner, which Escape drops. For the other shapes it is a
        // drag without any length, which makes nothing.
        clickAt({20, 20});
        hitKey(Qt::Key_Escape);

        pressAlong(shape.points);
        EXPECT_NE(surface().grab().toImage(), plain) << "the overlay";
        hitKey(Qt::Key_Escape);
        release(surface(), at(shape.points.back()));
        EXPECT_EQ(surface().grab().toImage(), plain);
        EXPECT_EQ(eventCount(), events);
    }
}

TEST_P(ShapeTools, APolygonGivesBackCornersAndStaysOnThePictureWhenTheViewMoves) {
    choose(eTool::FilledShape, 1);
    clickTogether({{5, 5}});
    // Takes back the only corner. If it stayed, the polygon would reach towards {5, 5} and close
    // by {12, 9}, which is checked at the end.
    clickAt({5, 5}, kRight);

    clickTogether({{20, 15}, {80, 15}, {5, 75}});
    // Takes back the latest corner, {5, 75}, although the pointer is elsewhere. With {80, 65} from
    // Space, {20, 15} and {80, 15} make the triangle.
    clickAt({50, 50}, kRight);
    hitKey(Qt::Key_F5);
    // The view moves while the polygon is open, here and by the scroll bar where there is one. The
    // corners must stay on their canvas pixels, so at() is asked for the last one only afterwards.
    window().centreOn({40, 30});
    if (auto* bar = window().findChild<QScrollBar*>(); bar->isVisible())
        click(*bar, bar->rect().bottomRight() - QPoint(5, 5));
    moveTo(surface(), at({80, 65}));
    EXPECT_EQ(workspace().readout().infoLine1.substr(0, 6), "x : 80");
    hitKey(Qt::Key_Space);
    EXPECT_TRUE(isPainted({65, 30}) && isPainted({25, 17}));
    EXPECT_FALSE(isPainted({20, 40}) || isPainted({12, 9}));
}

TEST_P(ShapeTools, KeysCombineSelectionsAndOnlyAPlainClickBesideDeselects) {
    choose(eTool::SelectBox);
    dragAlong({{10, 10}, {40, 40}});
    // Begins on the first selection, where a plain press would move it; Shift adds instead.
    dragAlong({{30, 30}, {70, 70}}, kShift);
    dragAlong({{5, 20}, {90, 26}}, kCtrl);
    // The strip from row 20 to 26 is taken out, so {15, 15} above it and {15, 32} below it stay
    // and {15, 23} goes.
    EXPECT_TRUE(isSelected({15, 15}) && isSelected({60, 60}) && isSelected({15, 32}));
    EXPECT_FALSE(isSelected({15, 23}));

    // Neither a click beside the selection with Shift nor a plain one on it may drop it. The
    // snapshot comes after both, so that the step is that of the last click alone.
    clickAt({90, 5}, kShift);
    clickAt({60, 60});
    const SPictureSnapshot before = snapshotOf(paper());
    ASSERT_TRUE(paper().hasSelection());
    clickAt({90, 5});
    EXPECT_FALSE(paper().hasSelection());
    EXPECT_TRUE(isOneRecordedStep(before));
}

using Shapes = CCanvasTest;

TEST_F(Shapes, AnOutlineIgnoresPressureSettingsAndGivesThemBack) {
    CCurrentPen& pen = workspace().pen();
    pen.editStroke([](TStroke& stroke) { stroke.setIfSize(true); });
    pen.editMethod(
        [](SPenMethodRec& method) { method.stroke.sizeByPressure = method.stroke.opacityByPressure = true; });
    // Noted with the pressure settings on, so the comparison after the line shows that they are
    // back.
    const SStrokeParam params = paper().getStrokeMngr()->getParams();
    choose(eTool::Line);
    dragAlong({{10, 40}, {90, 40}});

    // Both ends have to be equally dense. The row beside the middle of the line is read, because a
    // change of width shows there first.
    EXPECT_NEAR(greenOf(colourAt({18, 41})), greenOf(colourAt({82, 41})), 10);
    EXPECT_EQ(paper().getStrokeMngr()->getParams(), params);
    EXPECT_EQ(paper().getStrokeMngr()->getSmoothing(), eSmoothing::Smoothed);
    EXPECT_TRUE(pen.stroke().ifSize());
    EXPECT_FALSE(pen.stroke().shapeStroke() || pen.stroke().noSmoothing());
}

// 70000 positions a pixel apart: to and fro across the picture a row further each time, and back up again.
std::vector<QPoint> zigzag(const CCanvasTest& test) {
    std::vector<QPoint> positions;
    for (int x = 10, y = 10, dx = 1, dy = 1; positions.size() < 70000; x += dx) {
        positions.push_back(test.at({x, y}));
        // Goes on along the row until the next step would leave 10 to 89. At the turn it adds the
        // position one row on, so neighbours stay a pixel apart: after {89, 10} come {89, 11} and
        // {88, 11}.
        if (x + dx >= 10 && x + dx < 90) continue;
        dx = -dx;
        if (y + dy < 10 || y + dy >= 70) dy = -dy;
        y += dy;
        positions.push_back(test.at({x, y}));
    }
    return positions;
}

// 70000 positions on a spiral about the middle of the view, a pixel apart, with a hand that trembles by one pixel.
std::vector<QPoint> tremblingSpiral(const CCanvasTest& test) {
    std::vector<QPoint> positions;
    for (double angle = 0; positions.size() < 70000;) {
        // Grows by 1 / pi for each radian, so by two pixels a turn. The remainder by 2 adds the
        // tremble.
        const double radius = 40 + angle / std::numbers::pi + static_cast<double>(positions.size() % 2);
        const QPoint position = test.middle() + QPoint(static_cast<int>(std::lround(radius * std::cos(angle))),
                                                       static_cast<int>(std::lround(radius * std::sin(angle))));
        // The step below is an arc of 0.7 pixels, so rounding can give the same position twice,
        // and the repeat is dropped. The angle grows all the same, so the loop goes on.
        if (positions.empty() || position != positions.back()) positions.push_back(position);
        angle += 0.7 / radius;
    }
    return positions;
}

// 70000 positions that are all corners: a sawtooth a pixel high, to and fro across the picture.
std::vector<QPoint> sawtooth(const CCanvasTest& test) {
    std::vector<QPoint> positions;
    for (int x = 10, dx = 1; positions.size() < 70000; x += dx) {
        // The row changes between 40 and 41 with each column, so no three neighbours lie on a
        // straight line that could do without the middle one.
        positions.push_back(test.at({x, 40 + x % 2}));
        if (x + dx < 10 || x + dx >= 90) dx = -dx;
    }
    return positions;
}

class ManyPositions : public CCanvasTest {
protected:
    void drawFreely(const std::vector<QPoint>& positions) const {
        // The path must not be empty, and its first position is sent again as a move.
        press(surface(), positions.front());
        // Straight to the surface, as a busy program takes them from the queue: with no repaint after each.
        for (const QPoint position : positions) {
            QMouseEvent move(QEvent::MouseMove, position, surface().mapToGlobal(position), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(&surface(), &move);
        }
        release(surface(), positions.back());
    }
};

TEST_F(ManyPositions, AFreeShapeOfMoreThanAnEventHoldsIsRecordedAndReplays) {
    // A row of the zigzag has 80 positions in a straight line, so 70000 of them have only some
    // 1750 corners.
    const std::pair<int, std::vector<QPoint> (*)(const CCanvasTest&)> paths[]{{0, zigzag}, {9, tremblingSpiral}};
    for (const auto& [zoomLevel, path] : paths) {
        window().setZoomLevelCentred(zoomLevel);
        // Made after the zoom is set, since the path consists of positions in the view.
        const std::vector<QPoint> positions = path(*this);
        for (const eTool tool : {eTool::SelectFree, eTool::FreeFill}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoomLevel << ", tool " << static_cast<int>(tool));
            choose(tool);
            const SPictureSnapshot before = snapshotOf(paper());
            drawFreely(positions);
            EXPECT_TRUE(isOneRecordedStep(before));
            EXPECT_THAT(boxes.takeTexts(), IsEmpty());
            document().undo();
        }
    }
}

TEST_F(ManyPositions, AFreeShapeThatCannotBeThinnedEnoughIsRefusedAndTheUndoListStays) {
    // Gives the undo list a step of its own. The refused shapes must not displace it, so the undo
    // at the end has to take away this box, which covers {7, 7}.
    fillBox({5, 5, 10, 10});
    const SPictureSnapshot before = snapshotOf(paper());
    const int events = eventCount();
    for (const eTool tool : {eTool::SelectFree, eTool::FreeFill}) {
        SCOPED_TRACE(static_cast<int>(tool));
        choose(tool);
        drawFreely(sawtooth(*this));
        EXPECT_TRUE(samePicture(paper(), before));
        EXPECT_EQ(eventCount(), events);
        EXPECT_THAT(boxes.takeTexts(), ElementsAre(QString::fromUtf8(kTooManyPointsWarning)));
    }
    EXPECT_TRUE(document().undo());
    EXPECT_FALSE(isPainted({7, 7}));
}

TEST_F(Shapes, AZoomedSelectionBeginsOnAPixelWhereverThePictureLies) {
    window().setZoomLevelCentred(7);
    choose(eTool::SelectBox);
    for (const float shift : {0.F, 0.25F, 0.5F, 0.75F}) {
        // Otherwise the press at {20, 20} would fall on the selection of the round before and move
        // it.
        paper().deselect();
        window().centreOn({50 + shift, 40 + shift});
        dragAlong({{20, 20}, {40, 40}});
        EXPECT_EQ(paper().getMaskValueAt({19, 19}), 0);
        // The full value and not a part of it: an edge between two pixels would leave the first
        // one only partly selected.
        EXPECT_EQ(paper().getMaskValueAt({20, 20}), 255);
    }
}

} // namespace
} // namespace pictarelle
