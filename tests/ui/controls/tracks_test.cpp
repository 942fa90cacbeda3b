/*
 * Operates the sliders, track bars and dials with simulated mouse input and reads back positions,
 * values and angles. The fixture puts the control under test into a window that is shown and
 * active before input arrives. Where a CNumEdit is bound to a control, the tests read the result
 * from the field, which covers the link between the two as well.
 */
#include "ui/controls/values/direction_dials.h"
#include "ui/controls/values/my_track_bar.h"
#include "ui/controls/values/num_edit.h"
#include "ui/controls/values/track_bar.h"
#include "ui/controls/values/track_circle.h"
#include "ui/support/input.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <numbers>

namespace pictarelle {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A child keeps its size, where a window would be given one.
class Tracks : public testing::Test {
protected:
    // The window is the parent and so deletes the control; the returned reference is valid until
    // the fixture goes.
    template <class Control, class... Arguments> Control& make(Arguments... arguments) {
        auto& control = *new Control(arguments..., &m_window);
        control.show();
        m_window.resize(400, 300);
        showAndActivate(m_window);
        return control;
    }

    QWidget m_window;
};

TEST_F(Tracks, ASliderAndItsFieldFollowEachOther) {
    auto& slider = make<CTrackBar>(eTrackBarType::Inner, QSize(100, 16));
    CNumEdit edit({.defaultValue = 128});
    slider.bindEdit(edit);
    // The control is larger than its track by 4 pixels at either end and 1 above and below, hence
    // the 4 added to track positions in the drags.
    EXPECT_EQ(slider.size(), QSize(108, 18));
    EXPECT_EQ(slider.knobPos(), 50);

    // The 100 positions run from 0 to 99, so position 33 gives 33 * 255 / 99 = 85.
    drag(slider, {10, 5}, {4 + 33, 5});
    EXPECT_EQ(edit.value(), 85);
    // The right button steps towards the click, here left of the knob and so down by one. Shift
    // makes the step ten.
    click(slider, {10, 5}, {Qt::RightButton});
    EXPECT_EQ(edit.value(), 84);
    click(slider, {90, 5}, {Qt::RightButton, Qt::ShiftModifier});
    EXPECT_EQ(edit.value(), 94);
    drag(slider, {10, 5}, {300, 5});
    EXPECT_EQ(edit.value(), 255);

    slider.resize(208, 18);
    // Resizing keeps the value and not the position: 255 was at 99 and is now at 199.
    EXPECT_EQ(slider.knobPos(), 199);
}

TEST_F(Tracks, ACenteredScaleIsLinearInEachHalfAndAVerticalBarCountsUpward) {
    auto& slider = make<CTrackBar>(eTrackBarType::VerticalRight, QSize(10, 101));
    // Minimum, maximum and centre. Half the track covers 0 to 100 and the other half 100 to 500,
    // so 300 lies at 50 + 50 * 200 / 400 = 75.
    const SValueScale scale{0, 500, 100};
    EXPECT_EQ(slider.valueToPos(50, scale), 25);
    EXPECT_EQ(slider.valueToPos(300, scale), 75);
    // Position 25 from the top is 75 from the bottom.
    click(slider, {5, 4 + 25});
    EXPECT_EQ(slider.posToValue(scale), 300);
}

TEST_F(Tracks, TheMiddleLevelStaysBetweenTheOuterOnesEvenWithoutRoom) {
    auto& slider = make<CTrackBar>(eTrackBarType::LevelsInput, QSize(256, 1));
    slider.setLimit(true);
    slider.setKnobPosLimited(255, 2);
    slider.setKnobPosLimited(128, 1);
    drag(slider, {4 + 130, 5}, {300, 5});
    EXPECT_EQ(slider.knobPos(1), 253);

    slider.setKnobPosLimited(300, 0);
    EXPECT_EQ(slider.knobPos(0), 254);
    // With the outer knobs at 254 and 255 no position is left between them, and the middle one
    // must read as the low end of its scale.
    EXPECT_EQ(slider.posToValue({0.1F, 10}, 1), 0.1F);
}

TEST_F(Tracks, TheDialFoldsAnglesAndFollowsThePointer) {
    auto& dial = make<CTrackCircle>(41);
    // The dial folds 180 to -180, whereas a number field with kWrapAngle keeps 180.
    for (const auto& [given, folded] : {std::pair{180.F, -180.F}, {540.F, -180.F}, {-190.F, 170.F}}) {
        dial.setAngle(given);
        EXPECT_EQ(dial.angle(), folded);
    }
    CNumEdit edit({.min = -999, .max = 999, .wrapAround = kWrapAngle});
    dial.bindEdit(edit);
    click(dial, {20, 38});
    EXPECT_EQ(edit.value(), 90);
    dial.setCounterCW(true);
    click(dial, {20, 38});
    EXPECT_EQ(edit.value(), -90);
}

TEST_F(Tracks, AMappedBarDragsWithTheLeftButtonAndStepsWithTheRight) {
    auto& bar = make<TMyTrackBar>(QSize(201, 14));
    bar.setMapRange(-100, 100);
    // The bar has one pixel per value, so x = 130 stands for -100 + 130 = 30.
    drag(bar, {10, 5}, {130, 5});
    EXPECT_EQ(bar.getKnobValue(), 30);

    const QSignalSpy presses(&bar, &TMyTrack::pressed), releases(&bar, &TMyTrack::released);
    click(bar, {10, 5}, {Qt::RightButton});
    EXPECT_EQ(bar.getKnobValue(), 29);
    EXPECT_EQ(presses.size(), 0);
    EXPECT_EQ(releases.size(), 1);

    // The map range bounds a knob whose own range is wider.
    bar.setKnobRange(0, -300, 300);
    bar.setKnobValue(250);
    EXPECT_EQ(bar.getKnobValue(), 100);
}

TEST_F(Tracks, LockedKnobsKeepTheirOrderWhileDraggedButNotWhileStepped) {
    auto& bar = make<TMyTrackBar>(QSize(256, 14));
    bar.setKnobCount(3);
    for (const int index : {0, 1, 2}) bar.setKnobValue(10 + 100 * index, index);
    // The press alone brings knob 1 from 110 to 112. Letting go where knob 2 stands does not move
    // it further.
    press(bar, {112, 5});
    release(bar, {210, 5});
    EXPECT_EQ(bar.getKnobValue(1), 112);

    bar.setTrackLocked(false);
    drag(bar, {112, 5}, {230, 5});
    EXPECT_EQ(bar.getKnobValue(1), 230);
    // The middle between the neighbours at 10 and 210.
    bar.centreKnob(1);
    EXPECT_EQ(bar.getKnobValue(1), 110);

    bar.setTrackLocked(true);
    bar.setRightInc(5);
    bar.setKnobValue(112, 2);
    // A right click right of knob 1 steps it by 5, from 110 to 115 and past knob 2 at 112,
    // although the track is locked.
    click(bar, {111, 5}, {Qt::RightButton});
    EXPECT_EQ(bar.getKnobValue(1), 115);
}

TEST_F(Tracks, TheNeedleTurnsOnlyByItsUnlockedHandle) {
    auto& dial = make<TMyTrackDirection2>(QSize(60, 60));
    // The drag starts away from the needle's handle, which is at (46, 30) for direction 0, so
    // nothing turns.
    drag(dial, {10, 10}, {30, 55});
    EXPECT_EQ(dial.direction(), 0);
    drag(dial, {46, 30}, {30, 55});
    EXPECT_FLOAT_EQ(dial.direction(), kPi / 2);
    dial.setHandleLocked(true);
    drag(dial, {30, 46}, {5, 30});
    EXPECT_FLOAT_EQ(dial.direction(), kPi / 2);
}

TEST_F(Tracks, TheLightSlidesOnItsScaleAndNeverPointsUpward) {
    auto& dial = make<TMyTrackDirection3>(QSize(120, 170), 300);
    dial.setLightPosition(150, 100, kPi / 2);
    drag(dial, {92, 85}, {90, 115});
    EXPECT_NEAR(dial.spreadPercent(), 50, 1);
    // The target is up and to the left, but the direction stops at the horizontal.
    drag(dial, {60, 106}, {10, 20});
    EXPECT_FLOAT_EQ(dial.direction(), kPi);
    // Up is farther: distance 150 is picked up at y = 85 and 300 at y = 35. Drags beyond the ends
    // stop at 300 and 0.
    drag(dial, {60, 85}, {60, 5});
    EXPECT_EQ(dial.distance(), 300);
    drag(dial, {60, 35}, {60, 165});
    EXPECT_EQ(dial.distance(), 0);
}

} // namespace
} // namespace pictarelle
