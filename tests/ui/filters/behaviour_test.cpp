/*
 * Opens filter dialogs in a running program and checks what the user would see: live previews in
 * the layer, linked fields, warnings and remembered values. Each test goes through the fixture's
 * open(), which runs the filter's action and calls the test's lambda while the dialog is up.
 * Accepted values carry over to later openings in the same test, so the order of the open() calls
 * matters. Controls are found by their captions, mnemonics included, and a changed caption makes
 * the lookup throw.
 */
#include "dialog_rig.h"
#include "engine/document/masks/mask_combine.h"
#include "engine/filters/catalogue.h"
#include "engine/io/image_file.h"
#include "engine/workspace/painting/resource_sets.h"
#include "support/filter_samples.h"
#include "support/rasters.h"
#include "support/replays.h"
#include "support/temp_folder.h"
#include "ui/canvas/draw_window.h"
#include "ui/controls/look/theme.h"
#include "ui/controls/values/direction_dials.h"
#include "ui/controls/values/my_track_bar.h"
#include "ui/filters/base/histogram.h"
#include "ui/filters/rendering/floor_preview.h"
#include "ui/sets/list/tool_list_view.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>

#include <filesystem>
#include <fstream>

namespace pictarelle {
namespace {

double read(QWidget& dialog, const QString& label) {
    return valueOf(dialog, label).read();
}

void clickOn(QWidget& dialog, const QString& label) {
    click(controlOf(dialog, label));
}

// A point of the box's image, in the box's own coordinates.
QPoint inImage(const TPreviewBox& box, QPoint point) {
    // boxRect() is in the image's coordinates, so subtracting its corner moves the point into the
    // box. Points outside the image are allowed, and some drags below end on one to test the
    // border.
    return point - box.boxRect().topLeft() + QPoint(1, 1);
}

// Taking a large layer and building the dialog, with its histogram and first preview, is a wait of its own.
TEST_F(FilterDialog, TheCursorIsBusyWhileTheDialogIsBuiltAndAnArrowWhileItRuns) {
    const auto shape = [] {
        return QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    };
    openPicture(randomRaster(kSize, 7));
    for (const eFilter filter : {eFilter::Levels, eFilter::Gauss, eFilter::Rotate}) {
        SCOPED_TRACE(filterInfo(filter).action);
        std::optional<Qt::CursorShape> whileBuilt, whileRun;
        // Adding a child sends ChildAdded to the parent at once, so the first such event on a
        // QDialog comes in the middle of its construction. If none came, the empty optional would
        // fail the comparison below.
        const CEventWatch watch([&](QObject& receiver, QEvent& event) {
            if (event.type() == QEvent::ChildAdded && qobject_cast<QDialog*>(&receiver) && !whileBuilt)
                whileBuilt = shape();
        });
        open(filter, [&](TFormFilter&) { whileRun = shape(); });
        EXPECT_EQ(whileBuilt, Qt::WaitCursor);
        EXPECT_EQ(whileRun, Qt::ArrowCursor);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST_F(FilterDialog, TypingPreviewsAfterAPauseAndThePreviewBoxAtOnce) {
    const TMTC plain = pixels();
    open(eFilter::Posterize, [&](TFormFilter& dialog) {
        const TMTC atOpening = pixels();
        EXPECT_FALSE(samePixels(atOpening, plain));
        // The typed 2 waits for the pause, so the layer still holds the opening preview. Switching
        // the preview does not wait: off restores the plain pixels and on draws with 2, hence the
        // checks against both rasters.
        type(dialog, "等级(&L)", "2");
        EXPECT_TRUE(samePixels(pixels(), atOpening));
        clickOn(dialog, "预览(&P)");
        EXPECT_TRUE(samePixels(pixels(), plain));
        clickOn(dialog, "预览(&P)");
        EXPECT_FALSE(samePixels(pixels(), plain));
        EXPECT_FALSE(samePixels(pixels(), atOpening));
        clickOn(dialog, "预览(&P)");
        click(dialog.okButton());
    });
    open(eFilter::Posterize, [&](TFormFilter& dialog) { EXPECT_EQ(read(dialog, "预览(&P)"), 0); });

    // After a restart the accepted 2 is gone and the field shows 4.
    program.restart();
    openPicture(plain);
    open(eFilter::Posterize, [&](TFormFilter& dialog) { EXPECT_EQ(read(dialog, "等级(&L)"), 4); });
}

TEST_F(FilterDialog, ABarPreviewsAtItsReleaseAndResetGoesBackToTheDefaults) {
    open(eFilter::HlsOld, [&](TFormFilter& dialog) {
        const TMTC atOpening = pixels();
        QWidget& hue = controlOf(dialog, "色相");
        press(hue, {40, 5});
        moveTo(hue, {20, 5});
        // Pending events are run first, so a preview queued by the move would show up in the next
        // check.
        QApplication::processEvents();
        EXPECT_TRUE(samePixels(pixels(), atOpening));
        release(hue, {20, 5});
        EXPECT_FALSE(samePixels(pixels(), atOpening));
        click(dialog.okButton());
    });
    open(eFilter::HlsOld, [&](TFormFilter& dialog) {
        EXPECT_LT(read(dialog, "色相"), 0);
        clickOn(dialog, "重设(R)");
        EXPECT_EQ(read(dialog, "色相"), 0);
    });
}

TEST_F(FilterDialog, OnlyTheVisiblePartOfALargePictureIsPreviewed) {
    constexpr uint32_t kGrey = 0xFF707070;
    program.newPicture({4000, 4000});
    paper().getCurLayer()->image.fillAll(kGrey);
    paper().loadLayerToFlow(paper().getCurLayerIndex(), true);
    program.window().zoomResetCentred();
    const SEdges visible = program.window().visibleRect();
    // The checks below need some picture outside the view: a narrow view centred on 4000 columns
    // leaves room for column left - 1.
    ASSERT_LT(visible.width(), 2000);
    for (const eFilter filter : {eFilter::Posterize, eFilter::PosterizeOld}) {
        open(filter, [&](TFormFilter&) {
            const CBlockVMTC& image = paper().getCurLayer()->image;
            EXPECT_NE(image.pixelClamped(visible.left, visible.top), kGrey);
            EXPECT_EQ(image.pixelClamped(visible.left - 1, visible.top), kGrey);
            EXPECT_EQ(image.pixelClamped(visible.left, visible.bottom), kGrey);
        });
    }
}

TEST_F(FilterDialog, AllOpenOnAThinLayerWhoseSelectionIsOutOfView) {
    openPicture(filterSubject({6000, 8}));
    program.window().zoomResetCentred();
    // The selection covers only columns 0 to 19 and the view starts further right, so no selected
    // pixel is visible while the previews are built.
    ASSERT_TRUE(paper().selectRect(paper().getCurLayerIndex(), eCombineMode::New, {0, 0}, {20, 8}));
    ASSERT_GT(program.window().visibleRect().left, 20);
    // grab() paints the dialog into a pixmap, so the drawing code of each one runs as well.
    for (const SFilterInfo& info : filterCatalogue())
        if (info.hasDialog()) open(info.filter, [](TFormFilter& dialog) { dialog.grab(); });
    EXPECT_EQ(program.boxes.takeTexts(), QStringList());
}

TEST_F(FilterDialog, AutomaticLevelsAndThresholdFollowTheHistogram) {
    // Red is 20, green 100 and blue 40 everywhere except in one pixel, which has 230, 100 and 200.
    TMTC subject = filledRaster(kSize, 0xFF146428);
    subject.setPixel(3, 3, 0xFFE664C8);
    openPicture(subject);
    open(eFilter::Levels, [&](TFormFilter& dialog) {
        type(dialog, "输入黑点", "50");
        clickOn(dialog, "自动调整(&A)");
        EXPECT_EQ(read(dialog, "输入黑点"), 0);
        childOf<QComboBox>(dialog).setCurrentIndex(SFltLevels::kRed);
        EXPECT_EQ(read(dialog, "输入黑点"), 20);
        EXPECT_EQ(read(dialog, "输入白点"), 230);
        // The first entry belongs to the channel shown at opening, then come red, green and blue.
        // Green has the single value 100, and as black must stay below white it gets 99.
        EXPECT_EQ(paramsOf<SFltLevels>(dialog).inputBlack, (SFltLevels::TChannels{0, 20, 99, 40}));
        clickOn(dialog, "预设值(&D)");
        EXPECT_TRUE(paramsOf<SFltLevels>(dialog) == SFltLevels());
    });

    subject.fillAll(0xFF282828);
    subject.setPixel(3, 3, 0xFFC8C8C8);
    openPicture(subject);
    open(eFilter::Threshold, [&](TFormFilter& dialog) {
        clickOn(dialog, "自动调整(&A)");
        // Halfway between the two greys present, 0x28 = 40 and 0xC8 = 200: (40 + 200) / 2 = 120.
        EXPECT_EQ(read(dialog, "门槛(&T)"), 120);
        // Sunken: shadowed above and to the left, lit on the other two sides.
        const QImage shown = childOf<CHistogram>(dialog).grab().toImage();
        const QRgb shadow = theme::kShadow.rgb(), light = QColor(Qt::white).rgb();
        EXPECT_EQ(shown.size(), QSize(258, 102));
        EXPECT_EQ(std::tuple(shown.pixel(128, 0), shown.pixel(0, 50)), std::tuple(shadow, shadow));
        EXPECT_EQ(std::tuple(shown.pixel(257, 50), shown.pixel(128, 101)), std::tuple(light, light));
    });
}

TEST_F(FilterDialog, TheInputLevelsNeverCross) {
    open(eFilter::Levels, [&](TFormFilter& dialog) {
        // The field being typed in gives way and the other end stays: white 10 against black 50
        // becomes 51, black 200 against white 150 becomes 149.
        type(dialog, "输入黑点", "50");
        type(dialog, "输入白点", "10");
        EXPECT_EQ(paramsOf<SFltLevels>(dialog).inputWhite[0], 51);
        type(dialog, "输入白点", "150");
        type(dialog, "输入黑点", "200");
        EXPECT_EQ(paramsOf<SFltLevels>(dialog).inputBlack[0], 149);
        EXPECT_EQ(paramsOf<SFltLevels>(dialog).inputWhite[0], 150);

        clickOn(dialog, "预设值(&D)");
        // One pixel is one level on this slider. Moving black to 55 takes the middle knob along,
        // to halfway between 55 and 255, which is 155.
        auto& slider = childOf<CTrackBar>(dialog);
        const QPoint levelZero = slider.barRect().topLeft();
        drag(slider, levelZero, levelZero + QPoint(55, 0));
        EXPECT_EQ(read(dialog, "输入黑点"), 55);
        EXPECT_EQ(slider.knobPos(1), 155);
    });
    open(eFilter::LevelsOld, [&](TFormFilter& dialog) {
        // The middle is again halfway, rounded down: (40 + 255) / 2 = 147. The second drag has to
        // start at 147, where the knob now stands.
        auto& input = childOf<TMyTrackBar>(controlOf(dialog, "色阶输入"));
        drag(input, {0, 5}, {40, 5});
        EXPECT_EQ(paramsOf<SFltLevelsOld>(dialog).inputMiddle, 147);
        drag(input, {147, 5}, {100, 5});
        EXPECT_EQ(paramsOf<SFltLevelsOld>(dialog).inputMiddle, 100);
    });
}

TEST_F(FilterDialog, LinkedFieldsFollowOneAnother) {
    open(eFilter::Gamma, [&](TFormFilter& dialog) {
        clickOn(dialog, "与拖曳棒同步(&S)");
        type(dialog, "绿(&G)", "0.75");
        EXPECT_TRUE(paramsOf<SFltGamma>(dialog) == (SFltGamma{0.75f, 0.75f, 0.75f}));
    });
    open(eFilter::HueSat, [&](TFormFilter& dialog) {
        // Each state of the box keeps its own saturation, so -100 vanishes at the first click and
        // returns at the second. The third click leaves the other state on, which gives the
        // defaults button that to reset too.
        type(dialog, "彩度(&S)", "-100");
        clickOn(dialog, "浓度(&M)");
        EXPECT_EQ(read(dialog, "彩度(&S)"), 0);
        clickOn(dialog, "浓度(&M)");
        EXPECT_EQ(read(dialog, "彩度(&S)"), -100);
        clickOn(dialog, "浓度(&M)");
        clickOn(dialog, "预设值(&D)");
        EXPECT_TRUE(paramsOf<SFltHueSat>(dialog) == SFltHueSat());
    });

    openPicture(filterSubject({4000, 100}));
    open(eFilter::Scale, [&](TFormFilter& dialog) {
        type(dialog, "宽度(&W)", "1234");
        // 1234 / 4000 is 30.85 %, and 30.85 rows round to 31.
        EXPECT_TRUE(paramsOf<SFltScale>(dialog) == (SFltScale{1234, 31}));
        // The width stops at 10000 pixels, so 4000 columns allow at most 250 %, and the field
        // itself is corrected to that.
        type(dialog, "高度(&H) %", "400");
        EXPECT_EQ(read(dialog, "高度(&H) %"), 250);
        EXPECT_TRUE(paramsOf<SFltScale>(dialog) == (SFltScale{10000, 250}));
        clickOn(dialog, "重设(&R)");
        EXPECT_TRUE(paramsOf<SFltScale>(dialog) == (SFltScale{4000, 100}));
    });
    // The largest size need not be a whole percentage.
    openPicture(filterSubject({3000, 30}));
    // 10000 / 3000 is 333.3 %, which gives 100 rows from 30. Cutting it to 333 % would give only
    // 9990 columns.
    open(eFilter::Scale, [&](TFormFilter& dialog) {
        type(dialog, "高度(&H) %", "400");
        EXPECT_TRUE(paramsOf<SFltScale>(dialog) == (SFltScale{10000, 100}));
    });
}

TEST_F(FilterDialog, TheGradientMapPicksAGradationWithoutChangingThePainters) {
    CGradMngr& gradations = program.workspace().sets().gradations;
    ASSERT_GT(gradations.count(), 3);
    gradations.select(1);
    open(eFilter::GradientMap, [&](TFormFilter& dialog) {
        // Compares the stops in the dialog's parameters, not the mark in the list, because the
        // parameters are what the dialog hands on.
        const auto shows = [&](int index) {
            return paramsOf<SFltGradientMap>(dialog).stops.equals(gradations.getItem(index)->stops());
        };
        EXPECT_TRUE(shows(1));
        auto& view = childOf<CToolListView>(dialog);
        const TMTC atOpening = pixels();
        click(view, view.cellRect(2).center());
        EXPECT_TRUE(shows(2));
        EXPECT_FALSE(samePixels(pixels(), atOpening));
        QTest::keyClick(&view, Qt::Key_Right);
        EXPECT_TRUE(shows(3));

        // The action is taken by position, and the text check catches a change in the menu's
        // order.
        QAction* largeList = childOf<QMenu>(dialog).actions().at(5);
        EXPECT_EQ(largeList->text(), "列表显示(大)");
        largeList->trigger();
        EXPECT_EQ(view.viewStyle().viewStyle, eToolListViewStyle::List);
        EXPECT_EQ(view.viewStyle().itemSize, 40);
        saveShot(dialog, "gradationList");
        QTest::keyClick(&view, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    // The dialog ended on 3, yet the set's own selection is still 1.
    EXPECT_EQ(gradations.curIndex(), 1);
    EXPECT_TRUE(replaysAlike(paper()));
}

TEST_F(FilterDialog, OkRefusesEmptyAndOutOfRangeFields) {
    // Values such as 51 for 0 to 50 or -201 for -200 to 200 lie one step outside. "-7." still
    // reads as a number and gets the range warning, while "1.." does not and gets the one for
    // wrong text.
    const struct {
        eFilter filter;
        QString label, typed, warning;
    } cases[] = {
        {eFilter::Wave, "横波数量(&H)", "51", "请把数 设在 0 ～ 50 之间！"},
        {eFilter::Wave, "纵波强度(&X)", "", "有空白的地方！"},
        {eFilter::Tile, "&B", "256", "请把不透明 设在 0 ～ 255 之间！"},
        {eFilter::Tile, "瓷砖宽度(&W)", "-7.", "请把宽度 设在 8 ～ 512 之间！"},
        {eFilter::Cloud, "高度(&H)", "151", "请把高度 设在 20 ～ 150 之间！"},
        {eFilter::Floor, "&X", "-201", "请把X  设在 -200 ～ 200 之间！"},
        {eFilter::Gauss, "强度(&S)", "", "模糊强度是必要的！"},
        {eFilter::Gauss, "强度(&S)", "10.5", "请把模糊强度 设在 0 ～ 10 之间！"},
        {eFilter::Gauss, "强度(&S)", "1..", "因为是不正确的文字，所以数值无法读取！"},
    };
    for (const auto& tested : cases) {
        open(tested.filter, [&](TFormFilter& dialog) {
            type(dialog, tested.label, tested.typed);
            // Typing can raise warnings of its own, so they are thrown away here and the list read
            // after the click holds just the one from OK.
            program.boxes.takeTexts();
            showAndActivate(dialog);
            click(dialog.okButton());
            EXPECT_EQ(program.boxes.takeTexts(), QStringList(tested.warning));
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.focusWidget(), &controlOf(dialog, tested.label));
        });
    }
}

TEST_F(FilterDialog, GaussTakesTypedDecimalsButRemembersTenths) {
    open(eFilter::Gauss, [&](TFormFilter& dialog) {
        type(dialog, "强度(&S)", "1.25");
        // The open dialog works with the full 1.25, but the value kept for the next opening has
        // one decimal and comes back as 1.2.
        EXPECT_EQ(paramsOf<SFltGauss>(dialog).sigma, 1.25f);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    });
    open(eFilter::Gauss, [&](TFormFilter& dialog) { EXPECT_EQ(paramsOf<SFltGauss>(dialog).sigma, 1.2f); });
}

TEST_F(FilterDialog, PreviewBoxesPanAndPickCentres) {
    open(eFilter::MotionBlurOld, [&](TFormFilter& dialog) {
        auto& box = childOf<TActualSizePreview>(dialog);
        // The 128-pixel window starts centred: (200 - 128) / 2 = 36 and (150 - 128) / 2 = 11. The
        // picture follows the pointer, so 10 to the left gives 36 + 10 = 46, and 40 down would
        // give 11 - 40 = -29, which stops at 0.
        EXPECT_EQ(box.area(), (SRect{36, 11, 128, 128}));
        drag(box, {60, 60}, {50, 100});
        EXPECT_EQ(box.area(), (SRect{46, 0, 128, 128}));
    });
    open(eFilter::ZoomBlurOld, [&](TFormFilter& dialog) {
        auto& box = childOf<TPreviewBox>(dialog);
        click(box, inImage(box, {96, 64}));
        // This box stretches the picture to 128 by 128 whatever its shape: 96 / 128 * 200 = 150
        // and 64 / 128 * 150 = 75.
        EXPECT_EQ(paramsOf<SFltZoomBlurOld>(dialog).center, (SPoint{150, 75}));
    });
    open(eFilter::Twist, [&](TFormFilter& dialog) {
        auto& box = childOf<TFittedPreview>(dialog);
        drag(box, inImage(box, {80, 60}), inImage(box, {44, -10}));
        // The centre is a fraction of the shown size: 44 / 176 = 0.25, and the -10 is held at 0.
        EXPECT_EQ(paramsOf<SFltTwist>(dialog).center, (SPointF{0.25f, 0}));
        clickOn(dialog, "显示原寸(&Z)");
        EXPECT_EQ(childOf<TActualSizePreview>(dialog).imageSize(), QSize(176, 150));
        clickOn(dialog, "重设(R)");
        EXPECT_TRUE(paramsOf<SFltTwist>(dialog) == SFltTwist());
        EXPECT_TRUE(box.isVisible());
    });
}

TEST_F(FilterDialog, TheLightIsPlacedAndAimedAndOnlyItsPlaceIsForgotten) {
    SFltLight accepted;
    open(eFilter::Lighting, [&](TFormFilter& dialog) {
        const auto light = [&] { return paramsOf<SFltLighting>(dialog).lights.at(0); };
        childOf<QComboBox>(dialog).setCurrentIndex(2);
        EXPECT_TRUE(light() == defaultLight(eLightType::Spot));

        auto& box = childOf<TFittedPreview>(dialog);
        drag(box, inImage(box, {10, 10}), inImage(box, {-51, 0}));
        // Unlike the twist's centre, a light may stand outside the picture: -51 / 204 = -0.25.
        EXPECT_EQ(light().position, (SPointF{-0.25f, 0}));

        // The needle points down and to the left. Turning it to the right leans the side view the other way.
        auto& top = childOf<TMyTrackDirection2>(dialog);
        drag(top, {17, 39}, {50, 28});
        EXPECT_EQ(light().azimuth, 0);
        // Ten degrees in radians, negative for a lean to the right.
        EXPECT_FLOAT_EQ(light().tilt, -0.17453292f);
        // The arrow's handle is 21 pixels from the light, which stands at (70, 151).
        drag(childOf<TMyTrackDirection3>(dialog), {73, 172}, {40, 182});
        // From (70, 151) to (40, 182) is 30 left and 31 down, and atan(30 / 31) is about 0.77,
        // inside the tolerance. Leaning to the left also turns the azimuth by half a circle, from
        // 0 to -pi.
        EXPECT_NEAR(light().tilt, 0.78, 0.02);
        EXPECT_NEAR(light().azimuth, -3.1416, 0.001);

        accepted = light();
        QApplication::processEvents();
        saveShot(dialog, "spotlight");
        click(dialog.okButton());
    });
    accepted.position = {0.5f, 0.5f};
    open(eFilter::Lighting,
         [&](TFormFilter& dialog) { EXPECT_TRUE(paramsOf<SFltLighting>(dialog).lights.at(0) == accepted); });
}

TEST_F(FilterDialog, EachRenderingDialogKeepsItsOwnCustomColoursAndStoresThemOnOk) {
    const QRgb kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
    // Qt keeps its custom colours in one list for the whole application, so a dialog with colours
    // of its own has to put the old ones back. This value is compared at the end.
    const QRgb othersBefore = QColorDialog::customColor(0).rgb();
    // Opens the box's colour dialog, notes its first custom colour, adds one (or none) and cancels the colour.
    const auto firstCustom = [](QWidget& box, std::optional<QRgb> added = {}) {
        QRgb seen = 0;
        // Must exist before the click: the colour dialog runs inside click(), and `seen` is filled
        // by the time that returns.
        const CExpectedDialog user([&](QWidget& widget) {
            auto& colours = dynamic_cast<QColorDialog&>(widget);
            seen = QColorDialog::customColor(0).rgb();
            if (added) {
                colours.setCurrentColor(*added);
                for (QPushButton* button : colours.findChildren<QPushButton*>())
                    if (button->text().contains("Custom") || button->text().contains("自定义")) click(*button);
            }
            colours.reject();
        });
        click(box);
        return seen;
    };
    const auto floor = [&](bool ok, std::function<void(QWidget&)> use) {
        open(eFilter::Floor, [&](TFormFilter& dialog) {
            use(controlOf(dialog, "色(&C)"));
            if (ok) dialog.accept();
        });
    };

    // Red is added but the floor dialog is cancelled, so the next opening sees white again. Green
    // is seen at once by the second click in the same dialog and, after OK, by a later opening.
    floor(false, [&](QWidget& box) { EXPECT_EQ(firstCustom(box, kRed), kWhite); });
    floor(true, [&](QWidget& box) {
        EXPECT_EQ(firstCustom(box, kGreen), kWhite);
        EXPECT_EQ(firstCustom(box), kGreen);
    });
    open(eFilter::Lighting, [&](TFormFilter& dialog) {
        // Lighting does not see the floor's green, and its two colour boxes share one list.
        EXPECT_EQ(firstCustom(controlOf(dialog, "色(&C)"), kBlue), kWhite);
        EXPECT_EQ(firstCustom(controlOf(dialog, "色(&A)")), kBlue);
        dialog.accept();
    });
    floor(false, [&](QWidget& box) { EXPECT_EQ(firstCustom(box), kGreen); });
    open(eFilter::Tile, [&](TFormFilter& dialog) {
        const CExpectedDialog user([&](QWidget& colours) {
            EXPECT_EQ(QColorDialog::customColor(0).rgb(), kWhite);
            static_cast<QDialog&>(colours).reject();
        });
        QTest::keyClick(&dialog, Qt::Key_1, Qt::ControlModifier);
    });
    EXPECT_EQ(QColorDialog::customColor(0).rgb(), othersBefore);
}

TEST_F(FilterDialog, TheFloorsArrowsTurnTheCamera) {
    paper().setLayerLockAlpha(paper().getCurLayerIndex(), true);
    open(eFilter::Floor, [&](TFormFilter& dialog) {
        auto& box = childOf<TFloorPreview>(dialog);
        const QPoint middle = inImage(box, {128, 96});
        // Starts on the arrow 12 pixels above the middle. The 20 pixels upwards give 20 for the
        // vertical rotation, and the 30 sideways do not count towards it.
        drag(box, middle + QPoint(0, -12), middle + QPoint(30, -32));
        EXPECT_EQ(read(dialog, "纵旋转(&P)"), 20);
        drag(box, middle + QPoint(12, 0), middle + QPoint(22, 0));
        EXPECT_EQ(read(dialog, "横旋转(&H)"), 354);
        valueOf(dialog, "垂直位置").write(200);
        // The bar's number is not the parameter's: 200 on the bar is a cameraY of 0.
        EXPECT_EQ(paramsOf<SFltFloor>(dialog).cameraY, 0);
        EXPECT_FALSE(controlOf(dialog, "留下当前的图层(&B)").isEnabled());
    });
}

TEST_F(FilterDialog, AFloorWithATextureFileReplaysWithoutThatFile) {
    const CTempFolder folder;
    const std::string texture = folder.file("wood.png"), broken = folder.file("broken.png");
    ASSERT_TRUE(pngSaveImage(texture, filledRaster({8, 8}, 0xFFFF0000), 72, eAlpha::Drop));
    std::ofstream(broken) << "not a picture";

    open(eFilter::Floor, [&](TFormFilter& dialog) {
        // One path per attempt, in this order. The option only counts as chosen after a file that
        // loads, so the first two tries leave it off.
        program.boxes.files = {"", broken, texture};
        for (const bool loads : {false, false, true}) {
            showAndActivate(dialog);
            clickOn(dialog, "选取文件(&2)");
            EXPECT_EQ(read(dialog, "选取文件(&2)"), loads);
        }
        EXPECT_EQ(program.boxes.takeTexts(),
                  QStringList("无法打开图像文件！\n    path = " + QString::fromStdString(broken)));
        dialog.accept();
    });
    const uint32_t onFloor = pixels().getPixelClamped(10, kSize.height - 1);
    // The texture is pure red, so a pixel in the bottom row, where the floor lies, shows whether
    // it was used.
    EXPECT_GT(redOf(onFloor), 200);
    EXPECT_LT(greenOf(onFloor), 10);
    // Removed before the replay, so the recorded picture cannot depend on reading the file again.
    std::filesystem::remove(texture);
    EXPECT_TRUE(replaysAlike(paper()));
}

} // namespace
} // namespace pictarelle
