/*
 * Checks how the undo manager classifies its records and which ones it drops. One limit holds for
 * counted kinds such as strokes, another for all records together. Records go from the oldest end,
 * so a counted one takes everything older with it.
 */
#include "engine/document/picture_state.h"
#include "engine/document/undo/undo_mngr_ex.h"
#include "support/recorded_prompts.h"

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

void push(CUndoMngrEx& mngr, eUndoKind kind, int times = 1) {
    for (int i = 0; i < times; ++i) mngr.pushUndo(std::make_unique<CUndoData>(kind, 0));
}

TEST(UndoKinds, HaveTheirCategoriesAndWeights) {
    std::string categories;
    // Both strings have one character per kind, at the index of its number: the first seven kinds,
    // for instance, are in category 1 and counted.
    std::string counted;
    for (int number = 0; number <= static_cast<int>(eUndoKind::MaskName); ++number) {
        const SUndoKindInfo info = undoKindInfo(static_cast<eUndoKind>(number));
        categories += std::to_string(static_cast<int>(info.category));
        counted += info.has(SUndoKindInfo::kCounted) ? '#' : '.';
    }
    EXPECT_EQ(categories, "1111111333333333244444444445555555555555555555555555566666666666");
    EXPECT_EQ(counted, "#######.........#..........####.##########.##.....#######.....#.");
}

TEST(UndoLimits, HoldCountedRecordsAndAllRecords) {
    CUndoMngrEx mngr(8);
    push(mngr, eUndoKind::LockAlpha, 45);
    // Of these 45, five are over the total of 40. The eight strokes then push out eight more,
    // leaving 32 locks and 8 strokes.
    EXPECT_EQ(mngr.undoCount(), 40);
    push(mngr, eUndoKind::Stroke, 8);
    EXPECT_EQ(mngr.undoCount(), 40);
    // The first stroke can only go with all that is older.
    push(mngr, eUndoKind::Stroke);
    EXPECT_EQ(mngr.undoCount(), 8);
}

TEST(UndoLimits, CanBeChangedEvenToNothing) {
    CUndoMngrEx mngr(8);
    push(mngr, eUndoKind::Stroke, 8);
    EXPECT_FALSE(mngr.setLimits(8, 8));
    EXPECT_EQ(mngr.undoCount(), 8);
    EXPECT_TRUE(mngr.setLimits(5, 9));
    EXPECT_EQ(mngr.redoLimit(), 5);
    EXPECT_EQ(mngr.undoCount(), 4);

    push(mngr, eUndoKind::LockAlpha);
    EXPECT_TRUE(mngr.setLimits(-1, 3));
    // A negative limit is taken as 0, and a stroke pushed after that is not kept.
    EXPECT_EQ(mngr.redoLimit(), 0);
    push(mngr, eUndoKind::Stroke);
    EXPECT_EQ(mngr.undoCount(), 0);
}

TEST(UndoLimits, LetWhateverWasUndoneBeRedone) {
    CRecordedPrompts prompts;
    SPictureState picture(prompts);
    CUndoMngrEx mngr(2);
    push(mngr, eUndoKind::LockAlpha);
    push(mngr, eUndoKind::Stroke, 2);
    while (mngr.undo(picture)) {
    }
    // Only the two strokes count against the limit of 2, so the lock survives as a third record in
    // both directions.
    EXPECT_EQ(mngr.redoCount(), 3);
    while (mngr.redo(picture)) {
    }
    EXPECT_EQ(mngr.undoCount(), 3);
}

} // namespace
} // namespace pictarelle
