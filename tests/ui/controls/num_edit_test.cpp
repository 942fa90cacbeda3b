/*
 * Sends key, wheel and clipboard events to a CNumEdit and compares its text with its numeric
 * value. While the user types, the two may differ: the text is merely filtered, and the range is
 * applied to the value. Writing, stepping, pasting, cutting and losing the focus rewrite the text
 * itself.
 */
#include "ui/controls/values/num_edit.h"
#include "ui/support/input.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

void retype(CNumEdit& edit, const char* keys) {
    edit.selectAll();
    QTest::keyClicks(&edit, keys);
}

TEST(NumEdit, TypingKeepsOnlyWhatCanBelongToANumber) {
    // NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): a row reads as typed: the range, the keys, the outcome.
    const struct {
        SNumberRange range;
        const char *keys, *text;
        // The default range takes no sign or point and ends at 255, so 300 stays as typed but
        // counts as 255. A negative minimum lets a minus in even between digits, and 5-3 then
        // reads as 53.
        float value;
    } cases[] = {
        {{}, "-1a2.5", "125", 125},
        {{}, "300", "300", 255},
        {{.min = -999}, "5-3", "5-3", 53},
        {{.min = -999}, "-", "-", 0},
        {{.min = -9, .decimalPlace = 1}, "-.", "-.", 0},
        {{.decimalPlace = 1}, ".5.", ".5", 0.5F},
        {{.maxLength = 2}, "123", "12", 12},
    };
    for (const auto& each : cases) {
        CNumEdit edit(each.range);
        retype(edit, each.keys);
        EXPECT_EQ(edit.text(), each.text);
        EXPECT_EQ(edit.value(), each.value) << each.keys;
    }
}

TEST(NumEdit, WrittenValuesWrapAndRoundHalvesAwayFromZero) {
    // Wrapping adds or takes whole turns: 190 - 360 = -170 and 540 - 360 = 180, while 180 itself
    // stays.
    CNumEdit edit({.min = -999, .max = 999, .wrapAround = kWrapAngle});
    for (const auto& [value, text] : {std::pair{190.F, "-170"},
                                      {-190.F, "170"},
                                      {540.F, "180"},
                                      {180.F, "180"},
                                      {2.5F, "3"},
                                      {-0.5F, "-1"},
                                      {-0.4F, "0"}}) {
        edit.setValue(value);
        EXPECT_EQ(edit.text(), text);
    }
    const QSignalSpy changes(&edit, &CNumEdit::textChanged);
    edit.setValue(7);
    edit.setValue(7);
    EXPECT_EQ(changes.size(), 1);
}

TEST(NumEdit, KeysAndWheelStepFromWhatWasTyped) {
    CNumEdit edit({.min = -999, .max = 999, .wrapAround = kWrapAngle});
    retype(edit, "180");
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "-179");
    QTest::keyClick(&edit, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(edit.text(), "-169");
    // An amount of -3 still takes a single step, from -169 to -170.
    wheel(edit, {5, 5}, -3);
    EXPECT_EQ(edit.text(), "-170");
    wheel(edit, {5, 5}, 1, Qt::ShiftModifier);
    EXPECT_EQ(edit.text(), "-160");
}

TEST(NumEdit, CutResetsAndPasteAndLeavingNormalize) {
    CNumEdit edit({.defaultValue = 9});
    showAndActivate(edit);
    QApplication::clipboard()->setText("x1.5.9");
    edit.selectAll();
    // The point is read although the field has no decimals: 1.5 rounds to 2, where dropping the
    // points would give 159.
    QTest::keySequence(&edit, QKeySequence::Paste);
    EXPECT_EQ(edit.text(), "2");

    retype(edit, "123");
    edit.setSelection(0, 1);
    // Cutting one digit of 123 brings back the default instead of leaving 23.
    QTest::keySequence(&edit, QKeySequence::Cut);
    EXPECT_EQ(edit.text(), "9");

    edit.setValue(40);
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    edit.clearFocus();
    EXPECT_EQ(edit.text(), "40");
}

} // namespace
} // namespace pictarelle
