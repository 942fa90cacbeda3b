/*
 * Checks set models without any files: how edits move items and the selection, and which models
 * hear of a change. Gradation sets with one-letter names are edited through the model and then
 * written out as a short string, so that one comparison covers order and selection together. The
 * last test covers the names made from colour values.
 */
#include "engine/workspace/painting/resource_sets.h"
#include "engine/workspace/sets/list_set_model.h"
#include "engine/workspace/sets/palette_set_model.h"
#include "support/test_workspace.h"

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

class SetModel : public testing::Test, protected CTestWorkspace {
protected:
    // The fixed entry, then one gradation for each letter.
    std::unique_ptr<CGradSetModel> gradations(std::string_view letters, int current) {
        auto model = std::make_unique<CGradSetModel>(workspace, eSetScope::Private);
        model->list().getFixed()->setName("*");
        // Items go straight into the list, not through the model, which therefore still counts as
        // unchanged when a test begins. Letters start at index 1: in abcde, a is 1 and e is 5.
        for (const char letter : letters) model->list().addItem(std::make_unique<CGradObj>(0, 0, std::string{letter}));
        model->list().select(current);
        return model;
    }

    // The current item stands in brackets.
    static std::string describe(const CSetModel& model) {
        std::string text;
        for (int i = 0; i < model.count(); ++i)
            text += i == model.curIndex() ? "[" + model.itemName(i) + "]" : model.itemName(i);
        return text;
    }
};

TEST_F(SetModel, EditsFollowTheCurrentItemAndNeverTouchTheFixedEntry) {
    // NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): a row reads as the edit, from the item to the index.
    struct SCase {
        int current;
        bool (CSetModel::*edit)(int);
        int index;
        const char* result; // Null when the edit is refused.
    };
    // A move or an insertion lands before the item at the index: b moved from 2 to 5 lands before
    // e and ends at 4. Moving it to 2 or 3 would change nothing and is refused. For these two
    // edits 99 means the end, while a swap with 6 is refused. When the current item is deleted the
    // next one takes over, or the previous one if it was last.
    const SCase cases[] = {
        {2, &CSetModel::moveCurrentTo, 5, "*acd[b]e"},
        {5, &CSetModel::moveCurrentTo, 2, "*a[e]bcd"},
        {2, &CSetModel::moveCurrentTo, 99, "*acde[b]"},
        {2, &CSetModel::moveCurrentTo, 2, nullptr},
        {2, &CSetModel::moveCurrentTo, 3, nullptr},
        {2, &CSetModel::moveCurrentTo, 0, nullptr},
        {0, &CSetModel::moveCurrentTo, 3, nullptr},
        {3, &CSetModel::deleteItem, 1, "*b[c]de"},
        {3, &CSetModel::deleteItem, 3, "*ab[d]e"},
        {5, &CSetModel::deleteItem, 5, "*abc[d]"},
        {3, &CSetModel::deleteItem, 0, nullptr},
        {3, &CSetModel::insertCopyOfCurrent, 1, "*[c]abcde"},
        {3, &CSetModel::insertCopyOfCurrent, 99, "*abcde[c]"},
        {3, &CSetModel::insertCopyOfCurrent, 0, nullptr},
        {0, &CSetModel::insertCopyOfCurrent, 99, nullptr},
        {4, &CSetModel::overwriteWithCurrent, 1, "*[d]bcde"},
        {1, &CSetModel::overwriteWithCurrent, 5, "*abcd[a]"},
        {1, &CSetModel::overwriteWithCurrent, 1, nullptr},
        {1, &CSetModel::overwriteWithCurrent, 0, nullptr},
        {1, &CSetModel::swapCurrentWith, 2, "*b[a]cde"},
        {1, &CSetModel::swapCurrentWith, 0, nullptr},
        {5, &CSetModel::swapCurrentWith, 6, nullptr},
    };
    for (const SCase& each : cases) {
        // The row number is the distance from the start of the array, so each has to be a
        // reference and not a copy.
        SCOPED_TRACE(&each - cases);
        const auto model = gradations("abcde", each.current);
        const std::string before = describe(*model);
        const bool done = ((*model).*each.edit)(each.index);
        EXPECT_EQ(done, each.result != nullptr);
        EXPECT_EQ(model->isChanged(), done);
        EXPECT_EQ(describe(*model), each.result ? each.result : before);
    }
}

TEST_F(SetModel, ACopyChangesOnlyTheSetThatReceivesIt) {
    const auto from = gradations("ab", 2), to = gradations("xy", 1);
    ASSERT_TRUE(from->copyCurrentTo(*to, 2));
    EXPECT_EQ(describe(*to), "*x[b]y");
    EXPECT_TRUE(to->isChanged());
    EXPECT_FALSE(from->isChanged());

    // A palette is another kind of set and takes no gradation.
    CPaletteSetModel palette(workspace, eSetScope::Private);
    EXPECT_FALSE(from->copyCurrentTo(palette, 0));
}

TEST_F(SetModel, SortingAndRenamingLeaveTheFixedEntryAlone) {
    const auto model = gradations("bca", 1);
    EXPECT_FALSE(model->setItemName(0, "z"));
    // The name it already has is no change, so the mark stays unset.
    EXPECT_FALSE(model->setItemName(1, "b"));
    EXPECT_FALSE(model->isChanged());
    model->sortByName(std::greater<>());
    // The current index stays at 1, so the selection passes from b to c.
    EXPECT_EQ(describe(*model), "*[c]ba");
    EXPECT_TRUE(model->setItemName(1, "z"));
    EXPECT_EQ(model->list().workCopy()->name(), "z");
}

TEST_F(SetModel, ModelsOfTheProgramsSetShareItsMarkAndItsListeners) {
    CToneSetModel first(workspace, eSetScope::Program), second(workspace, eSetScope::Program);
    std::vector<int> heard;
    const CSubscription listening = second.subscribe([&](const SChange& change) { heard.push_back(change.index); });
    // A private model has its own mark and listeners, so second neither hears of this nor counts
    // as changed.
    CToneSetModel(workspace, eSetScope::Private).markChanged();
    first.selectItem(1);
    EXPECT_FALSE(second.isChanged());
    first.duplicateCurrent();
    EXPECT_TRUE(second.isChanged());
    // Selecting reports the item's index and sets no mark; duplicating reports -1 and sets it.
    EXPECT_EQ(heard, (std::vector{1, -1}));
    EXPECT_EQ(workspace.sets().tones.curIndex(), 2);
}

TEST(PaletteNames, ShowTheColoursValues) {
    // The highest byte, 03, is left out; 0A, 80 and FF give 10, 128 and 255.
    EXPECT_EQ(colorName(0x030A80FF, ePalStringType::Rgb), "R 010, G 128, B 255");
    EXPECT_EQ(colorName(0x030A80FF, ePalStringType::Hex), "#0A80FF");
    EXPECT_EQ(colorName(0x000080, ePalStringType::Hsv), "H 240, S 255, V 128");
}

} // namespace
} // namespace pictarelle
