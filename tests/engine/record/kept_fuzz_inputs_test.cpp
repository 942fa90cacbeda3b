// Inputs kept for the fuzz targets, made by the writers of their formats so that they are whole, of the lengths that
// the formats have in use, and of pictures several block rows high. The kept copies must be what the writers make
// today: PICTARELLE_WRITE_KEPT_INPUTS=1 writes them again.
#include "engine/io/byte_writer.h"
#include "engine/io/image/png.h"
#include "engine/paint/gradation/grad_mngr.h"
#include "engine/paint/method/pen_method_mngr.h"
#include "engine/paint/pen/pen_shape_obj.h"
#include "engine/paint/sets/set_files.h"
#include "engine/paint/tone/tone_mngr.h"
#include "engine/record/older/older_player.h"
#include "support/paths.h"
#include "support/rasters.h"
#include "support/test_picture.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace pictarelle {
namespace {

using enum eOlderCode;

// A stream of older records, each written field by field from the records that the player reads.
class COlderRecords {
public:
    template <class... Fields> COlderRecords& add(eOlderCode code, const Fields&... fields) {
        m_out.write(code, fields...);
        return *this;
    }
    // A stroke of `points` points along an arch over `centre`, `radius` to each side, its pressure rising and falling
    // again. In integers, so that the bytes are the same on every build.
    COlderRecords& stroke(eOlderCode pen, const SOlderStrokeSettings& settings, SPoint centre, int radius, int points) {
        std::vector<SOlderStrokePoint> along;
        for (int index = 0; index <= points; ++index) {
            // 0 at the ends, points * points at the top.
            const int rise = 4 * index * (points - index);
            const int half = SOlderStrokePoint::kFullPressure / 2;
            along.push_back(
                {{{centre.x - radius + 2 * radius * index / points, centre.y - radius / 2 * rise / (points * points)}},
                 static_cast<int16_t>(half + half * rise / (points * points))});
        }
        m_out.write(pen, settings, along.front(), static_cast<uint16_t>(along.size() - 1));
        for (size_t index = 1; index < along.size(); ++index) m_out.write(along[index]);
        return *this;
    }
    // The corners of the polygon that the record before begins.
    COlderRecords& corners(std::initializer_list<SOlderPoint> points) {
        m_out.write(static_cast<uint16_t>(points.size()));
        for (const SOlderPoint& point : points) m_out.write(point);
        return *this;
    }
    Bytes ended() { return add(End).m_out.take(); }

private:
    CByteWriter m_out;
};

SOlderStrokeSettings pen(uint8_t layer, SOlderColor color, int width) {
    constexpr uint16_t kOne = 256;
    // Size and transparency follow the pressure.
    return {layer, color, 3, 30 * kOne, static_cast<uint16_t>(width * kOne), kOne, 50 * kOne, 20 * kOne, 10 * kOne};
}

// A sitting of the kind that older streams hold: mostly strokes with each pen, on two layers of a canvas several
// block rows high, between the edits of layers and canvas.
Bytes sittingStream() {
    constexpr uint8_t kBelow = 0, kAbove = 1;
    const SOlderColor red{200, 30, 40}, blue{20, 60, 210}, ink{10, 10, 20};
    COlderRecords stream;
    stream.add(NewCanvas, SOlderSize{{96, 72}}).add(PaperColor, SOlderColor{250, 245, 230});
    stream.add(AddLayer, eBlendMode::Normal).add(SelectLayer, kAbove);
    // Hatching first, as a drawing begins.
    for (int line = 0; line < 12; ++line)
        stream.stroke(PenStroke, pen(kAbove, ink, 1 + line % 2), {20 + 5 * line, 30 + 3 * line}, 12 + line, 24);
    stream.stroke(PenStroke, pen(kAbove, ink, 2), {48, 42}, 36, 60);
    stream.stroke(PenStroke, pen(kAbove, ink, 1), {42, 54}, 24, 40);
    stream.stroke(WatercolorStroke, pen(kBelow, blue, 5), {54, 36}, 30, 45);
    stream.add(FillRect, kBelow, SOlderRect{{6, 48, 36, 18}}, red);
    stream.add(FillPolygon, kBelow, blue).corners({{{60, 6}}, {{90, 24}}, {{72, 42}}});
    stream.stroke(BlurStroke, pen(kBelow, blue, 4), {48, 45}, 27, 40);
    stream.add(Line, pen(kAbove, red, 1), uint16_t{0}, SOlderPoint{{3, 69}}, SOlderPoint{{93, 3}});
    stream.stroke(EraserStroke, pen(kAbove, ink, 3), {36, 36}, 18, 30);
    stream.stroke(Blur2Stroke, pen(kAbove, ink, 3), {60, 48}, 21, 30);
    stream.add(SetOpacity, kAbove, uint8_t{180}).add(SetBlendMode, kAbove, eBlendMode::Multiply);
    stream.add(CopyLayer, kAbove).add(ShiftLayer, uint8_t{2}, SOlderPoint{{4, -3}});
    stream.add(FlipHorizontal, uint8_t{2}).add(InvertColors, uint8_t{2}).add(SetVisible, uint8_t{2}, uint8_t{0});
    stream.add(Undo, kAbove).add(ClearRect, kAbove, SOlderRect{{24, 24, 12, 30}});
    stream.add(ClearPolygon, kBelow).corners({{{0, 0}}, {{18, 0}}, {{0, 24}}});
    stream.add(MoveLayer, uint8_t{2}, uint8_t{0}).add(MergeDown, uint8_t{1});
    stream.add(ResizeCanvas, SOlderSize{{104, 84}}, uint8_t{4}).add(RotateClockwise);
    stream.stroke(PenStroke, pen(kBelow, red, 2), {42, 54}, 30, 50);
    stream.add(Resample, SOlderSize{{90, 110}}).add(FlipVisibleVertical).add(Rotate180, kBelow);
    stream.add(ClearLayerUndo, kBelow).add(MergeVisible).add(ClearAllUndo);
    stream.stroke(PenStroke, pen(0, ink, 2), {45, 57}, 33, 60);
    return stream.ended();
}

// How the program's own lists are saved once a user has added to them.
Bytes toneSet() {
    CToneMngr tones;
    tones.addDefaults();
    tones.addTone({2, 300, 60, 30, 45, 4, true, {}});
    tones.addTone({7, 600, 85, 55, 0, 0, true, {}});
    tones.addPatternFromChannel(randomChannel({24, 24}), {.offset = {3, 5}, .scale = 150});
    return *writeSet(tones);
}

Bytes gradationSet() {
    CGradMngr gradations;
    gradations.addDefaults();
    gradations.getItem(1)->setRepeat({true, eGradShape::Radial, eGradMap::RoundTrip, eGradRepeatType::BothWays, 5});
    gradations.getItem(2)->stops().insertSlot(1, 0x6000, 0xC0408020, true);
    return *writeSet(gradations);
}

Bytes penShapeSet() {
    CPenShapeMngr shapes;
    shapes.addDefaults();
    CPenShapeObj tip({{eProfileCurve::Hollow, 250, 125}, {0, 700, 450, 333}, 1});
    tip.setImageFromChannel(randomChannel({32, 32}), false);
    tip.setImageSize(120);
    shapes.addCopy(tip);
    return *writeSet(shapes);
}

Bytes penMethodSet() {
    CPenMethodMngr methods;
    methods.addDefaults();
    methods.getItem(1)->setIcon(randomRaster({16, 16}));
    return *writeSet(methods);
}

// Taller than a piece of the PNG writer's, with a soft alpha.
Bytes tallImage() {
    TMTC image(24, 80);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.row(y)[x] = static_cast<uint32_t>(0x80 + y) << 24 | static_cast<uint32_t>(10 * x) << 16 | 3u * y;
    return *encodePng(image, 144, eAlpha::Keep);
}

struct SKeptInput {
    const char* target;
    const char* name;
    Bytes (*make)();
};

const SKeptInput kInputs[] = {
    {"images", "tall.png", tallImage},
    {"older_stream", "sitting", sittingStream},
    {"set_files", "saved-tones", toneSet},
    {"set_files", "saved-gradations", gradationSet},
    {"set_files", "saved-pen-shapes", penShapeSet},
    {"set_files", "saved-pen-methods", penMethodSet},
};

TEST(KeptFuzzInputs, AreWhatTheWritersMake) {
    const bool rewrite = std::getenv("PICTARELLE_WRITE_KEPT_INPUTS") != nullptr;
    for (const SKeptInput& input : kInputs) {
        const std::string path = std::string(PICTARELLE_TEST_DATA) + "/fuzz/" + input.target + "/" + input.name;
        const Bytes made = input.make();
        if (rewrite) {
            ASSERT_EQ(saveToFile(path, made), eStatus::Ok) << path;
        }
        const CResult<Bytes> kept = loadFromFile(path);
        ASSERT_TRUE(kept) << path;
        EXPECT_TRUE(*kept == made) << path << " is not what the writers make: PICTARELLE_WRITE_KEPT_INPUTS=1 writes it";
    }
}

TEST(KeptFuzzInputs, PlayOrLoadWhole) {
    std::optional<TEventPacket> stream = TEventPacket::scan(sittingStream());
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->info().largestCanvas, (SSize{104, 110}));
    CTestPicture picture{SSize{}};
    COlderPlayer player(picture.paper, std::move(*stream));
    ASSERT_TRUE(player.start("sitting"));
    while (player.playEventPacket()) {
    }
    EXPECT_FLOAT_EQ(player.stream().progress(), 100);
    player.finish(eEngineLevel::DabStepper);
    EXPECT_EQ(picture.paper.canvasSize(), (SSize{90, 110}));
    EXPECT_THAT(picture.prompts.warnings, testing::IsEmpty());

    const auto loadsAll = [](auto list, const Bytes& file) {
        const SSetReadResult read = readSet(file, list, eSetLoad::Replace);
        return read.status == eStatus::Ok && read.lost == 0 ? read.loaded : -1;
    };
    EXPECT_EQ(loadsAll(CToneMngr(), toneSet()), 5);
    EXPECT_EQ(loadsAll(CGradMngr(), gradationSet()), 4);
    EXPECT_EQ(loadsAll(CPenShapeMngr(), penShapeSet()), kDefaultShapeCount + 1);
    EXPECT_EQ(loadsAll(CPenMethodMngr(), penMethodSet()), kDefaultMethodCount);
}

} // namespace
} // namespace pictarelle
