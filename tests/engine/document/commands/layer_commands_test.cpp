// The commands on the list of layers, their attributes and their tree.
#include "engine/document/commands/pasted_image.h"
#include "engine/document/commands/rendered_text.h"
#include "engine/document/layers/layer_geometry.h"
#include "engine/document/paper_history.h"
#include "engine/events/packets/layers.h"
#include "engine/paint/fill/ellipse_filler.h"
#include "support/allocation_failure.h"
#include "support/event_logs.h"
#include "support/layers.h"
#include "support/picture_snapshot.h"
#include "support/rasters.h"
#include "support/test_picture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace pictarelle {
namespace {

using testing::ElementsAre;
using enum eLayerTransform;

// Stands at namespace scope because the calls that RUN wraps sit in lambdas that capture nothing,
// and such a lambda can still name a constant or a static.
constexpr eLayerCopy kAll = eLayerCopy::Attributes;

// A 64 x 48 canvas with a selection. Layer 1 heads a group with layer 2. Layer 3 is current and reaches past the
// canvas.
class CTreePicture : public CTestPicture {
public:
    // CTestPicture brings the bottom layer, so the three added here get the indexes 1 to 3. Layer
    // 3 ends up at bounds {-6, -4, 74, 56}: its offset {6, 4} is how far the image reaches past
    // the canvas on the left and at the top, which leaves 10 columns on the right and 8 rows at
    // the bottom.
    CTreePicture() {
        addLayer(randomRaster({64, 48}, 1));
        addLayer(randomRaster({64, 48}, 2));
        paper.getLayer(2)->setDepth(1);
        addLayer(randomRaster({80, 60}, 3), {6, 4});
        paper.getLayer(3)->setDepth(0);
        select({20, 5, 30, 20});
        paper.updateAll();
    }

    // The last character of each layer's name and its depth, from the bottom, with a star on the current layer.
    std::string tree() const {
        // The untouched fixture gives 1:0 2:0 3:1 4:0*. The digit is one more than the index only
        // until a layer moves, so it tells which layer went where. Taking the last character needs
        // a name that is not empty and ends in a single-byte character.
        std::string text;
        for (const auto& layer : paper.layers()) {
            text += std::string(text.empty() ? "" : " ") + layer->name.back() + ':' + std::to_string(layer->depth());
            if (layer->index == paper.getCurLayerIndex()) text += '*';
        }
        return text;
    }
};

// Googletest builds a new fixture object for each TEST_F, so each test starts from the untouched
// tree.
class LayerCommands : public testing::Test, public CTreePicture {};

// Yields two initialisers, the text of the call and a function that makes it, which fill an SCall
// in order. The commas of the call do not split the macro's argument, since they stand within the
// call's own parentheses.
#define RUN(call) #call, [](TPaper & target) { return target.call; }

// A plain function pointer is enough, as a lambda without captures converts to one. For that
// reason the local images and point lists that the calls use are static.
struct SCall {
    const char* text;
    bool (*run)(TPaper&);
};

// The numbers are written out and not taken from the code under test, so that a renumbering there
// shows up as a failure.
TEST(CommandEvents, HaveTheGroupAndOperationThatReplaysKnow) {
    struct SCase {
        int group, op;
        SCall call;
    };
    static const TMTC image = randomRaster({9, 9});
    static const SPointF triangle[] = {{1, 1}, {60, 5}, {30, 40}};
    // Some calls give another operation according to the picture. Layer 3 spans {-6, -4, 74, 56}.
    // Moved by {6, -8} it spans {0, -12, 80, 48} and still covers the canvas, which is operation
    // 6; moved by {7, 0} its left edge would be at 1, which is operation 7. Likewise {-10, 4} is
    // as far as operation 12 goes, and {0, -9} is one row too far. Layer 1 heads a group, so
    // deleting, moving or hiding it falls under group 5.
    const SCase cases[] = {
        {4, 0, {RUN(newLayerAbove(eBlendMode::Multiply))}},
        {4, 11, {RUN(insertLayerEx(1, {{64, 48}}, 0xFF000000, "a"))}},
        {4, 1, {RUN(deleteLayerOrGroup(2))}},
        {5, 8, {RUN(deleteLayerOrGroup(1))}},
        {4, 2, {RUN(clearLayer(3))}},
        {4, 3, {RUN(duplicateLayer(3))}},
        {4, 4, {RUN(moveLayer(3, 0))}},
        {4, 5, {RUN(mergeDown(2))}},
        {4, 10, {RUN(mergeDownEx(2, 0x30003))}},
        {4, 6, {RUN(offsetLayer(3, {6, -8}))}},
        {4, 7, {RUN(offsetLayer(3, {7, 0}))}},
        {5, 9, {RUN(offsetLayer(1, {7, 0}))}},
        {4, 12, {RUN(offsetLayerAndMask(3, {-10, 4}))}},
        {4, 13, {RUN(offsetLayerAndMask(3, {0, -9}))}},
        {5, 10, {RUN(offsetLayerAndMask(1, {1, 1}))}},
        {4, 8, {RUN(cropLayerToCanvas(3))}},
        {4, 16, {RUN(setLayerBlendMode(1, eBlendMode::Add))}},
        {4, 17, {RUN(setLayerOpacity(1, 9))}},
        {4, 18, {RUN(setVisibleOrGroup(2, false))}},
        {5, 16, {RUN(setVisibleOrGroup(1, false))}},
        {4, 19, {RUN(renameLayer(0, "a"))}},
        {4, 20, {RUN(setLayerLockAlpha(kCurrentLayer, {}))}},
        {4, 21, {RUN(setLayerDissolve(3, {true, 9}))}},
        {4, 24, {RUN(setLayerAlpha(3, 9))}},
        {4, 25, {RUN(invertLayerAlpha(3))}},
        {10, 21, {RUN(maskToLayerAlpha(3))}},
        {4, 32, {RUN(transformLayer(3, FlipHorizontal))}},
        {4, 33, {RUN(transformLayer(3, FlipVertical))}},
        {4, 34, {RUN(transformLayer(3, Rotate180))}},
        {4, 35, {RUN(transformLayer(3, InvertColors))}},
        {4, 36, {RUN(rotateLayer90(3, eTurn::Clockwise))}},
        {4, 37, {RUN(rotateLayer90(3, eTurn::CounterClockwise))}},
        {4, 38, {RUN(rotateLayer(3, 30))}},
        {4, 39, {RUN(scaleLayer(3, {30, 30}))}},
        {4, 50, {RUN(transformSelection(3, Rotate180))}},
        {4, 51, {RUN(transformSelection(3, InvertColors))}},
        {2, 18, {RUN(transformVisibleLayers(Rotate180))}},
        {2, 19, {RUN(transformVisibleLayers(InvertColors))}},
        {2, 2, {RUN(resizeCanvasEx({70, 70}, 4, kAll))}},
        {2, 3, {RUN(resampleImage({32, 24}, eResampleMethod::Samples, kAll))}},
        {2, 9, {RUN(resampleImage({32, 24}, eResampleMethod::Area, kAll))}},
        {2, 4, {RUN(rotateCanvas90(eTurn::Clockwise))}},
        {2, 5, {RUN(rotateCanvas90(eTurn::CounterClockwise))}},
        {2, 6, {RUN(resizeCanvas({2, 2, 20, 20}))}},
        {2, 10, {RUN(mergeVisibleLayers(false, 0))}},
        {2, 24, {RUN(setAllLayersVisible(3, false))}},
        {2, 25, {RUN(soloLayer(1))}},
        {2, 26, {RUN(invertLayersVisible(3))}},
        {5, 0, {RUN(changeLayerDepth(3, true))}},
        {5, 1, {RUN(changeLayerDepth(2, false))}},
        {5, 11, {RUN(moveLayerGroup(1, 0, 2))}},
        {5, 12, {RUN(mergeGroup(1, 2))}},
        {5, 13, {RUN(deleteLayerGroup(1, 2))}},
        {6, 0, {RUN(fillLayerWhole(3, 0))}},
        {6, 1, {RUN(fillRectArea(3, {1, 1}, {40, 40}))}},
        {6, 2, {RUN(gradientFillLayer(3, {1, 1}, {40, 40}))}},
        {6, 4, {RUN(fillPolygonArea(3, triangle))}},
        {6, 5, {RUN(eraseSelection(3, 0))}},
        {6, 6, {RUN(fillEllipseArea(3, {1, 1}, {40, 40}, eEllipseRule::FullRect))}},
        {12, 0, {RUN(pasteToLayer(3, {image}))}},
        {12, 1, {RUN(pasteAsLayer({image}))}},
        {12, 2, {RUN(pasteAsPicture(3, {image}))}},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.call.text);
        // Built anew for each row, since the indexes in the rows hold only in the untouched tree.
        CTreePicture picture;
        // A refusal ends the test here, before back() could be asked of a log without a packet.
        ASSERT_TRUE(test.call.run(picture.paper));
        EXPECT_EQ(static_cast<int>(picture.commandPackets().back().group), test.group);
        EXPECT_EQ(picture.commandPackets().back().op, test.op);
        EXPECT_TRUE(picture.paper.isModified());
    }
}

TEST_F(LayerCommands, ARefusalChangesNothingAndKeepsUndoAndRedo) {
    static const TMTC image = randomRaster({9, 9});
    static const SPointF twoPoints[] = {{1, 1}, {60, 40}};
    // The reasons to refuse vary. A layer of {63, 48} is narrower than the canvas, moveLayer(2, 2)
    // and an empty offset would change nothing, and moveLayerGroup(1, 0, 3) names three layers
    // although layer 3, at depth 0, is outside the group. The option 4 lies above the merge levels
    // 0 to 3, and a rectangle that starts at column 70 misses a layer 64 wide.
    const SCall calls[] = {
        {RUN(insertLayer(-1, {{64, 48}}))},
        {RUN(insertLayer(1, {{63, 48}}))},
        {RUN(insertLayer(1, {{40000, 48}}))},
        {RUN(insertLayerEx(1, {{64, 48}, eBlendMode{22}}, 0, ""))},
        {RUN(setLayerBlendMode(1, eBlendMode{22}))},
        {RUN(moveLayer(2, 2))},
        {RUN(setLayerVisible(2, true))},
        {RUN(setAllLayersVisible(2, true))},
        {RUN(transformLayer(1, InvertAlpha))},
        {RUN(cropLayerToCanvas(1))},
        {RUN(rotateLayer(1, NAN))},
        {RUN(scaleLayer(1, {0, 10}))},
        {RUN(offsetLayer(1, {}))},
        {RUN(offsetLayer(3, {kIntMax, 0}))},
        {RUN(offsetLayerGrow(3, {7, 0}, {.y = true}, kAll))},
        {RUN(resizeCanvas({-9000, 0, 10001, 10}))},
        {RUN(resizeCanvasEx({10, 10001}, 0, kAll))},
        {RUN(resampleImage({0, 10}, eResampleMethod::Area, kAll))},
        {RUN(changeLayerDepth(0, true))},
        {RUN(changeLayerDepth(3, false))},
        {RUN(moveLayerGroup(1, 2, 2))},
        {RUN(moveLayerGroup(1, 0, 3))},
        {RUN(deleteLayerGroup(1, 3))},
        {RUN(offsetLayerGroup(1, 4, {1, 1}))},
        {RUN(mergeGroup(1, 3))},
        {RUN(mergeDown(1))},
        {RUN(mergeDownEx(2, 4))},
        {RUN(mergeVisibleLayers(true, 4))},
        {RUN(fillRectArea(1, {70, 0}, {90, 20}))},
        {RUN(fillRectArea(1, {NAN, 0}, {9, 9}))},
        {RUN(fillPolygonArea(1, twoPoints))},
        {RUN(gradientFillLayer(1, {5, 5}, {5, 5}))},
        {RUN(applyStrokeChannel(1, {}))},
        {RUN(pasteAsLayer(
            {image, "",
             SLayerRecord{
                 .blockSize = {}, .blockGrid = {}, .imageSize = {}, .offset = {kIntMax, 0}, .canvasSize = {}}}))},
    };
    // Two changes and one undo leave a record on either side, so that a call which drops the undo
    // list or the redo list is noticed.
    paper.setLayerOpacity(0, 1);
    paper.setLayerOpacity(0, 2);
    paper.undo();
    const SPictureSnapshot before = snapshotOf(paper);
    // Counted after the undo, because undoing takes an event off the log.
    const int events = eventCount();
    // One picture serves for all the calls, which works because each of them must leave it as it
    // was.
    for (const SCall& call : calls) {
        SCOPED_TRACE(call.text);
        EXPECT_FALSE(call.run(paper));
        // Fatal, because the calls that follow would be compared with a picture that is already
        // wrong.
        ASSERT_TRUE(samePicture(paper, before));
        ASSERT_TRUE(eventCount() == events && paper.canUndo() && paper.canRedo());
    }
    // These refusals are silent: none of them warns the user.
    EXPECT_THAT(prompts.warnings, ElementsAre());
    // A picture of its own with a single layer, which cannot be deleted.
    EXPECT_FALSE(CTestPicture().paper.deleteLayer(0));
}

TEST(LayerTree, TakesTheShapeThatEachCommandGivesIt) {
    // A layer put between a head and its child, or right above the child, joins the group at depth
    // 1. deleteLayerOrGroup(1) removes just the head and lets its child rise to depth 0, while
    // deleteLayerGroup(1, 2) removes both. The target of a group is counted before the group is
    // taken out: moveLayerGroup(1, 4, 2) names the end of the four layers, and the two land at
    // indexes 2 and 3. An index of 99 ends up on top.
    const std::pair<const char*, SCall> cases[] = {
        {"1:0 2:0 5:1* 3:1 4:0", {RUN(insertLayer(2, {{64, 48}}))}},
        {"1:0 2:0 3:1 5:1* 4:0", {RUN(insertLayer(3, {{64, 48}}))}},
        {"1:0 2:0 3:1 4:0 x:0*", {RUN(insertLayerEx(99, {{64, 48}}, 0, "x"))}},
        {"1:0 2:0 3:1 3:1* 4:0", {RUN(duplicateLayer(2))}},
        {"1:0 2:0 3:1*", {RUN(deleteLayer(3))}},
        {"1:0 3:0 4:0*", {RUN(deleteLayerOrGroup(1))}},
        {"1:0* 4:0", {RUN(deleteLayerGroup(1, 2))}},
        {"2:0 3:1 4:0 1:0*", {RUN(moveLayer(0, 99))}},
        {"1:0 4:0 2:0* 3:1", {RUN(moveLayerGroup(1, 4, 2))}},
        {"1:0 2:0 4:1* 3:1", {RUN(moveLayerGroup(3, 2, 1))}},
        {"1:0 2:1 3:2 4:0*", {RUN(changeLayerDepth(1, true))}},
        {"1:0 2:0* 4:0", {RUN(mergeGroup(1, 2))}},
        {"1:0 2:0* 4:0", {RUN(mergeDown(2))}},
        {"1:0*", {RUN(mergeVisibleLayers(false, 0))}},
    };
    for (const auto& [tree, call] : cases) {
        CTreePicture picture;
        EXPECT_TRUE(call.run(picture.paper)) << call.text;
        EXPECT_EQ(picture.tree(), tree) << call.text;
    }
}

// Layer 3 is current when each command runs. Before each undo and redo the bottom layer is made current behind the
// history's back: the record must say which layer it wants, unless its kind leaves the choice alone.
TEST(LayerUndo, ChoosesTheLayerThatTheCommandConcerns) {
    // The index that selectLayer(0) sets before each step, so a record that does not touch the
    // choice ends there.
    constexpr int kLeftAlone = 0;
    struct SChoice {
        SCall call;
        // Indexes in the list as it stands after that step. Duplicating layer 1 puts the copy at 2
        // and pushes the layer that was current from 3 to 4; undo takes the copy out, so the
        // expected index is 3 again.
        int afterUndo, afterRedo;
    };
    // The commands name a layer other than the current one, so a record that merely brought back
    // the current layer would give 3 in the rows that expect 1 or 2.
    const SChoice choices[] = {
        {{RUN(deleteLayer(2))}, 2, 2},                     // the deleted layer, then the one in its place
        {{RUN(mergeDown(2))}, 1, 1},                       // the lower layer, then the result with its id
        {{RUN(duplicateLayer(1))}, 3, 2},                  // the layer that was current, then the copy
        {{RUN(insertLayer(1, {{64, 48}}))}, 3, 1},         // the same with a new layer
        {{RUN(rotateLayer90(2, eTurn::Clockwise))}, 2, 2}, // the layer, then the copy in its place
        {{RUN(moveLayer(1, 3))}, 1, 3},                    // the moved layer where it is
        {{RUN(setLayerOpacity(1, 9))}, 1, 1},
        {{RUN(setLayerVisible(1, false))}, kLeftAlone, kLeftAlone},
    };
    for (const SChoice& choice : choices) {
        SCOPED_TRACE(choice.call.text);
        CTreePicture picture;
        TPaper& paper = picture.paper;
        ASSERT_EQ(paper.getCurLayerIndex(), 3);
        ASSERT_TRUE(choice.call.run(paper));
        paper.selectLayer(0);
        ASSERT_TRUE(paper.undo());
        EXPECT_EQ(paper.getCurLayerIndex(), choice.afterUndo);
        paper.selectLayer(0);
        ASSERT_TRUE(paper.redo());
        EXPECT_EQ(paper.getCurLayerIndex(), choice.afterRedo);
    }
}

TEST_F(LayerCommands, ANewLayerHasTheColourOfItsModeOrTheOneGiven) {
    // Layer 3 is current, so the new layer lands at index 4. No colour is given, and for this mode
    // that means zero in all four channels.
    paper.newLayerAbove(eBlendMode::Add);
    EXPECT_EQ(layerPixels(4), filledRaster({64, 48}, 0x00000000));
    // The given colour wins over the one that belongs to the mode, and it fills the whole 70 x 50
    // image, including what lies beyond the canvas.
    paper.insertLayerEx(0, {{70, 50}, eBlendMode::Multiply, 77, false}, 0x80123456, "");
    EXPECT_EQ(layerPixels(0), filledRaster({70, 50}, 0x80123456));
    // The number goes by the layers made so far and not by the place in the list: four from the
    // fixture and the one above make this the sixth, though it lies at the bottom.
    EXPECT_EQ(paper.getLayer(0)->name, "图层6");
    EXPECT_TRUE(paper.getLayer(0)->blend.opacity == 77 && !paper.getLayer(0)->visible);
}

TEST(LayerLimit, NoneIsAddedToAFullList) {
    // With a canvas of one pixel a full list costs little memory, and the sizes passed below fit
    // the canvas, which leaves the count as the reason to refuse.
    CTestPicture full({1, 1});
    // Pushes straight into the list instead of running a command for each layer. The loop counts
    // the layer that is there already and stops exactly at the limit.
    full.paper.layers().rearrange([](auto& layers) {
        while (layers.size() < CLayerMngr::kLayerLimit)
            layers.push_back(CLayerData::create({1, 1}, eBlendMode::Normal));
    });
    EXPECT_FALSE(full.paper.insertLayerEx(0, {{1, 1}}, 0, ""));
    EXPECT_FALSE(full.paper.duplicateLayer(0));
    EXPECT_FALSE(full.paper.pasteAsLayer({filledRaster({1, 1}, 0)}));
}

TEST_F(LayerCommands, ADuplicationWithoutMemoryWarnsAndKeepsTheHistory) {
    // Leaves an undo record, whose survival the last line checks.
    paper.setLayerOpacity(0, 1);
    const int events = eventCount();
    // Made only after the picture is set up and its events are counted, so that the shortage falls
    // into the duplication.
    const CAllocationFailure failure(2, 1);
    EXPECT_FALSE(paper.duplicateLayer(3));
    EXPECT_THAT(prompts.warnings, ElementsAre("由于内存不足无法正常执行!"));
    // No half-made copy is in the list, and the same layer is still current.
    EXPECT_EQ(tree(), "1:0 2:0 3:1 4:0*");
    EXPECT_TRUE(eventCount() == events && paper.canUndo());
}

TEST_F(LayerCommands, ShowAndHideGroupsOneLayerOrAll) {
    // Reads the states afresh at each check; a stored list would keep the old ones.
    const auto visible = [&] { return paper.layers().visibilityBytes(); };
    // Layer 1 heads the group, so its child at index 2 is hidden with it.
    paper.setVisibleOrGroup(1, false);
    EXPECT_THAT(visible(), ElementsAre(1, 0, 0, 1));
    // Each layer is turned over by itself, whatever the groups are: 1, 0, 0, 1 becomes 0, 1, 1, 0.
    paper.invertLayersVisible(3);
    EXPECT_THAT(visible(), ElementsAre(0, 1, 1, 0));
    // The step before has hidden this layer, so it has to be shown as well as the other ones
    // hidden.
    paper.soloLayer(3);
    EXPECT_THAT(visible(), ElementsAre(0, 0, 0, 1));
    EXPECT_FALSE(paper.soloLayer(0));
    paper.setAllLayersVisible(3, true);
    EXPECT_THAT(visible(), ElementsAre(1, 1, 1, 1));
}

TEST_F(LayerCommands, AnAttributeEventHoldsTheNewValuesAndTheDissolveSeed) {
    // The empty argument turns the lock on here. Layer 3 is the current one, so its lock must also
    // reach the stroke of the kit.
    paper.setLayerLockAlpha(kCurrentLayer, {});
    EXPECT_TRUE(kit.stroke.keepAlpha());
    paper.setLayerDissolve(3, {true, 99, -5});
    // No seed is given this time, so the event has to report the one that the layer still holds:
    // -5, which in 32 unsigned bits is 2^32 - 5, or 0xFFFFFFFB.
    paper.setLayerDissolve(3, {true, 100});
    // The last packet comes from a change of the dissolve and yet carries the lock set earlier, as
    // it lists the layer's present attributes and not just the changed one.
    const SLayerAttrPacket event = packetsOfType<SLayerAttrPacket>(paper.events().log()).back();
    EXPECT_TRUE(event.layer == 3 && event.lockAlpha && event.dissolve);
    EXPECT_EQ(event.dissolveDensity, 100);
    EXPECT_EQ(event.dissolveSeed, 0xFFFFFFFB);
}

TEST_F(LayerCommands, APasteGoesOnTopAndTakesTheAttributesThatCameWithIt) {
    const TMTC image = randomRaster({70, 20});
    // Makes a layer in the middle current, so that landing on top differs from landing above the
    // current layer.
    paper.selectLayer(1);
    paper.pasteAsLayer({image});
    EXPECT_EQ(tree(), "1:0 2:0 3:1 4:0 5:0*");
    // The layer covers canvas and image together: 70 columns because of the image, 48 rows because
    // of the canvas.
    EXPECT_EQ(paper.getLayer(4)->getBoundsOnCanvas(), (SEdges{0, 0, 70, 48}));
    EXPECT_EQ(onCanvas(*paper.getLayer(4), image.getBounds()), image);

    SLayerRecord record;
    record.flags = SLayerRecord::kLockAlpha;
    // Higher than the modes that a layer can have; the layer gets mode 21 instead of being
    // refused.
    record.blendMode = 200;
    record.opacity = 40;
    record.offset = {3, 5};
    record.imageSize = {90, 10};
    paper.pasteAsLayer({image, "x", record});
    const CLayerData& added = *paper.getCurLayer();
    // The offset {3, 5} puts the layer's corner at (-3, -5). Without the clipboard's mark the
    // record's width of 90 does not move the right edge, which stays at 70.
    EXPECT_EQ(added.getBoundsOnCanvas(), (SEdges{-3, -5, 70, 48}));
    // The flags do not include kVisible, so the layer comes in hidden.
    EXPECT_TRUE(added.name == "x" && !added.visible && added.lockAlpha && added.blend.opacity == 40);
    EXPECT_EQ(added.blend.mode, eBlendMode{21});

    record.flags = SLayerRecord::kFromClipboard;
    paper.pasteAsLayer({image, "", record});
    // With the mark the record's size counts: 90 columns from -3 end at 87. Its 10 rows from -5
    // end at 5, so the canvas still sets the bottom edge.
    EXPECT_EQ(paper.getCurLayer()->getBoundsOnCanvas(), (SEdges{-3, -5, 87, 48}));

    // An offset that the layer's image has no room for is pulled back.
    paper.pasteToLayer(0, {image, "", record});
    EXPECT_EQ(paper.getLayer(0)->getBoundsOnCanvas(), (SEdges{0, 0, 64, 48}));
    // The last pixel that both have: the layer is 64 wide and cuts off the image's last 6 columns,
    // and the image has 20 rows. Equal coordinates show that the image starts in the corner of the
    // canvas.
    EXPECT_EQ(paper.getLayer(0)->image.pixelAt(63, 19), image.getPixel(63, 19));
}

// A layer on a 64 x 48 canvas that does not cover it, copied as the clipboard copies it, comes back to its place.
TEST(Paste, ALayerThatDoesNotCoverTheCanvasKeepsItsPlace) {
    const auto recordOf = [](const CLayerData& layer) {
        SLayerRecord record;
        record.flags = SLayerRecord::kVisible | SLayerRecord::kFromClipboard;
        record.opacity = 255;
        record.imageSize = layer.imageSize();
        record.offset = layer.offset;
        record.canvasSize = layer.canvasSize;
        return record;
    };
    CTestPicture picture;
    TPaper& paper = picture.paper;
    const TMTC small = randomRaster({8, 8}, 4);
    const TMTC cut = randomRaster({44, 32}, 5);
    // The offset leads from the corner of the image to that of the canvas, so a negative one puts
    // the image inside: {-10, -10} places it at (10, 10).
    picture.addLayer(small, {-10, -10});
    // Spans {-6, -4, 38, 28}, past the canvas on the left and at the top but short of its right
    // and bottom edges.
    picture.addLayer(cut, {6, 4});

    // A new layer covers the canvas, as every layer that a command makes does, and holds the image where the record
    // puts it. Without the clipboard's mark, the record asks for a layer as large as the canvas with the canvas at its
    // offset, and gets that too.
    struct SCase {
        SPoint offset;
        bool fromClipboard;
        SEdges bounds;
    };
    // In the last row the image lies at (100, 10), right of the canvas, so the layer widens to 100
    // + 8 = 108 columns to hold it.
    const SCase cases[] = {
        {{-10, -10}, true, {0, 0, 64, 48}},
        {{-40, -20}, false, {0, 0, 64, 48}}, // the record asks for 24 x 28 at (40, 20)
        {{-100, -10}, false, {0, 0, 108, 48}},
    };
    for (const SCase& paste : cases) {
        SCOPED_TRACE(testing::Message() << paste.offset.x << ", " << paste.offset.y);
        // Pastes go on top, so layer 1 keeps its index through all rounds, and so does layer 2 for
        // the paste after the loop.
        SLayerRecord record = recordOf(*paper.getLayer(1));
        record.offset = paste.offset;
        if (!paste.fromClipboard) record.flags &= ~SLayerRecord::kFromClipboard;
        ASSERT_TRUE(paper.pasteAsLayer({small, "", record}));
        EXPECT_EQ(paper.getCurLayer()->getBoundsOnCanvas(), paste.bounds);
        // Negating the offset gives the corner of the image on the canvas, where its 8 x 8 pixels
        // must be found.
        EXPECT_TRUE(samePixels(onCanvas(*paper.getCurLayer(), rectFromPointSize(-paste.offset, {8, 8})), small));
    }

    // Into itself: the image is narrower and lower than the canvas, and the canvas cannot be brought within it.
    ASSERT_TRUE(paper.pasteToLayer(2, {cut, "", recordOf(*paper.getLayer(2))}));
    // An existing layer is not enlarged to the canvas as a new one is: its 44 x 32 pixels from
    // (-6, -4) still end at (38, 28).
    EXPECT_EQ(paper.getLayer(2)->getBoundsOnCanvas(), (SEdges{-6, -4, 38, 28}));
    EXPECT_TRUE(
        samePixels(onCanvas(*paper.getLayer(2), {0, 0, 38, 28}), onCanvas(*layerOf(cut, {6, 4}), {0, 0, 38, 28})));

    // A new picture is the image itself, wherever the layer lay on the old one.
    CTestPicture pasted({8, 8});
    // The record still places the image at (10, 10), so following it would leave nothing of the
    // image on an 8 x 8 canvas.
    ASSERT_TRUE(pasted.paper.pasteAsPicture(0, {small, "", recordOf(*paper.getLayer(1))}));
    EXPECT_EQ(pasted.paper.getLayer(0)->getBoundsOnCanvas(), (SEdges{0, 0, 8, 8}));
}

// The tests add flat layers to the single one that CTestPicture brings, which is why one pixel,
// (5, 5), can speak for the canvas.
class Merges : public testing::Test, public CTestPicture {
protected:
    // Adds on top, so a tree is built from the bottom up, each parent before its children.
    int addChild(uint32_t pixel, int depth, uint8_t opacity) {
        const int index = addLayer(filledRaster({64, 48}, pixel));
        paper.getLayer(index)->setDepth(depth);
        paper.setLayerOpacity(index, opacity);
        return index;
    }
    // What the user sees, with the opacities of layers and parents applied. pixelOf reads the
    // stored pixel, before any opacity.
    uint32_t shown() const { return paper.compositeImage().getPixel(5, 5); }
    uint32_t pixelOf(int layer) const { return paper.getLayer(layer)->image.pixelAt(5, 5); }
};

TEST_F(Merges, AGroupTakesTheOpacityOfItsHeadButNotOfItsParents) {
    addChild(kTransparentWhite, 1, 128);
    addChild(0xFF000000, 2, 128);
    // 128 x 128 / 255 is 64, and black at 64 over white leaves 191.
    EXPECT_EQ(shown(), 0xFFBFBFBF);
    // Layer 0 is the parent of the head, so the merge now meets a group within a group.
    paper.setLayerOpacity(0, 100);
    const uint32_t before = shown();

    ASSERT_TRUE(paper.canMergeGroup(1) && paper.mergeGroup(1, 2));
    // The alpha 0x40 is the 64 worked out above: both opacities of 128 are now in the pixel, hence
    // 255 for the layer. The parent's 100 must stay out, or it would count twice: the pixel would
    // hold 64 x 100 / 255, about 25, and layer 0 would dim it again.
    EXPECT_EQ(pixelOf(1), 0x40000000U);
    EXPECT_TRUE(paper.getLayer(1)->depth() == 1 && paper.getLayer(1)->blend.opacity == 255);
    EXPECT_EQ(shown(), before);
}

TEST_F(Merges, DownKeepsTheResultInTheTree) {
    const auto depths = [&] {
        std::vector<int> all;
        for (int index = 0; index < paper.getLayerCount(); ++index) all.push_back(paper.getLayer(index)->depth());
        return all;
    };
    addChild(kTransparentWhite, 0, 255);
    addChild(0xFF0000FF, 1, 128);
    addChild(0xFFFF0000, 1, 255);
    // A sibling is not seen through the lower layer's opacity, so it is merged at its own.
    ASSERT_TRUE(paper.mergeDown(3));
    EXPECT_EQ(depths(), (std::vector{0, 0, 1}));
    // The upper layer is opaque and covers the lower one; a mixed colour would mean that the lower
    // opacity of 128 had been applied to it.
    EXPECT_EQ(pixelOf(2), 0xFFFF0000);

    // Two children for the merged layer: one is merged into it, and the other must not lose its
    // parent.
    addChild(0xFF000000, 2, 255);
    addChild(0xFF000000, 2, 255);
    ASSERT_TRUE(paper.mergeDown(3));
    EXPECT_EQ(depths(), (std::vector{0, 0, 1, 2}));
    // The other black layer is still the merged layer's child, shown through its opacity: 128 of black over white.
    paper.clearLayer(2);
    paper.setLayerOpacity(2, 128);
    EXPECT_EQ(shown(), 0xFF7F7F7F);
}

TEST_F(Merges, OfTheVisibleLayersKeepTheHiddenOnesAndWhatLiesOffTheCanvas) {
    const int hidden = addChild(0xFFFF0000, 0, 255);
    paper.setLayerVisible(hidden, false);
    addLayer(filledRaster({70, 50}, 0x40000000), {6, 0});

    // The first argument keeps transparency: the merged pixel is still 0x40000000. With false,
    // further down, white goes beneath, and 255 - 64 gives an opaque 0xBF.
    ASSERT_TRUE(paper.mergeVisibleLayers(true, kStoredMergeOverTransparency));
    ASSERT_EQ(paper.getLayerCount(), 2);
    EXPECT_EQ(paper.getLayer(0)->getBoundsOnCanvas(), (SEdges{-6, 0, 64, 50}));
    EXPECT_EQ(layerPixels(0), filledRaster({70, 50}, 0x40000000));
    // The hidden layer lay between the two that were merged and now lies above the result,
    // untouched.
    EXPECT_EQ(pixelOf(1), 0xFFFF0000);

    // Brings back all three layers, so that the second merge starts from the same picture.
    paper.undo();
    ASSERT_TRUE(paper.mergeVisibleLayers(false, 0));
    // The white also reaches the columns and rows that lie off the canvas.
    EXPECT_EQ(layerPixels(0), filledRaster({70, 50}, 0xFFBFBFBF));
}

TEST_F(Merges, BoundRunsOfLayersByVisibility) {
    addLayer(filledRaster({70, 50}, 0x40000000), {6, 0});
    // Spans {0, -8, 10, 52} and is the only hidden layer in the runs below.
    addLayer(filledRaster({10, 60}, 0x40000000), {0, 8});
    paper.setLayerVisible(2, false);
    struct SCase {
        int first, count;
        // Without a value, shown and hidden layers count alike.
        std::optional<bool> visible;
        SEdges box;
        int united;
    };
    // The box starts from the canvas, so {3, 1}, a run past the last layer, gives the canvas and
    // unites nothing. Runs are cut to the list: {2, 9} holds just layer 2, and {-4, 5} covers the
    // places -4 to 0, so just layer 0.
    const SCase cases[] = {
        {0, 3, std::nullopt, {-6, -8, 64, 52}, 3}, {0, 3, true, {-6, 0, 64, 50}, 2},
        {0, 3, false, {0, -8, 64, 52}, 1},         {2, 9, std::nullopt, {0, -8, 64, 52}, 1},
        {-4, 5, std::nullopt, {0, 0, 64, 48}, 1},  {3, 1, std::nullopt, {0, 0, 64, 48}, 0},
    };
    for (const SCase& run : cases) {
        const auto bounds = paper.getRunBounds(run.first, run.count, run.visible);
        EXPECT_EQ(bounds.box, run.box) << run.first << ", " << run.count;
        EXPECT_EQ(bounds.united, run.united) << run.first << ", " << run.count;
    }
    // Hidden layers count here too, or the top edge would be 0 and not -8.
    EXPECT_EQ(paper.getAllLayersBounds(), (SEdges{-6, -8, 64, 52}));
}

TEST_F(Merges, OfTheVisibleLayersNeedABottomLayerThatSuits) {
    addChild(0xFF000000, 0, 255);
    addChild(0xFF000000, 0, 255);
    paper.setLayerBlendMode(0, eBlendMode::Add);
    // This mode at the bottom suits a merge that keeps transparency but not one that puts white
    // beneath.
    EXPECT_TRUE(paper.canMergeVisible(true, 0));
    EXPECT_FALSE(paper.canMergeVisible(false, 0));
    paper.setLayerBlendMode(0, eBlendMode{4});
    // With this mode an opaque merge is possible, but it depends on the option: 0 is accepted and
    // 1 is not.
    EXPECT_TRUE(paper.canMergeVisible(false, 0));
    EXPECT_FALSE(paper.canMergeVisible(false, 1));
    // Layers 1 and 2 are still visible, yet the merge is refused without the bottom layer of the
    // list.
    paper.setLayerVisible(0, false);
    EXPECT_FALSE(paper.canMergeVisible(true, 0));
}

// Every channel of every pixel outside the rectangle within one level.
testing::AssertionResult nearlySameBeyond(const TMTC& actual, const TMTC& expected, const SRect& rect) {
    int differing = 0;
    testing::Message first;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const uint32_t got = actual.getPixel(x, y), wanted = expected.getPixel(x, y);
            bool near = true;
            for (int shift = 0; shift < 32; shift += 8)
                near &= std::abs(int(got >> shift & 0xFF) - int(wanted >> shift & 0xFF)) <= 1;
            // The count goes up only for a differing pixel outside the rectangle, because && stops
            // early. It is compared before it is raised, so the message describes the first such
            // pixel alone.
            if (!near && !rectContains(rect, {x, y}) && differing++ == 0)
                first << "(" << x << ", " << y << ") is " << std::hex << got << ", not " << wanted;
        }
    }
    if (differing == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differing << " pixels differ; " << first;
}

TEST(MergeDown, LeavesThePictureAsItWasBeyondTheUpperImage) {
    // The level in the low half; leaving lower pixels alone under transparent ones, and keeping the lower layer's
    // other attributes, in the high half.
    constexpr uint32_t kWords[] = {0x00000, 0x00001, 0x00002, 0x00003, 0x10000, 0x10001, 0x10002, 0x10003,
                                   0x20000, 0x20001, 0x20002, 0x20003, 0x30000, 0x30001, 0x30002, 0x30003};
    std::vector<std::optional<uint32_t>> options{std::nullopt}; // nothing for mergeDown
    // With mergeDown and the sixteen words there are 17 options, so the loops build 3 x 2 x 2 x 17
    // = 204 pictures.
    options.insert(options.end(), std::begin(kWords), std::end(kWords));

    // Flat blocks above, random alpha below. The upper layers lie within the canvas and partly beyond it.
    TMTC lower = randomRaster({64, 48}, 7);
    // The upper 32 rows become opaque, and rows 32 to 47 keep their random alpha. The first upper
    // image lies over the opaque part, the second over the random part and 2 columns past the
    // right edge.
    lower.fillRect({0, 0, 64, 32}, 0xFF2060E0);
    const SRect uppers[] = {{10, 10, 8, 8}, {58, 40, 8, 8}};
    for (const eBlendMode lowerMode : {eBlendMode::Normal, eBlendMode::Multiply, eBlendMode::Subtract}) {
        for (const eBlendMode upperMode : {eBlendMode::Normal, eBlendMode::Screen}) {
            for (const SRect& upper : uppers) {
                for (const std::optional<uint32_t> option : options) {
                    SCOPED_TRACE(testing::Message()
                                 << "lower " << int(lowerMode) << ", upper " << int(upperMode) << " at " << upper.left
                                 << ", " << upper.top << ", option " << std::hex << option.value_or(0xFFFFFFFF));
                    CTestPicture picture;
                    TPaper& paper = picture.paper;
                    picture.setLayerPixels(0, lower);
                    paper.setLayerBlendMode(0, lowerMode);
                    paper.setLayerOpacity(0, 200);
                    picture.addLayer(filledRaster({8, 8}, 0xFFE04010), -upper.topLeft(), upperMode);
                    paper.setLayerOpacity(1, 100);
                    const TMTC before = paper.compositeImage();
                    // White, then 0x20, 0x60, 0xE0 at 200 of 255: 255 - 223 x 200 / 255 is 80.1 and so on.
                    if (lowerMode == eBlendMode::Normal) {
                        // This pixel is in the opaque rows and outside both upper images, so it
                        // shows the lower layer by itself.
                        ASSERT_EQ(before.getPixel(40, 30), 0xFF5082E6);
                    }

                    ASSERT_TRUE(option ? paper.mergeDownEx(1, *option) : paper.mergeDown(1));
                    // The rectangle of the upper image is exempt, since a merge may change how the
                    // two layers mix there.
                    EXPECT_TRUE(nearlySameBeyond(paper.compositeImage(), before, upper));
                }
            }
        }
    }
}

TEST_F(Merges, DownKeepTheLowerLayersOtherAttributesOnlyWhenAsked) {
    addChild(0xFFFF0000, 1, 255);
    // The lock is the attribute to watch: mergeDown drops it, and the stored option keeps it.
    paper.setLayerLockAlpha(1, true);
    addChild(0xFF0000FF, 1, 255);
    for (const bool keep : {false, true}) {
        ASSERT_TRUE(keep ? paper.mergeDownEx(2, kStoredMergeOverTransparency) : paper.mergeDown(2));
        EXPECT_EQ(pixelOf(1), 0xFF0000FF);
        // The place in the tree is not optional, so the depth stays in both rounds.
        EXPECT_EQ(paper.getLayer(1)->depth(), 1);
        EXPECT_EQ(paper.getLayer(1)->lockAlpha, keep);
        // Brings the two layers back for the second round.
        paper.undo();
    }
}

} // namespace
} // namespace pictarelle
