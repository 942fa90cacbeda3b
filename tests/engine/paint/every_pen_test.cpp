// What holds for every pen of every engine, whatever it passes through.
#include "engine/paint/method/pen_method_rec.h"
#include "support/paint_rig.h"
#include "support/rasters.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace pictarelle {
namespace {

constexpr SSize kCanvas{120, 90};
constexpr uint32_t kPenColor = 0x102030;

// One pen under test and what may be expected of it. select sets up a rig that is otherwise fresh,
// and the flags tell the tests which checks apply.
struct SPen {
    std::string name;
    std::function<void(CPaintRig&)> select;
    // Whether the ramp changes the image at all. Tests compare this for equality, so a pen marked
    // false must leave the image untouched.
    bool draws = true;
    bool takesChain = true; // Mask, tone and gradation.
    // Whether the pen moves pixels towards the stroke's colour, so that the gradation's colour can
    // be checked in the result.
    bool laysColor = false;
};

// GoogleTest finds this function by the type of its argument. It supplies the test names too, so
// pen names must be unique and hold only letters, digits and underscores.
void PrintTo(const SPen& pen, std::ostream* out) {
    *out << pen.name;
}

// A black bar, long enough for its turned corners to leave the box of the upright image.
CPenShapeObj turnedImageTip() {
    CPenShapeObj shape;
    shape.setImageFromChannel(filledChannel({44, 8}, 0), true);
    shape.setControl({.hardness = 1000});
    // The radius is read back from the shape, so the image has to be set first. Only the angle and
    // the minimum are new values here.
    shape.setSize({.radius = shape.getRadiusX100(), .angle = 600, .minimum = 300});
    return shape;
}

std::vector<SPen> allPens() {
    std::vector<SPen> pens;
    for (int method = 0; method < kDefaultMethodCount; ++method) {
        const std::string name = "Method" + std::to_string(method);
        // The returned function holds copies of the number and the shape, because it runs long
        // after this loop has ended.
        const auto withShape = [method](const CPenShapeObj& shape) {
            return [=](CPaintRig& rig) {
                rig.useMethod(method);
                rig.useShape(shape);
            };
        };
        const CPenShapeObj ellipse({.control = {.hardness = 500}, .size = {1400, 400, 300, 500}});
        pens.push_back(
            {.name = name, .select = [=](CPaintRig& rig) { rig.useMethod(method); }, .laysColor = method <= 2});
        pens.push_back({.name = name + "Ellipse", .select = withShape(ellipse), .laysColor = method <= 2});
        pens.push_back({.name = name + "Image", .select = withShape(turnedImageTip()), .laysColor = method <= 2});
    }
    // Each type appears at two engine levels, and the flags differ between them.
    for (int number = 0; number < kPenTypeCount; ++number) {
        const auto type = static_cast<ePenType>(number);
        const auto atLevel = [type](eEngineLevel level) {
            return [=](CPaintRig& rig) {
                rig.usePenType(type, level);
                if (type == ePenType::Blur2) rig.stroke.setWidth(10);
            };
        };
        const std::string name(getPenTypeKey(type));
        // At this level the types up to Blur2 draw, and only Pen heeds the mask, the tone and the
        // gradation.
        pens.push_back({name + "Level0", atLevel(eEngineLevel::SegmentDrawer), type <= ePenType::Blur2,
                        type == ePenType::Pen, type == ePenType::Pen});
        // Here Blur2 is the one type that does not draw. Types after it therefore draw at this
        // level only, and those before it at both.
        pens.push_back({name + "Level1", atLevel(eEngineLevel::DabStepper), type != ePenType::Blur2, true,
                        penTypeHas(type, kPenGradation)});
    }
    return pens;
}

// It starts outside the canvas and leaves it again, with the pressure rising all the way.
std::vector<SStrokePoint> pressureRamp() {
    return {{-6.3f, 20.2f, 0}, {22.5f, 38, 0.2f}, {47, 51.7f, 0.4f}, {70.1f, 40, 0.6f},
            {78, 68.4f, 0.8f}, {104.6f, 84, 1},   {140, 99, 1}};
}

// Hands over the place, the new pixel and the old one, and stops at the first that fails. Both
// images must have the same size.
template <class Test> bool everyPixel(const TMTC& after, const TMTC& before, Test holds) {
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (!holds(SPoint{x, y}, after.getPixel(x, y), before.getPixel(x, y))) return false;
    return true;
}

class EveryPen : public testing::TestWithParam<SPen> {
protected:
    // The colour is set after select, so whatever the pen's setup does to the stroke, the tests
    // start from the same colour.
    EveryPen() {
        GetParam().select(rig);
        rig.stroke.setColor(kPenColor);
    }

    // Draws the ramp, then requires pixels in closed columns to be unchanged. Pens that do not
    // take the chain are checked only for whether they draw.
    void expectDrawsOnlyInColumns(const std::function<bool(int)>& open) {
        rig.draw(pressureRamp());
        EXPECT_EQ(rig.image != before, GetParam().draws);
        if (!GetParam().takesChain) return;
        EXPECT_TRUE(everyPixel(rig.image, before,
                               [&](SPoint at, uint32_t now, uint32_t was) { return open(at.x) || now == was; }));
    }

    // This must be declared before the rig, which is built from it, and it stays as the untouched
    // copy for comparison.
    const TMTC before = randomRaster(kCanvas);
    CPaintRig rig{before};
};

TEST_P(EveryPen, DrawsOnlyInsideTheRectanglesThatItReports) {
    // The drawn rectangle comes back without the offset, so it is moved by (7, -5) before it is
    // compared with the image.
    if (rig.target.level != eEngineLevel::SegmentDrawer) rig.target.offset = {7, -5};
    SRect rect = rig.draw(pressureRamp());
    offsetRect(rect, rig.target.offset.x, rig.target.offset.y);
    EXPECT_EQ(rig.image != before, GetParam().draws);
    EXPECT_TRUE(rig.keptToSegmentRects());
    EXPECT_TRUE(sameOutside(rect, before, rig.image));
}

TEST_P(EveryPen, KeepsToTheMask) {
    // Canvas column x reads mask column x - 30. The mask is 40 wide, so columns 30 to 69 are open
    // and there is nothing beyond them.
    rig.useMask(filledChannel({40, kCanvas.height}, 255), {-30, 0});
    expectDrawsOnlyInColumns([](int x) { return x >= 30 && x < 70; });
}

TEST_P(EveryPen, KeepsToTheTone) {
    // The pattern is one open column and two closed ones, repeated across the canvas.
    rig.useTone(channelOf({{255, 0, 0}}));
    expectDrawsOnlyInColumns([](int x) { return x % 3 == 0; });
}

TEST_P(EveryPen, LeavesLockedAlphaAlone) {
    rig.target.alphaLocked = true;
    rig.draw(pressureRamp());
    EXPECT_EQ(rig.image != before, GetParam().draws);
    EXPECT_TRUE(
        everyPixel(rig.image, before, [](SPoint, uint32_t now, uint32_t was) { return alphaOf(now) == alphaOf(was); }));
}

TEST_P(EveryPen, PaintsTheGradationInPlaceOfItsColour) {
    // The gradation is pure red, so red may only rise and green and blue may only fall. The pen's
    // own colour has a red of just 0x10 and would darken the red of most pixels.
    rig.useGradation(0xFFFF0000);
    rig.draw(pressureRamp());
    EXPECT_EQ(rig.image != before, GetParam().draws);
    if (!GetParam().laysColor) return;
    EXPECT_TRUE(everyPixel(rig.image, before, [](SPoint, uint32_t now, uint32_t was) {
        return redOf(now) >= redOf(was) && greenOf(now) <= greenOf(was) && blueOf(now) <= blueOf(was);
    }));
}

TEST_P(EveryPen, IgnoresPointsThatCannotBeDrawn) {
    rig.draw(pressureRamp());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<SStrokePoint> points = pressureRamp();
    // The points go into the middle of the ramp: two are not numbers, two lie far out of range.
    // The stroke must continue from the good point before them to the next as if they were not
    // there.
    points.insert(points.begin() + 3, {{nan, 5, 1}, {5, 1e9f, 1}, {5, 5, nan}, {-40000, 5, 1}});

    // The second stroke needs a rig with the same setup and an unpainted image, or the two results
    // could not be compared.
    CPaintRig other(before);
    GetParam().select(other);
    other.stroke.setColor(kPenColor);
    other.draw(points);
    EXPECT_TRUE(samePixels(other.image, rig.image));
}

TEST_P(EveryPen, SurvivesPressuresAndAFirstPointOutOfRange) {
    const float infinity = std::numeric_limits<float>::infinity();
    // The stroke begins at an infinite place, has pressures far outside 0 to 1, and ends with the
    // same point twice, a step of no length.
    const SRect rect =
        rig.draw({{infinity, 0, 0}, {40, 40, -3}, {50, 44, 1e30f}, {60, 40, -1e30f}, {61, 40, 7}, {61, 40, 7}});
    EXPECT_TRUE(rig.keptToSegmentRects());
    EXPECT_TRUE(sameOutside(rect, before, rig.image));
    EXPECT_GE(rect.left, 0);
}

INSTANTIATE_TEST_SUITE_P(, EveryPen, testing::ValuesIn(allPens()), testing::PrintToStringParamName());

} // namespace
} // namespace pictarelle
