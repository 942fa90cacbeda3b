/*
 * Builds a CStopEditor from stops given as absolute positions between 0 and kEnd, edits it, and
 * compares the positions, colours and selection that result. editorOf turns such a list into
 * slots, and stopsOf reads the editor back into a list, so whole states can be compared. Tests
 * select a stop before an edit that works on the selection. Two stops at one position are a pair,
 * and the side passed to select says which of them is meant.
 */
#include "engine/core/color.h"
#include "ui/sets/gradation/stop_editor.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::ElementsAre;
using TStop = std::pair<int, uint32_t>;

constexpr int kEnd = 0x10000;
constexpr uint32_t kA = 0xFF0000A0, kB = 0x8000B000, kC = 0xFFC00000, kD = 0x000D0D0D, kE = 0xFFEEEEEE;

// The last argument of putSlot is the length up to the next stop: positions 0, 1000 and 5000 give
// 1000 and 4000, and the last slot, which has no next stop, gets kEnd. setSlotColor has to follow,
// because putSlot writes colour 0.
CStopEditor editorOf(const std::vector<TStop>& stops) {
    CColorSlotGroup group;
    for (int i = 0; i < std::ssize(stops); ++i) {
        group.putSlot(i, 0, 255, i + 1 < std::ssize(stops) ? stops[i + 1].first - stops[i].first : kEnd);
        group.setSlotColor(i, pixelToColor(stops[i].second), true);
    }
    return CStopEditor(group);
}

std::vector<TStop> stopsOf(const CStopEditor& editor) {
    std::vector<TStop> stops;
    for (int i = 0; i <= editor.lastIndex(); ++i) stops.emplace_back(editor.positionOf(i), editor.colorOf(i));
    return stops;
}

// Stops 2 and 3 are a pair.
CStopEditor withPair() {
    return editorOf({{0, kA}, {1000, kB}, {5000, kC}, {5000, kD}, {9000, kE}, {20000, kA}, {kEnd, kB}});
}

TEST(StopEditor, OffersOnlyTheEditsThatSuitTheSelection) {
    struct SCase {
        int index;
        eSide half;
        // Divide, centre, join left and right, a neighbour on the left and on the right.
        std::string_view offered;
    };
    // The left half of the pair faces a stretch of no length, 5000 to 5000, so it cannot be
    // divided; the right half faces 5000 to 9000 and can. Stop 4 cannot join the pair on its left,
    // nor stop 5 the end stop on its right.
    for (const SCase& test :
         {SCase{0, eSide::Left, "d....>"}, SCase{1, eSide::Left, "dc..<>"}, SCase{2, eSide::Left, "....<>"},
          SCase{2, eSide::Right, "d...<>"}, SCase{4, eSide::Right, "dc.r<>"}, SCase{5, eSide::Left, "dcl.<>"},
          SCase{6, eSide::Right, "....<."}, SCase{-1, eSide::Left, "......"}}) {
        CStopEditor editor = withPair();
        editor.select(test.index, test.half);
        const auto mark = [](bool offered, char letter) { return offered ? letter : '.'; };
        const std::string offered{mark(editor.canDivide(), 'd'),
                                  mark(editor.canCenter(), 'c'),
                                  mark(editor.canJoin(eSide::Left), 'l'),
                                  mark(editor.canJoin(eSide::Right), 'r'),
                                  mark(editor.hasNeighbour(eSide::Left), '<'),
                                  mark(editor.hasNeighbour(eSide::Right), '>')};
        EXPECT_EQ(offered, test.offered) << test.index;
    }
}

TEST(StopEditor, JoinsMovesAndSeparatesAPair) {
    CStopEditor editor = editorOf({{0, kA}, {1000, kB}, {5000, kC}, {kEnd, kD}});
    editor.select(2, eSide::Left);
    editor.join(eSide::Left);
    EXPECT_THAT(stopsOf(editor), ElementsAre(TStop{0, kA}, TStop{1000, kB}, TStop{1000, kC}, TStop{kEnd, kD}));
    EXPECT_EQ(editor.selection().stop(), 2);

    // The passes build on each other. A stop keeps 100 away from its neighbours, so 70000 is cut
    // to 65436 and -5 raised to 100. The last pass leaves the pair at 3000, where the steps below
    // start.
    for (const auto& [wanted, reached] : {std::pair{70000, kEnd - 100}, {-5, 100}, {3000, 3000}}) {
        editor.moveTo(editor.limitPosition(wanted));
        EXPECT_THAT(stopsOf(editor),
                    ElementsAre(TStop{0, kA}, TStop{reached, kB}, TStop{reached, kC}, TStop{kEnd, kD}));
    }
    EXPECT_TRUE(editor.separate());
    // The right stop of the pair moves on by 100 and the left one stays selected, so centring puts
    // that one at (0 + 3100) / 2 = 1550.
    EXPECT_EQ(editor.positionOf(2), 3100);
    EXPECT_EQ(editor.selection().stop(), 1);
    editor.center();
    EXPECT_EQ(editor.positionOf(1), 1550);
    editor.join(eSide::Right);
    EXPECT_EQ(editor.positionOf(1), 3100);
    EXPECT_TRUE(editor.selection().joined && editor.selection().stop() == 1);
}

TEST(StopEditor, NeverPutsAStopPastItsNeighbour) {
    // Both gaps beside the pair are 60, less than the distance of 100, so there is no room to move
    // or separate it.
    CStopEditor editor = editorOf({{0, kA}, {60, kB}, {60, kC}, {120, kD}, {kEnd, kE}});
    const std::vector<TStop> before = stopsOf(editor);
    editor.select(1, eSide::Left);
    editor.moveTo(editor.limitPosition(4000));
    EXPECT_FALSE(editor.separate());
    EXPECT_EQ(stopsOf(editor), before);
}

TEST(StopEditor, CopiesAndExchangesColoursWithTheirOpacity) {
    struct SCase {
        eSide half;
        void (CStopEditor::*edit)(eSide);
        eSide side;
        std::array<uint32_t, 4> colors;
    };
    using enum eSide;
    // The left half is stop 2 and the right half stop 3, though index 3 is selected in each case.
    // Left with Right and Right with Left both swap these two, hence the same colours.
    for (const SCase& test : {SCase{Left, &CStopEditor::exchangeWith, Left, {kC, kB, kD, kE}},
                              SCase{Left, &CStopEditor::exchangeWith, Right, {kB, kD, kC, kE}},
                              SCase{Right, &CStopEditor::exchangeWith, Left, {kB, kD, kC, kE}},
                              SCase{Right, &CStopEditor::exchangeWith, Right, {kB, kC, kE, kD}},
                              SCase{Right, &CStopEditor::copyFrom, Left, {kB, kB, kD, kE}},
                              SCase{Left, &CStopEditor::copyFrom, Right, {kB, kE, kD, kE}}}) {
        CStopEditor editor = withPair();
        editor.select(3, test.half);
        (editor.*test.edit)(test.side);
        // The outer parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ((std::array{editor.colorOf(1), editor.colorOf(2), editor.colorOf(3), editor.colorOf(4)}),
                  test.colors);
    }
}

TEST(StopEditor, DividesAStretchThatIsLongEnough) {
    CStopEditor editor = editorOf({{0, kA}, {1600, kA}, {3199, kC}, {kEnd, kD}});
    editor.select(1, eSide::Left);
    // Sixteen parts of at least 100 need 1600. From 1600 to 3199 is one short, while 0 to 1600
    // just fits.
    EXPECT_FALSE(editor.divideInterval(16));
    editor.select(0, eSide::Left);
    ASSERT_TRUE(editor.divideInterval(16));
    // Sixteen parts add 15 stops to the 4, so the last index is 18. It is asserted because the
    // loop below indexes up to 16.
    ASSERT_EQ(editor.lastIndex(), 18);
    for (int i = 0; i <= 16; ++i) EXPECT_EQ(stopsOf(editor)[i], TStop(100 * i, kA));
}

TEST(StopEditor, ReversingMirrorsAHardEdge) {
    CStopEditor editor = editorOf({{0, kA}, {1000, kB}, {1000, kC}, {kEnd, kD}});
    editor.reverseStops();
    // A position p becomes kEnd - p, and the two colours at the edge change places as well.
    EXPECT_THAT(stopsOf(editor),
                ElementsAre(TStop{0, kD}, TStop{kEnd - 1000, kC}, TStop{kEnd - 1000, kB}, TStop{kEnd, kA}));
    EXPECT_FALSE(editor.hasSelection());
}

TEST(StopEditor, TakesOddStopsFromAFile) {
    CColorSlotGroup group;
    group.putSlot(0, 0x000080, 255, 1);
    // A single slot gives two stops of its colour, one at each end. The slot colour has red in its
    // low byte, so 0x80 comes back as 0xFF800000.
    EXPECT_THAT(stopsOf(CStopEditor(group)), ElementsAre(TStop{0, 0xFF800000}, TStop{kEnd, 0xFF800000}));

    for (int i = 1; i <= 4; ++i) group.putSlot(i, 0, 255, 1);
    CStopEditor editor(group);
    editor.select(1, eSide::Left);
    editor.moveTo(1000);
    // Five slots of length 1 make four stretches, each spread to 0x10000 / 4 = 0x4000. Moving stop
    // 1 leaves the later ones at 0x8000 and 0xC000.
    EXPECT_EQ((std::array{editor.positionOf(1), editor.positionOf(2), editor.positionOf(3)}),
              (std::array{1000, 0x8000, 0xC000}));
}

} // namespace
} // namespace pictarelle
