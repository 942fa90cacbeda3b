/*
 * Checks how a picture's window places, sizes, zooms, scrolls and turns its view, by sending keys,
 * clicks, drags and wheel steps and reading back geometry, scroll bars and grabbed pixels. The
 * fixture's picture is 100 by 80 pixels and its window starts maximised, so tests about the
 * window's size first take it out of that state. A fitted picture has 32 grey pixels on every
 * side, hence the 64 added to expected widths and heights. Some changes are followed by a round of
 * event processing before the result is read. The last test compares the window with an image
 * built from scratch.
 */
#include "engine/paint/fill/ellipse_filler.h"
#include "engine/workspace/painting/current_pen.h"
#include "ui/platform/qt_bridge.h"
#include "ui/support/canvas_test.h"

#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include <span>

namespace pictarelle {
namespace {

class View : public CCanvasTest {
protected:
    // Relies on the window holding two bars, one each way: when the first has the other
    // orientation, the second is returned unchecked.
    QScrollBar& bar(Qt::Orientation orientation) const {
        const QList<QScrollBar*> bars = window().findChildren<QScrollBar*>();
        return *bars[bars[0]->orientation() == orientation ? 0 : 1];
    }

    // Of the white picture, as the window shows it.
    int whitePixelsShown() const {
        // RGB32 makes a pixel one QRgb, which lets a scan line be read as a span; the mask then
        // drops the alpha byte. The grey around the picture does not count, but neither does a
        // white pixel that something is drawn over.
        const QImage shown = surface().grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (const QRgb pixel : std::span(reinterpret_cast<const QRgb*>(shown.constScanLine(y)), shown.width()))
                count += (pixel & kRgbMask) == kWhite;
        return count;
    }
};

TEST_F(View, NewWindowsFitTheirPicturesAndCascade) {
    window().showNormal();
    // The fixture's own window holds place 0, so new ones start at 24, 24. The sixth stands at
    // 144, 144 and the seventh is back at the corner.
    for (const int place : {1, 2, 3, 4, 5, 6, 0}) {
        newPicture({200, 150});
        EXPECT_EQ(window().pos(), QPoint(24, 24) * place);
    }
    EXPECT_EQ(surface().size(), QSize(200 + 64, 150 + 64));
    EXPECT_EQ(at({0, 0}), QPoint(32, 32));
    const QImage shown = surface().grab().toImage();
    // Column 31 is the last of the grey margin and column 32 the first of the picture.
    EXPECT_EQ(toPixel(shown.pixelColor(31, 40)), 0x808080U);
    EXPECT_EQ(toPixel(shown.pixelColor(32, 40)), kWhite);

    // Too wide for the area: the window starts at its left edge and takes its whole width instead
    // of cascading.
    newPicture({5000, 100});
    EXPECT_EQ(window().geometry().left(), 0);
    EXPECT_EQ(window().width(), window().mdiArea()->viewport()->width());
}

TEST_F(View, ARestoredWindowComesBackWhereItWasOrFittedToItsPicture) {
    QMenuBar& menus = *main().menuBar();
    TDrawWindow& first = window();
    clickMenuBarButton(menus, QStyle::SC_MdiNormalButton);
    ASSERT_FALSE(first.isMaximized());
    // The first window has never been placed by hand, so restoring it fits it to its picture at
    // place 0. This geometry must come back later.
    const QRect fitted = first.geometry();
    EXPECT_EQ(fitted.topLeft(), QPoint(0, 0));
    EXPECT_EQ(surface().size(), QSize(100 + 64, 80 + 64));
    EXPECT_EQ(whitePixelsShown(), 100 * 80);

    clickTitleBarButton(first, QStyle::SC_TitleBarMaxButton);
    ASSERT_TRUE(first.isMaximized());
    TDrawWindow& opened = newPicture({320, 240});
    ASSERT_TRUE(opened.isMaximized());
    // Restoring the window in front restores the one behind as well: `first` returns to its
    // remembered place, while `opened`, which has none yet, is fitted at the next step of the
    // cascade.
    clickMenuBarButton(menus, QStyle::SC_MdiNormalButton);
    ASSERT_FALSE(opened.isMaximized());
    EXPECT_EQ(first.geometry(), fitted);
    EXPECT_EQ(opened.pos(), QPoint(24, 24));
    EXPECT_EQ(surface().size(), QSize(320 + 64, 240 + 64));
    EXPECT_EQ(whitePixelsShown(), 320 * 240);

    // Now that `opened` has a place of its own, a second round must bring back that place.
    const QRect placed = opened.geometry();
    clickTitleBarButton(opened, QStyle::SC_TitleBarMaxButton);
    ASSERT_TRUE(opened.isMaximized());
    clickMenuBarButton(menus, QStyle::SC_MdiNormalButton);
    EXPECT_EQ(opened.geometry(), placed);
}

// F8 after the view was scrolled away from the picture, at sizes that the window can fit and one that it cannot.
TEST_F(View, FittingTheWindowShowsAllOfThePictureThatItCan) {
    // Stands for a height that depends on the screen; the check puts the surface's height in its
    // place.
    constexpr int kAllOfTheView = -1;
    // Shown sizes are the picture's times its scale: level 4 doubles 100 by 80 to 200 by 160,
    // level 6 triples a width of 500 to 1500, and a quarter turn swaps width and height.
    const struct {
        SSize picture;
        int zoomLevel;
        float degrees;
        int shownWidth, shownHeight;
    } cases[]{
        {{100, 80}, 0, 0, 100, 80},
        {{100, 80}, 4, 0, 200, 160},
        {{100, 80}, 0, -90, 80, 100},
        // At three times its size it is taller than the window can be, and fills the view's height.
        {{500, 400}, 6, 0, 1500, kAllOfTheView},
    };
    choose(eTool::MoveView);
    for (const auto& [picture, zoomLevel, degrees, shownWidth, shownHeight] : cases) {
        SCOPED_TRACE(testing::Message() << picture.width << " at level " << zoomLevel << ", " << degrees);
        newPicture(picture).showNormal();
        window().setZoomLevelCentred(zoomLevel);
        window().setRotation(degrees);
        // A small window makes F8 do both jobs, resizing the window and bringing the picture back;
        // the assertion after the drag proves that nothing was in view beforehand.
        window().resize(300, 200);
        drag(surface(), {250, 150}, {-2000, -1500});
        ASSERT_EQ(whitePixelsShown(), 0) << "the picture is out of sight";

        hitKey(Qt::Key_F8);
        EXPECT_EQ(whitePixelsShown(), shownWidth * (shownHeight == kAllOfTheView ? surface().height() : shownHeight));
    }
}

TEST_F(View, ACanvasOfAnotherSizeIsLaidOutAnewAndCanRefitItsWindow) {
    window().showNormal();
    const int range = bar(Qt::Vertical).maximum();
    // Turning 100 by 80 gives 80 by 100. The margins stay as they were, so the vertical range
    // grows by the 20 rows gained.
    paper().rotateCanvas90(eTurn::Clockwise);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar(Qt::Vertical).maximum(), range + 20);
    // Up to here the window has kept its size; passing true also fits it to the turned picture.
    window().refreshViews(true);
    EXPECT_EQ(surface().size(), QSize(80 + 64, 100 + 64));
    EXPECT_EQ(at({0, 0}), QPoint(32, 32));
}

TEST_F(View, APictureThatIsCroppedOutOfSightIsBroughtBack) {
    window().showNormal();
    window().setZoomLevelCentred(kMaxZoomLevel);
    window().setRotation(-30);
    // What remains is 10 by 10 pixels from near the far corner, and the view has to be placed anew
    // to show all of them.
    paper().resizeCanvas({45, 35, 10, 10});
    QCoreApplication::processEvents();
    EXPECT_EQ(window().visibleRect(), (SEdges{0, 0, 10, 10}));
}

TEST_F(View, KeysAndWheelZoomAboutTheMiddle) {
    window().centreOn({30, 20});
    // The rows build on each other, each starting from the level that the one before left. Plus
    // without Ctrl changes nothing, negative wheel steps zoom in, and the last row runs into the
    // highest level.
    const struct {
        std::function<void()> input;
        int level;
    } steps[]{
        {[&] { hitKey(Qt::Key_F5); }, 1},
        {[&] { hitKey(Qt::Key_Plus); }, 1},
        {[&] { hitKey(Qt::Key_Plus, Qt::ControlModifier); }, 2},
        {[&] {
             wheel(surface(), {5, 5}, -2);
         },
         4},
        {[&] {
             wheel(surface(), {5, 5}, 1);
         },
         3},
        {[&] { hitKey(Qt::Key_Minus, Qt::ControlModifier); }, 2},
        {[&] { hitKey(Qt::Key_F6); }, 1},
        {[&] {
             wheel(surface(), {5, 5}, -20);
         },
         kMaxZoomLevel},
    };
    for (const auto& step : steps) {
        step.input();
        EXPECT_EQ(view().zoomLevel(), step.level);
        // The wheel turns at 5, 5, yet the pixel in the middle must hold still, not the one under
        // the pointer. Two pixels are allowed for rounding over the steps.
        const SPointF centre = view().windowToCanvasF(pointToFloat(fromQt(middle())));
        EXPECT_NEAR(centre.x, 30, 2);
        EXPECT_NEAR(centre.y, 20, 2);
    }
}

TEST_F(View, ZoomingWithAltRefitsTheWindow) {
    window().showNormal();
    window().fitWindowToPicture();
    const QSize fitted = surface().size();
    wheel(surface(), {5, 5}, -3);
    EXPECT_EQ(surface().size(), fitted);
    // This fourth step reaches level 4, which is scale 2. The picture then measures 200 by 160,
    // which is 100 by 80 more than when the window was fitted.
    wheel(surface(), {5, 5}, -1, Qt::AltModifier);
    EXPECT_EQ(surface().size(), fitted + QSize(100, 80));
}

TEST_F(View, ScrollingStopsAtTheMarginsAndTheBarsFollow) {
    const int margin = profile().system.screenSize.width / 2;
    window().showNormal();
    // At value 0 the margin lies before the picture, so a pixel's x in the window is margin + x -
    // value. With margin + 40, pixel 40 stands at the left edge.
    bar(Qt::Horizontal).setValue(margin + 40);
    EXPECT_EQ(at({40, 0}).x(), 0);
    window().centreOn({5000, 0});
    // The range is the picture's 100 pixels and both margins, less the width that the view already
    // shows.
    EXPECT_EQ(bar(Qt::Horizontal).value(), 100 + 2 * margin - surface().parentWidget()->width());

    choose(eTool::MoveView);
    drag(surface(), {10, 10}, {4000, 10});
    EXPECT_EQ(bar(Qt::Horizontal).value(), 0);
    EXPECT_EQ(at({0, 0}).x(), margin);

    profile().showScrollBar = false;
    // Writing to the profile tells nobody; the posted change is what makes the window drop its
    // bars and give their room to the surface.
    workspace().changes().post(eChange::Settings);
    EXPECT_FALSE(bar(Qt::Vertical).isVisible());
    EXPECT_EQ(surface().size(), surface().parentWidget()->size());
}

TEST_F(View, AClickBesideTheThumbScrollsByTheViewOverTheScale) {
    window().showNormal();
    // The restored window is laid out once the area is done with it.
    QCoreApplication::processEvents();
    window().setZoomLevelCentred(4);
    QScrollBar& scroller = bar(Qt::Horizontal);
    const int before = scroller.value();
    click(scroller, {scroller.width() - 20, 8});
    // The bar counts picture pixels, so at level 4, where the scale is 2, a view's width of
    // scrolling is half as many on the bar.
    EXPECT_EQ(scroller.value(), before + surface().width() / 2);
    click(scroller, {20, 8});
    EXPECT_EQ(scroller.value(), before);
}

TEST_F(View, TheHandKeepsItsPixelInAnyView) {
    choose(eTool::MoveView);
    // Whole quarter turns, where the pixel must land exactly; 450 also covers an angle beyond a
    // full turn.
    for (const float degrees : {0.F, -90.F, 450.F}) {
        window().setZoomLevelCentred(4);
        window().setRotation(degrees);
        const QPoint start = at({30, 30});
        drag(surface(), start, start + QPoint(40, -20));
        EXPECT_EQ(at({30, 30}), start + QPoint(40, -20)) << degrees;
    }
}

TEST_F(View, ADragRotatesEscapeTakesItBackAndAClickEndsRotation) {
    choose(eTool::RotateView);
    window().centreOn({30, 20});
    drag(surface(), middle() + QPoint(100, 0), middle() + QPoint(0, 100));
    EXPECT_FLOAT_EQ(view().viewAngleDeg(), -90);
    // The view turns about its middle, which holds pixel 30, 20. Pixel 40, 20 was 10 to the right
    // of it and is now 10 below.
    EXPECT_EQ(at({40, 20}), middle() + QPoint(0, 10));
    EXPECT_FALSE(bar(Qt::Horizontal).isVisible());
    EXPECT_EQ(window().visibleRect(), (SEdges{0, 0, 100, 80}));

    press(surface(), middle() + QPoint(100, 0));
    // From straight right to diagonally below is an eighth of a turn, added to the angle already
    // there: -90 - 45 = -135.
    moveTo(surface(), middle() + QPoint(100, 100));
    EXPECT_FLOAT_EQ(view().viewAngleDeg(), -135);
    EXPECT_FALSE(view().smoothView());
    // Escape comes while the button is still down, so the release after it must not bring the
    // abandoned angle back.
    hitKey(Qt::Key_Escape);
    release(surface(), middle() + QPoint(100, 100));
    EXPECT_FLOAT_EQ(view().viewAngleDeg(), -90);
    EXPECT_TRUE(view().smoothView());

    // A press and release without a move ends the rotation, and the middle keeps its pixel.
    click(surface(), {20, 20});
    EXPECT_FALSE(view().isRotated());
    EXPECT_EQ(at({30, 20}), middle());
    EXPECT_TRUE(bar(Qt::Horizontal).isVisible());
}

TEST_F(View, CtrlAltDragSizesThePenWithinItsRange) {
    constexpr SButton kSizing{.modifiers = Qt::ControlModifier | Qt::AltModifier};
    CCurrentPen& pen = workspace().pen();
    window().setZoomLevelCentred(4);
    drag(surface(), {100, 100}, {140, 100}, kSizing);
    // At scale 2 the 40 pixels are 20 of the picture, and half of those are added to a size of 3:
    // 13, or 1300 in hundredths.
    EXPECT_EQ(pen.getSizeValue(), 1300);

    pen.togglePenMode();
    pen.editStroke([](TStroke& stroke) { stroke.setWidth(5); });
    // All 24 pixels to the left would take 6 off a width of 5 and leave -1, which is not accepted.
    // The width of 2 is what the first 12 pixels give.
    drag(surface(), {100, 100}, {76, 100}, kSizing);
    EXPECT_FLOAT_EQ(pen.stroke().width(), 2) << "the last size that was above 0.1";
    EXPECT_FALSE(document().isModified());
}

TEST_F(View, TheAntsMarchAlongTheSelection) {
    selectBox({20, 20, 40, 30});
    // Eight pixels of the outline's top edge, grabbed anew at every call. Half of them are black,
    // and the strip changes once the ants move on.
    const auto topEdge = [&] { return surface().grab(QRect(at({20, 20}), QSize(8, 1))).toImage(); };
    const QImage first = topEdge();
    int black = 0;
    for (int x = 0; x < first.width(); ++x) black += toPixel(first.pixelColor(x, 0)) == 0;
    EXPECT_EQ(black, 4);
    EXPECT_TRUE(QTest::qWaitFor([&] { return topEdge() != first; }));
}

// The window kept the ants' pixels between paints. Drawing every point of the outline through the painter again, as
// they would be without that, must give the same window at every zoom, angle and step, over a picture that changes.
TEST_F(View, TheAntsThatTheWindowKeepsAreThoseThatTheOutlineDraws) {
    // Builds the expected window in three layers: the picture as painted without ants, a clip to
    // the canvas's outline in the window, and the ants' points on top.
    const auto drawnAfresh = [&] {
        const TMTC& image = paper().paintWindow();
        QImage shown(surface().size(), QImage::Format_RGB32);
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) shown.setPixel(x, y, image.getPixel(x, y) | kAlphaMask);
        const CPaperView& placing = view();
        const SPointF origin = placing.canvasToWindowF({});
        // The scale is folded into both factors. At -90 degrees and scale 1 they are 0 and -1, and
        // the transform below sends picture point 10, 0 to 0, 10 from the origin, matching the
        // turn tested above.
        const qreal cos = placing.getZoomScale() * placing.viewCos(), sin = placing.getZoomScale() * placing.viewSin();
        QPainterPath canvas;
        canvas.addRect(toQt(paper().canvasRect()));
        QPainter painter(&shown);
        painter.setClipPath(QTransform(cos, -sin, sin, cos, origin.x, origin.y).map(canvas));
        QPolygon black, white;
        paper().drawAnts(
            [&](SPoint pixel, uint32_t color) { (color == kOpaqueBlack ? black : white).append(toQt(pixel)); });
        painter.setPen(Qt::black);
        painter.drawPoints(black);
        painter.setPen(Qt::white);
        painter.drawPoints(white);
        return shown;
    };
    selectBox({20, 20, 40, 30});
    // Adding an ellipse and cutting out a rectangle gives the outline curves and inner corners
    // besides the straight edges of a box.
    ASSERT_TRUE(paper().selectEllipse(0, eCombineMode::Add, {50.5f, 10.5f}, {91.5f, 71.5f}, eEllipseRule::ClippedRect));
    ASSERT_TRUE(paper().selectRect(0, eCombineMode::Subtract, {30.5f, 25.5f}, {64.5f, 40.5f}));

    struct SPlacing {
        int zoomLevel;
        float degrees;
    };
    // Runs on through all placings, so the ants are not at the same step each time, and the box
    // painted below moves along: x is 3, then 6, and 30 at the tenth placing.
    int step = 0;
    for (const SPlacing placing :
         {SPlacing{-6, 0}, {-3, 0}, {0, 0}, {1, 0}, {4, 0}, {9, 0}, {0, -30}, {4, -135}, {-3, -90}, {6, -300}}) {
        window().setRotation(placing.degrees);
        window().setZoomLevelCentred(placing.zoomLevel);
        QCoreApplication::processEvents();
        for (int tick = 0; tick < 3; ++tick, ++step) {
            EXPECT_EQ(surface().grab().toImage().convertToFormat(QImage::Format_RGB32), drawnAfresh())
                << "zoom level " << placing.zoomLevel << ", " << placing.degrees << " degrees, step " << step;
            // Ticking by hand moves the ants on without waiting for a timer.
            emit main().notifier().ticked();
            QCoreApplication::processEvents();
        }
        // Painting beneath the ants must renew the pixels that the window keeps, or old colours
        // would return when the ants move.
        fillBox({step % 90, 30, 12, 40});
        EXPECT_EQ(surface().grab().toImage().convertToFormat(QImage::Format_RGB32), drawnAfresh())
            << "zoom level " << placing.zoomLevel << ", " << placing.degrees << " degrees, painted over";
    }
}

} // namespace
} // namespace pictarelle
