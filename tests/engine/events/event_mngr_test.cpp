/*
 * Drives the event recorder through commands, strokes, undo, replay and failures, and checks what
 * ends up in its log. Most checks compare text such as "0/16 23/0 18/1", one group/operation pair
 * for each packet, so a test states both which settings were written and in what order. The
 * fixture points one settings object at its own stroke, tones, gradation and pen shape; a test
 * changes those objects, then records or draws, and the recorder finds out what changed. Recording
 * must have been started before this, which the fixture's constructor does.
 */
#include "engine/events/event_mngr.h"
#include "engine/events/packet_catalogue.h"
#include "engine/paint/gradation/gradation.h"
#include "engine/paint/pen/pen_render.h"
#include "engine/paint/stroke/stroke.h"
#include "engine/paint/stroke/stroke_mngr.h"
#include "support/allocation_failure.h"
#include "support/event_logs.h"
#include "support/rasters.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

// Small enough that the ten strokes of OnlyTheNewestEventsCanBeUndone overrun it.
constexpr int kRingSize = 4;

class Recorder : public testing::Test {
protected:
    // The two tones differ in size and pixels, so a switch between them is a real change. Tone 0
    // is selected so that each test starts from a known one.
    Recorder() {
        events.startRecording(kRingSize);
        tones.addPatternFromChannel(channelOf({{1, 2}, {3, 4}}));
        tones.addPatternFromChannel(channelOf({{5}}));
        tones.select(0);
    }

    // These two answer the headers that were added to the log.
    template <class... Packets> std::string record(const Packets&... packets) {
        // Taken before recording, so the answer also holds the setting packets that the recorder
        // puts ahead of the given ones.
        const size_t start = events.log().committedEnd();
        EXPECT_EQ(events.record(settings, packets...), eRecordResult::Ok);
        return headersOf(events.log(), start);
    }

    // The first point comes with beginStroke and the loop adds the others, so draw(1) adds none
    // and ends in 18/1. The x of each point is its index, which lets a test check their order.
    std::string draw(int pointCount = 1) {
        const size_t start = events.log().committedEnd();
        events.beginStroke(settings, {0, 0, 1});
        for (int index = 1; index < pointCount; ++index) events.addStrokePoint({static_cast<float>(index), 0, 1});
        EXPECT_EQ(events.endStroke(), eRecordResult::Ok);
        return headersOf(events.log(), start);
    }

    // The three pointers are unset until this runs. Afterwards strokes begin with 48/0, or 49/0
    // for a shape stroke, in place of 23/0.
    void usePenMethods() {
        settings.engineLevel = eEngineLevel::PenMethod;
        settings.render = &render;
        settings.strokeMngr = &strokeMngr;
        settings.penShape = &shape;
    }

    TStroke stroke;
    CGradObj colors{0x0000FF, 0xFF0000, "two"};
    CGradation gradation;
    CToneMngr tones;
    CPenRender render;
    CStrokeMngr strokeMngr;
    CPenShapeObj shape;
    // Keeps pointers to the members above, so a change to one of them reaches the next event
    // without touching this object. The colours must be declared earlier, because stops() is
    // called on them while this is built.
    SEventSettings settings{.currentLayer = 0,
                            .currentMask = 0,
                            .stroke = &stroke,
                            .gradation = &gradation,
                            .stops = &colors.stops(),
                            .tones = &tones};
    CEventMngr events;
};

TEST_F(Recorder, EachCommandIsPrecededByTheChangedSettingsThatItNeeds) {
    EXPECT_EQ(record(SInitPaperPacket{{8, 8}, {8, 8}}), "0/0 2/8");
    EXPECT_EQ(record(SClearLayerPacket{0}), "0/2 0/3 0/5 0/4 0/8 0/12 4/2");
    // A layer command may have changed the current layer.
    EXPECT_EQ(draw(), "0/8 0/13 0/16 0/17 0/18 23/0 18/1");
    // Nothing changed since the last stroke, so no setting is repeated.
    EXPECT_EQ(draw(), "23/0 18/1");

    stroke.setColor(0x123456);
    // The new colour is written here as 0/16, which is why the stroke after it does not bring 0/16
    // again.
    EXPECT_EQ(record(SGradientFillPacket{0, {0, 0}, {8, 0}}), "0/40 0/16 6/2");
    usePenMethods();
    stroke.setShapeStroke(true);
    EXPECT_EQ(draw(), "0/48 0/50 0/52 0/53 0/56 0/57 0/58 0/60 49/0 18/1");
    // Two commands, a fill and three strokes. Setting packets belong to the event that they
    // precede and are not counted.
    EXPECT_EQ(events.log().eventCount(), 6);
}

TEST_F(Recorder, StrokePointsGoInPacketsOfSixteen) {
    // 40 = 16 + 16 + 8. Group 17 carries the full packets on the way and group 18 the one that
    // closes the stroke.
    EXPECT_THAT(draw(40), EndsWith("23/0 17/16 17/16 18/8"));
    float expected = 0;
    for (const auto& packet : packetsOfType<SStrokePointsPacket>(events.log()))
        for (const SStrokePoint& point : packet.points()) EXPECT_EQ(point.x, expected++);
    // A sixteenth point alone does not send a packet off: the full packet waits and becomes the
    // closing one, so no empty 18/0 follows.
    EXPECT_EQ(draw(16), "23/0 18/16");
    EXPECT_EQ(events.log().eventCount(), 2);
}

TEST_F(Recorder, UndoAndRedoMoveTheEndOfTheLog) {
    // Entry n is the log after n events, beginning with the empty log.
    std::vector<Bytes> states{{}};
    for (int layer = 0; layer < 3; ++layer) {
        record(SClearLayerPacket{layer});
        states.push_back(bytesOfLog(events.log()));
    }
    for (const int count : {2, 1, 0}) {
        ASSERT_TRUE(events.undoEvent());
        EXPECT_EQ(bytesOfLog(events.log()), states[count]);
    }
    EXPECT_FALSE(events.undoEvent());
    ASSERT_TRUE(events.redoEvent() && events.redoEvent());
    EXPECT_EQ(bytesOfLog(events.log()), states[2]);
    EXPECT_EQ(events.log().eventCount(), 2);
    EXPECT_EQ(events.redoDepth(), 1);

    // A new event discards what could be redone. Dropping it then restores the old bytes but,
    // unlike an undo, leaves nothing to redo.
    draw();
    EXPECT_FALSE(events.redoEvent());
    ASSERT_TRUE(events.dropLastEvent());
    EXPECT_EQ(bytesOfLog(events.log()), states[2]);
    EXPECT_EQ(events.redoDepth(), 0);
}

TEST_F(Recorder, OnlyTheNewestEventsCanBeUndone) {
    for (int count = 0; count < 10; ++count) draw();
    EXPECT_EQ(events.undoDepth(), kRingSize);
    // Shrinking the ring keeps the two newest steps, so undoing until it refuses leaves 10 - 2 = 8
    // events.
    ASSERT_TRUE(events.resizeRing(2));
    while (events.undoEvent()) continue;
    EXPECT_EQ(events.log().eventCount(), 8);
    EXPECT_THAT(headersOf(events.log()), EndsWith("18/1"));
}

TEST_F(Recorder, AnUndoneSettingIsRecordedAgain) {
    draw();
    stroke.setColor(0x123456);
    draw();
    events.undoEvent();
    // Undo took the colour's packet out of the log along with the stroke. The recorder must forget
    // that it wrote it, or a replay would paint in the old colour.
    EXPECT_EQ(draw(), "0/8 0/16 23/0 18/1");
}

TEST_F(Recorder, PixelsOfAToneAreInTheLogExactlyOnce) {
    draw();
    stroke.setUseTone(true);
    tones.renameItem(0, "dots");
    // The first use stores the pixels and name in 0/36. Later uses refer to them through 0/37.
    EXPECT_EQ(draw(), "0/12 0/36 23/0 18/1");
    const STonePatternPacket stored = packetsOfType<STonePatternPacket>(events.log()).at(0);
    EXPECT_EQ(stored.tile.unpack(), channelOf({{1, 2}, {3, 4}}));
    EXPECT_EQ(stored.name(), "dots");

    // Redo brings the stored pixels back into the log, so a reference is enough.
    ASSERT_TRUE(events.undoEvent() && events.redoEvent());
    EXPECT_EQ(draw(), "0/8 0/37 23/0 18/1");
    // Now the event that held the pixels is gone as well, and a reference would point at nothing,
    // so they are stored again.
    ASSERT_TRUE(events.undoEvent() && events.undoEvent());
    EXPECT_THAT(draw(), HasSubstr("0/36"));
}

TEST_F(Recorder, GoingBackToAToneOrTipSelectsItAgain) {
    usePenMethods();
    stroke.setUseTone(true);
    ASSERT_TRUE(shape.setImageFromChannel(randomChannel({8, 8}, 1), true));
    // A copy of the tip must still be recognised as the stored one when it is put back below.
    const CPenShapeObj firstShape = shape;
    EXPECT_THAT(draw(), HasSubstr("0/44"));
    EXPECT_EQ(draw(), "0/37 0/45 48/0 18/1");
    EXPECT_EQ(draw(), "48/0 18/1");

    tones.select(1);
    ASSERT_TRUE(shape.setImageFromChannel(randomChannel({8, 8}, 2), true));
    EXPECT_EQ(draw(), "0/36 0/44 48/0 18/1");
    tones.select(0);
    shape = firstShape;
    EXPECT_EQ(draw(), "0/37 0/45 48/0 18/1");
}

TEST_F(Recorder, StartEventHoldsTheTimeAndNumbersTonesAfresh) {
    stroke.setUseTone(true);
    draw();
    tones.select(1);
    const size_t start = events.log().committedEnd();
    // Thursday 29 February 2024, 13:14:15.016.
    const std::chrono::system_clock::time_point now{std::chrono::milliseconds(1709212455016)};
    ASSERT_EQ(events.recordStart(settings, now), eRecordResult::Ok);
    EXPECT_EQ(headersOf(events.log(), start), "1/17 2/254");
    EXPECT_EQ(fromBytes<SSystemTime>(packetsOfType<SDataPacket>(events.log()).at(0).data),
              (SSystemTime{2024, 2, 4, 29, 13, 14, 15, 16}));
    tones.select(0);
    // Tone 0 was stored before the start event, yet its pixels are written again: references do
    // not reach back past a start.
    EXPECT_THAT(draw(), HasSubstr("0/36"));
}

TEST_F(Recorder, GradationIsRebuiltWhateverTheOrderOfItsSettings) {
    const SPoint end{40 << 16, 10 << 16};
    const SGradRepeat radial{.shape = eGradShape::Radial};
    gradation.setStops(&colors.stops());
    // Plays the form and points packets in log order on a new gradation and compares one pixel.
    // The stops are set by hand because the loop does not read them.
    const auto expectSameAfterReplay = [&] {
        draw();
        CGradation replayed;
        replayed.setStops(&colors.stops());
        for (const SRawPacket& raw : packetsOf(events.log())) {
            if (const auto form = decodePacket<SGradationFormPacket>(raw)) replayed.setMode(form->form);
            if (const auto points = decodePacket<SGradationPointsPacket>(raw))
                replayed.setPoints(points->start, points->end);
        }
        EXPECT_EQ(replayed.valueAt(3, 6), gradation.valueAt(3, 6));
    };
    gradation.setPoints({}, end);
    gradation.setMode(radial);
    // Setting the points before or after the radial mode gives different values at this pixel, as
    // the ASSERT_NE below confirms. The log therefore has to keep the order of the two calls, not
    // just their last values.
    const uint32_t onCircle = gradation.valueAt(3, 6);
    expectSameAfterReplay();
    gradation.setPoints({}, end);
    ASSERT_NE(gradation.valueAt(3, 6), onCircle);
    expectSameAfterReplay();
}

TEST_F(Recorder, AFailedEventLeavesNothingBehind) {
    draw();
    const Bytes before = bytesOfLog(events.log());
    stroke.setColor(0x123456);
    stroke.setUseTone(true);
    const SMaskResultPacket emptyText{.op = eMaskResultOp::PaintText, .coverage = packCoverage(TChannel(4, 4))};
    EXPECT_EQ(events.record(settings, STextStringPacket{" "}, emptyText), eRecordResult::Refused);
    EXPECT_EQ(events.record(settings, SFilterPacket<0>{2}), eRecordResult::Refused);
    {
        stroke.setUseTone(false);
        const CAllocationFailure failure(0);
        events.beginStroke(settings, {});
        // 6000 points of 12 bytes are 72000 bytes, more than a segment of 65536, so the log has to
        // ask for memory and fails. The points report nothing themselves; endStroke does, even
        // though memory is available again by then.
        for (int count = 0; count < 6000; ++count) events.addStrokePoint({});
    }
    EXPECT_EQ(events.endStroke(), eRecordResult::Refused);
    EXPECT_EQ(bytesOfLog(events.log()), before);

    stroke.setUseTone(true);
    // Settings written for the refused events count as unwritten, so all of them appear here.
    EXPECT_EQ(draw(), "0/12 0/36 0/16 23/0 18/1");
}

TEST_F(Recorder, CoverageLargerThanASegmentIsRecorded) {
    TChannel noise = randomChannel({400, 400}, 1);
    // 400 x 400 bytes of noise are 160000 before packing and hardly shrink, which takes the packet
    // past two segments.
    record(SColorRangePacket{}, SMaskResultPacket{.op = eMaskResultOp::ColorRange, .coverage = packCoverage(noise)});
    EXPECT_GT(events.log().segmentCount(), 2U);
    EXPECT_EQ(packetsOfType<SMaskResultPacket>(events.log()).at(0).coverage.box.unpack(), noise);
}

TEST_F(Recorder, EndMarkerClosesTheLogUntilItIsRemoved) {
    draw();
    const Bytes before = bytesOfLog(events.log());
    EXPECT_FALSE(events.removeEventFin());
    ASSERT_TRUE(events.appendEventFin());
    // While the marker stands, recording answers Ok but adds nothing.
    EXPECT_EQ(draw() + record(SClearLayerPacket{}), "");
    EXPECT_THAT(headersOf(events.log()), EndsWith("18/1 2/255"));
    ASSERT_TRUE(events.removeEventFin());
    EXPECT_EQ(bytesOfLog(events.log()), before);
    EXPECT_EQ(draw(), "0/8 23/0 18/1");
}

TEST_F(Recorder, RecordingGoesOnAfterTheLastReplayedEvent) {
    // Four packets without a body, two bytes each, so event n ends at byte 2n. The last is the end
    // marker.
    const Bytes loaded{2, 4, 2, 5, 2, 16, 2, 255};
    for (const auto& [replayed, kept] : {std::pair{2, "2/4 2/5"}, {4, "2/4 2/5 2/16"}}) {
        draw();
        events.setLoaded(logOf(loaded, 4));
        events.beginReplay();
        for (int count = 1; count <= replayed; ++count) events.markReplayedEvent(2 * count);
        // Each of the four events is a quarter: 2 give 50 and 4 give 100.
        EXPECT_EQ(events.replayProgress(), 25.0F * replayed);
        EXPECT_FALSE(events.undoEvent());
        ASSERT_TRUE(events.finishReplay());
        // Events that were not replayed are cut off, and so is the end marker when replay reached
        // it.
        EXPECT_EQ(headersOf(events.log()), kept);
        EXPECT_THAT(draw(), testing::StartsWith("0/0 0/2"));
    }
}

} // namespace
} // namespace pictarelle
