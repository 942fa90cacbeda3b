/*
 * Works the pen, method and shape windows by mouse, stylus and keyboard and checks the settings of
 * the current pen, the texts the windows show and the pixels that reach the picture. The pen has
 * two modes, one worked by the slots of the Pen window and one by the method and shape windows,
 * and a window of the mode that is off takes no edits. Popups are answered by handlers, many from
 * pickingCell and pickingEntry, which a CExpectedDialog holds before the popup opens. Points are
 * pixel positions in a window, so a control that moves needs new ones here.
 */
#include "engine/io/image_file.h"
#include "engine/paint/stroke/stroke_mngr.h"
#include "engine/workspace/documents/opening.h"
#include "engine/workspace/documents/playback.h"
#include "engine/workspace/documents/saving.h"
#include "support/rasters.h"
#include "support/temp_folder.h"
#include "ui/controls/dialog/airbrush_dialog.h"
#include "ui/controls/panels/popup_form.h"
#include "ui/controls/windows/tool_frame.h"
#include "ui/support/painted_texts.h"
#include "ui/tools/pens/pen_rig.h"

#include <QMenu>
#include <QPointingDevice>

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using enum eToolWindow;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

using PenPanels = CPenRig;

// The rig starts in method mode; one toggle makes the Pen window the live one. A restart does not
// run this constructor again, so a test that restarts has to toggle by itself.
struct PenWindow : CPenRig {
    PenWindow() { pen().togglePenMode(); }

    const TStroke& stroke() const { return pen().stroke(); }
    // Slots stand 32 pixels apart in the left column: slot 2 is at {16, 80}.
    static QPoint slot(int index) { return {16, 16 + 32 * index}; }
};

std::function<void(QWidget&)> pickingCell(int index) {
    // The index is captured by value, as the handler runs after this function has returned.
    return [index](QWidget& widget) {
        auto& popup = dynamic_cast<TPopupForm&>(widget);
        saveShot(popup, QString("picker_%1").arg(popup.width()));
        click(popup, popup.cellRect(index).center());
        moveTo(popup, {10, 200});
    };
}

std::function<void(QWidget&)> pickingEntry(int index) {
    return [index](QWidget& widget) {
        auto& menu = dynamic_cast<QMenu&>(widget);
        menu.setActiveAction(menu.actions()[index]);
        QTest::keyClick(&menu, Qt::Key_Return);
    };
}

TEST_F(PenWindow, EachControlEditsItsSettingAndNamesItInTheCaption) {
    struct SCase {
        int slot;
        QPoint point;
        // The part after the caption's fixed beginning. Where a click hits nothing that the pen
        // type offers, the caption shows the type's name instead.
        const char* message;
    };
    // A long bar's track begins at x 44, a short one's at 135.
    const SCase cases[] = {
        {0, {64, 109}, "最小尺寸 25.0[%]"},
        {0, {38, 109}, "最小尺寸 74.9[%]"},
        {0, {84, 122}, "最大半径 20.0[pixel]"},
        {0, {45, 122}, "最大半径 0.5[pixel]"},
        {0, {130, 122}, "最大半径 1.1[pixel]"},
        {4, {130, 122}, "最大半径 31.0[pixel]"},
        {0, {84, 152}, "浓度  50%"},
        {4, {130, 152}, "浓度  11%"},
        {0, {156, 130}, "笔压调整 0.50"},
        {0, {189, 130}, "笔压调整 6.00"},
        {0, {130, 26}, "笔压大小关"},
        {3, {180, 26}, "圆滑边缘关"},
        {0, {155, 90}, " 网点 开"},
        {1, {178, 90}, " 渐层 开"},
        {1, {145, 45}, " 效果 20.0[%]"},
        {2, {190, 45}, " 模糊强度 11.0"},
        {4, {145, 45}, " 描绘间隔 20.0[%]"},
        {4, {129, 45}, " 描绘间隔 13.0[%]"},
        {1, {190, 57}, " 环境影响 40.5[%]"},
        {1, {129, 69}, " 浸透速度 29.5[%]"},
        // What the type does not offer is not changed.
        {0, {145, 45}, "铅笔"},
        {2, {155, 26}, "模糊"},
        {3, {155, 90}, "橡皮擦"},
    };
    TPenPanel& window = panel(Pen);
    // A track turns distance into a value: {64, 109} is 20 of a long track's 80 pixels and reads
    // 25.0, {145, 45} is 10 of a short one's 50 and reads 20.0. Points beside a track, such as x
    // 38 or 130, step the value instead.
    for (const auto& [index, point, message] : cases) {
        penSlots().selectSlot(index);
        click(window, point);
        EXPECT_EQ(window.caption(), QString("笔刷窗口  ") + message);
        saveShot(window, QString("pen_slot_%1").arg(index));
    }

    // Both drags leave the track. The opacity stops at 0.01 and not at 0, and the width stops at
    // 200 even though x 130 is where a click would step it.
    drag(window, {84, 152}, {0, 100});
    EXPECT_FLOAT_EQ(stroke().getOpacity(), 0.01F);
    drag(window, {60, 122}, {130, 122});
    EXPECT_FLOAT_EQ(stroke().width(), 200);
    moveTo(window, {70, 60});
    EXPECT_EQ(window.toolTip(), "橡皮擦\n笔刷半径 = 200.0");
}

TEST_F(PenWindow, ASpacingBeyondTheTrackFillsTheTrackAndNoMore) {
    penSlots().selectSlot(4);
    TPenPanel& window = panel(Pen);
    const auto barA = [&](float spacing) {
        pen().editStroke([&](TStroke& stroke) { stroke.setPenSpacing(spacing); });
        return window.grab({120, 39, 80, 13}).toImage();
    };
    EXPECT_EQ(barA(2), barA(1));
    EXPECT_NE(barA(0.5F), barA(1));
}

TEST_F(PenWindow, AHeldButtonRepeatsUntilItIsReleased) {
    TPenPanel& window = panel(Pen);
    press(window, {130, 122});
    EXPECT_FLOAT_EQ(stroke().width(), 1.1F);
    // The press itself has made the step to 1.1. Passing 1.15 takes a further one, from the repeat
    // that runs in the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return stroke().width() > 1.15F; }));
    release(window, {130, 122});
    const float width = stroke().width();
    QTest::qWait(300);
    EXPECT_EQ(stroke().width(), width);
}

TEST_F(PenWindow, SlotsAndStoredSettingsOutlastTheProgram) {
    profile().useAutoPopup = false;
    TPenPanel& window = panel(Pen);
    click(window, slot(2));
    click(window, slot(2), kMiddle);
    {
        // A click on the slot that is already selected opens the type picker; the first click
        // above, on another slot, opened none.
        const CExpectedDialog user(pickingCell(1));
        click(window, slot(2));
    }
    EXPECT_EQ(stroke().penType(), ePenType::Darken);
    {
        const CExpectedDialog user([](QWidget& dialog) {
            click(dialog, TAirbrushDlg::choiceRect(4).center());
            dialog.close();
        });
        doubleClick(window, {70, 60});
    }
    click(window, {155, 57});
    EXPECT_EQ(window.caption(), "笔刷窗口   曝光量 40.0");
    EXPECT_EQ(stroke().airMap(), 4);

    // The second stored setting starts from the type's defaults.
    click(window, {70, 6});
    EXPECT_EQ(stroke().effect(), 50);
    click(window, {84, 122});
    click(window, {188, 8});

    restart();
    EXPECT_EQ(main().toolWindow(Pen)->caption(), "笔刷窗口  加亮");
    newPicture();
    pen().togglePenMode();
    EXPECT_EQ(std::tuple(penSlots().curSlot(), stroke().penType(), stroke().width()),
              std::tuple(2, ePenType::Darken, 25));
    choose(eTool::Bucket);
    // R leaves the bucket for the pen and takes the second stored setting: width 20 from the click
    // before the restart, against the 25 of the first.
    hitKey(Qt::Key_R);
    EXPECT_EQ(std::tuple(stroke().width(), workspace().tools().tool()), std::tuple(20, eTool::Pen));
    hitKey(Qt::Key_F);
    EXPECT_EQ(stroke().penType(), ePenType::Eraser);
    // The mouse button stays down, so A arrives in the middle of a stroke and must not change the
    // pen.
    pressAlong({{10, 10}, {30, 10}});
    hitKey(Qt::Key_A);
    EXPECT_EQ(stroke().penType(), ePenType::Eraser);
    release(surface(), at({30, 10}));
}

TEST_F(PenPanels, ADoubleClickSwitchesThePenModeAndTheOtherModesWindowsTakeNoEdits) {
    // Three switches, an odd number, end in slot mode, where of these three windows just Pen is
    // not greyed.
    for (const eToolWindow id : {PenMethod, Pen, PenShape}) {
        const bool brushMode = pen().isBrushMode();
        auto& frame = dynamic_cast<TToolFrame&>(*panel(id).window());
        doubleClick(frame, frame.captionRect().center());
        EXPECT_NE(pen().isBrushMode(), brushMode);
    }
    EXPECT_TRUE(panel(PenMethod).isGreyed() && panel(PenShape).isGreyed() && !panel(Pen).isGreyed());
    const SPenMethodRec method = pen().method();
    clickOn(panel(PenMethod), {120, 93});
    clickItem(setWindow(PenMethodSet), kEraserMethod);
    EXPECT_EQ(pen().method(), method);
    saveShot(*panel(PenMethod).window(), "greyed");

    doubleClick(setWindow(PenShapeSet).cells(), {10, 10});
    EXPECT_TRUE(pen().isBrushMode());
    click(panel(Pen), {16, 112});
    EXPECT_EQ(penSlots().curSlot(), 0);
    // The double-click falls on slot 3, but the window is still greyed when it begins, so the mode
    // changes and slot 0 stays current.
    doubleClick(panel(Pen), {16, 112});
    EXPECT_FALSE(pen().isBrushMode());
    EXPECT_EQ(penSlots().curSlot(), 0);
}

TEST_F(PenPanels, BothModesReplayAndTheReplayedPenIsOnlyShown) {
    clickItem(setWindow(PenMethodSet), kWatercolorMethod);
    clickOn(panel(PenMethod), {140, 111});
    paintRow(20);
    pen().togglePenMode();
    click(panel(Pen), {16, 144});
    click(panel(Pen), {145, 45});
    paintRow(60);
    EXPECT_TRUE(isPainted({50, 20}) && isPainted({50, 60}));
    const SPictureSnapshot painted = snapshotOf(paper());
    const CTempFolder folder;
    boxes.files = {folder.file("both.pe4")};
    ASSERT_TRUE(saveEvents(document()));

    // The user's own pen is now made to differ from the recorded ones, with slot 2 and width 20.
    // Both must still be there after the playback.
    click(panel(Pen), {16, 80});
    click(panel(Pen), {84, 122});
    const SPenMethodRec method = pen().method();
    profile().eventWait = false;
    CPlayback& playback = *openFile(workspace(), folder.file("both.pe4"))->playback();
    bool showedAirbrush = false;
    while (playback.playStep() == ePlayStep::Stepped) {
        showedAirbrush |= paper().getStroke().penType() == ePenType::Airbrush;
        // Painting the three windows at every step makes them show the replayed pen. If showing it
        // wrote anything back, the checks after the loop would see it.
        for (const eToolWindow id : {Pen, PenMethod, PenShape}) main().toolWindow(id)->grab();
    }
    EXPECT_TRUE(showedAirbrush);
    EXPECT_TRUE(samePicture(paper(), painted));
    EXPECT_EQ(std::tuple(penSlots().curSlot(), pen().stroke().penType(), pen().stroke().width()),
              std::tuple(2, ePenType::Blur, 20));
    EXPECT_EQ(pen().method(), method);
}

TEST_F(PenPanels, TheMethodWindowsEditsReachTheNextStroke) {
    TPenPanel& window = panel(PenMethod);
    {
        const CExpectedDialog user(pickingEntry(kAirbrushMethod));
        clickOn(window, {100, 38});
    }
    // This menu takes over the airbrush's way of painting, seen in the opacity of 0.1, while the
    // pen's method keeps its name.
    EXPECT_EQ(pen().methodName(), "铅笔");
    EXPECT_FLOAT_EQ(pen().opacity(), 0.1F);
    clickOn(window, {123, 111});
    EXPECT_EQ(pen().method().mode.params[0], 0);

    {
        const CExpectedDialog user(pickingEntry(kWatercolorMethod));
        clickOn(window, {100, 16});
    }
    for (const QPoint point : {QPoint(96, 74), {123, 93}, {123, 111}, {92, 126}, {153, 141}, {20, 103}, {20, 175}})
        clickOn(window, point);
    dragOn(window, {158, 170}, {185, 170});
    saveShot(*window.window(), "method");
    const SPenMethodRec method = pen().method();
    EXPECT_THAT(pen().render().getMode().params, ElementsAre(50, 39, 31, 0, 0, 0));
    EXPECT_EQ(method.stroke, (SStrokeParam{false, true, 500, 600, 1000, 0, 1}));
    EXPECT_TRUE(pen().stroke().useTone() && !pen().stroke().useGradation());
    EXPECT_FLOAT_EQ(pen().opacity(), 0.5F);

    const SPictureSnapshot before = snapshotOf(paper());
    paintRow(40);
    EXPECT_TRUE(isOneRecordedStep(before));
    // The stroke took the gamma that the drag ended at, not the one of the press.
    ASSERT_TRUE(paper().getStrokeMngr());
    EXPECT_EQ(paper().getStrokeMngr()->getParams(), method.stroke);
}

TEST_F(PenPanels, TheShapeWindowEditsTheTip) {
    TPenPanel& window = panel(PenShape);
    // Size values are hundredths of a pixel. The larger button goes from 1990 to 2000 by 10 but
    // from 2000 to 2100 by 100, and the smaller one stops at 10. The last call leaves 2100, which
    // the check at the end expects.
    const auto stepped = [&](int from, QPoint button) {
        pen().setSizeValue(from);
        clickOn(window, button);
        return pen().getSizeValue();
    };
    constexpr QPoint kSmaller{54, 109}, kLarger{145, 109};
    EXPECT_EQ(stepped(30, kSmaller), 20);
    EXPECT_EQ(stepped(10, kSmaller), 10);
    EXPECT_EQ(stepped(1990, kLarger), 2000);
    EXPECT_EQ(stepped(2000, kLarger), 2100);

    for (const QPoint point : {QPoint(100, 126), {100, 143}, {80, 160}, {124, 52}, {119, 67}, {109, 84}})
        clickOn(window, point);
    QCursor::setPos(window.mapToGlobal(window.origin() + QPoint(115, 25)));
    // There is no click here: the pointer resting on the control opens the picker. That happens in
    // qWaitFor's event loop, so the handler is in place in time.
    const CExpectedDialog user(pickingCell(5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pen().shape().params().control.curve == eProfileCurve::Spike; }));
    QCursor::setPos(0, 0);
    saveShot(*window.window(), "shape");
    EXPECT_EQ(pen().render().getShapeParams(),
              (SPenShapeParam{{eProfileCurve::Spike, 200, 100}, {2100, 510, 900, 500}, 1}));
}

TEST_F(PenPanels, ASizeFromTheOptionWindowPaintsWhileTheShapeWindowIsHidden) {
    main().toolWindow(PenShape)->setShown(false);
    click(showToolWindow(Options), {100, 42});
    paintRow(40);
    // The row runs at y 40, so the tip has to reach 18 pixels from it and end before 22.
    EXPECT_TRUE(isPainted({50, 22}));
    EXPECT_FALSE(isPainted({50, 18}));
}

TEST_F(PenPanels, AnImagePaintsAsATipAlsoWhenRotated) {
    const CTempFolder folder;
    TMTC bar = filledRaster({40, 40}, 0xFFFFFFFF);
    // A black strip 8 pixels high across the middle of a white square; the black part is what
    // paints. Unrotated it reaches 4 pixels from the row, so from row 15 it hits y 17 and not y
    // 27.
    bar.fillMasked({0, 16, 40, 8}, kRgbMask, 0);
    ASSERT_TRUE(bmpSaveImage(folder.file("bar.bmp"), bar, 72, eAlpha::Drop));
    const QList<QMenu*>& menus = panel(PenShape).menus();
    EXPECT_FALSE(chooseEntry(menus, "丢弃笔尖"));
    boxes.files = {folder.file("bar.bmp")};
    chooseEntry(menus, " 从文件制作");
    ASSERT_TRUE(pen().shape().isImageTip());
    // The method window shows the scale as a factor, the shape window as a percent.
    EXPECT_THAT(paintedTexts(panel(PenMethod)), AllOf(Contains("缩放"), Contains("1.0"), Not(Contains("100.0"))));
    EXPECT_THAT(paintedTexts(panel(PenShape)), AllOf(Contains("缩放"), Contains("100.0")));

    paintRow(15);
    EXPECT_TRUE(isPainted({50, 17}) && !isPainted({50, 27}));
    // Turns the strip, which now reaches further from the row, up to about 20 pixels. From row 55,
    // y 67 is 12 away and hit, while y 78 is 23 away and not.
    clickOn(panel(PenShape), {80, 160});
    saveShot(*panel(PenShape).window(), "image_tip");
    const SPictureSnapshot before = snapshotOf(paper());
    paintRow(55);
    EXPECT_TRUE(isPainted({50, 67}) && !isPainted({50, 78}));
    EXPECT_TRUE(isOneRecordedStep(before));

    chooseEntry(menus, "从图像亮度制作");
    EXPECT_EQ(pen().shape().image()->size(), (SSize{100, 80}));
    chooseEntry(menus, "丢弃笔尖");
    EXPECT_EQ(std::pair(pen().shape().isImageTip(), pen().getSizeValue()), std::pair(false, 1000));
    EXPECT_THAT(paintedTexts(panel(PenMethod)), AllOf(Not(Contains("缩放")), Contains("10.0")));
}

TEST_F(PenPanels, TheEraserEndErasesInBothModesAndThePenComesBack) {
    const auto strokeWith = [&](QPointingDevice::PointerType end, int y) {
        const QPointingDevice device("stylus", 1, QInputDevice::DeviceType::Stylus, end,
                                     QInputDevice::Capability::Pressure, 1, 3);
        const auto send = [&](QEvent::Type type, int x, qreal pressure) {
            // Qt wants the button that changed and then the buttons still held. A move changes
            // none, and a release has pressure 0 and so holds none; the hover before the press is
            // a move without pressure.
            QTabletEvent event(type, &device, at({x, y}), surface().mapToGlobal(at({x, y})), pressure, 0, 0, 0, 0, 0,
                               {}, type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton,
                               pressure > 0 ? Qt::LeftButton : Qt::NoButton);
            QCoreApplication::sendEvent(&surface(), &event);
        };
        send(QEvent::TabletMove, 10, 0);
        send(QEvent::TabletPress, 10, 1);
        for (const int x : {35, 65, 90}) send(QEvent::TabletMove, x, 1);
        send(QEvent::TabletRelease, 90, 0);
    };
    for (const int y : {20, 60}) {
        SCOPED_TRACE(pen().isBrushMode() ? "methods" : "settings");
        // Each mode has its own size, so both are set to the same 5 pixels: 500 hundredths for a
        // method, 5 for a slot.
        pen().setSizeValue(500);
        pen().editStroke([](TStroke& stroke) { stroke.setWidth(5); });
        strokeWith(QPointingDevice::PointerType::Pen, y);
        EXPECT_LT(greenOf(colourAt({50, y})), 100);
        strokeWith(QPointingDevice::PointerType::Eraser, y);
        EXPECT_GT(greenOf(colourAt({50, y})), 240);
        strokeWith(QPointingDevice::PointerType::Pen, y);
        // Three pixels off the line, so that the pen's own width must be back and not just its
        // colour.
        EXPECT_LT(greenOf(colourAt({50, y + 3})), 100);
        pen().togglePenMode();
    }
}

} // namespace
} // namespace pictarelle
