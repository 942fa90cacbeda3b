/*
 * Drives the new picture dialog with simulated keys and checks the sizes, warnings and stored
 * presets that come out. GoogleTest builds the fixture anew for each test, so each one starts with
 * a fresh dialog over its own profile and clipboard size. A test fills or types the fields, then
 * reads the dialog, the profile and the collected box texts.
 */
#include "ui/dialogs/new_window.h"
#include "ui/support/test_program.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabBar>

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::ElementsAre;

class NewWindow : public testing::Test {
protected:
    NewWindow() { showAndActivate(m_dialog); }

    QLineEdit& field(const char* name) { return *m_dialog.findChild<QLineEdit*>(name); }
    QString values() { return field("editW").text() + " " + field("editH").text() + " " + field("editDPI").text(); }
    void chooseUnit(int unit) { m_dialog.findChild<QComboBox*>()->setCurrentIndex(unit); }
    int tab() { return m_dialog.findChild<QTabBar*>()->currentIndex(); }

    void fill(const QString& width, const QString& height, const QString& dpi) {
        field("editW").setText(width);
        field("editH").setText(height);
        field("editDPI").setText(dpi);
    }

    CBoxAnswerer m_boxes;
    CAppProfile m_profile;
    std::optional<SSize> m_clipboard;
    // Declared last because it is built from m_profile and a callback that reads m_clipboard: both
    // must exist before it and outlive it.
    TNewWindow m_dialog{nullptr, m_profile, [this] { return m_clipboard; }};
};

TEST_F(NewWindow, ConvertsBetweenUnitsThroughAnEvenNumberOfPixels) {
    saveShot(m_dialog, "new_window");
    EXPECT_EQ(values(), "640 480 72");
    chooseUnit(1);
    EXPECT_EQ(values(), "8.89 6.67 72");
    chooseUnit(0);
    EXPECT_EQ(values(), "640 480 72");

    fill("641", "480", "72");
    // 641 comes back as 642, since a change of unit goes through even pixels. A size typed
    // afterwards is not evened: 2 cm at 72 dpi is 2 / 2.54 * 72 = 56.7, so 57.
    chooseUnit(2);
    EXPECT_EQ(m_dialog.picture().size, (SSize{642, 480}));
    fill("2", "2", "72");
    EXPECT_EQ(m_dialog.picture().size, (SSize{57, 57}));

    // With a dpi of 0 there is nothing to convert by, so the numbers stay and only their format
    // changes.
    fill("2.5", "2", "0");
    chooseUnit(1);
    EXPECT_EQ(values(), "2.50 2.00 0");
}

TEST_F(NewWindow, StaysOpenUntilEveryValueWillDo) {
    const std::array<QString, 4> cases[] = {
        {"", "", "72", "宽度是必要的！"},
        {"8", "8", "", "解析度是必要的！"},
        {"7", "8", "72", "请把宽度(7) 设在 8 ～ 10000 之间！"},
        {"8", "10001", "72", "请把高度(10001) 设在 8 ～ 10000 之间！"},
        {"8", "8", "71", "请把解析度 设在 72 ～ 600 之间！"},
        {"8", "8", "601", "请把解析度 设在 72 ～ 600 之间！"},
    };
    for (const auto& [width, height, dpi, warning] : cases) {
        fill(width, height, dpi);
        QTest::keyClick(&field("editW"), Qt::Key_Return);
        EXPECT_THAT(m_boxes.takeTexts(), ElementsAre(warning));
    }
    ASSERT_TRUE(m_dialog.isVisible());
    fill("8", "10000", "600");
    m_dialog.findChild<QCheckBox*>()->setChecked(true);
    QTest::keyClick(&field("editW"), Qt::Key_Return);
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(m_dialog.picture().transparentLayer);
    EXPECT_EQ(m_profile.paper[0], (SPaperPreset{0, 600, 8, 10000, true}));
}

TEST_F(NewWindow, DropsWrongKeysAndWarnsOfPastedWords) {
    fill("", "480", "");
    QTest::keyClicks(&field("editW"), "-1a2.5");
    QTest::keyClicks(&field("editDPI"), "3.00");
    EXPECT_EQ(values(), "12.5 480 300");
    // setText() goes past the key filter, so the wrong word reaches the field and has to be warned
    // of; the height still counts as 480.
    field("editH").setText("tall");
    EXPECT_THAT(m_boxes.takeTexts(), ElementsAre("因为是不正确的文字，所以数值无法读取！"));
    EXPECT_EQ(m_dialog.picture().size, (SSize{12, 480}));
}

TEST_F(NewWindow, StoresATabWhenItIsLeftAndNeedsAnImageForTheClipboardTab) {
    // Set after the dialog was built, so the 300 seen below shows that a tab is read from the
    // profile when it is entered.
    m_profile.paper[5].dpi = 300;
    QTest::keyClick(&m_dialog, Qt::Key_2, Qt::AltModifier);
    fill("100", "200", "96");
    QTest::keyClick(&m_dialog, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(tab(), 0);
    EXPECT_EQ(values(), "640 480 72");
    EXPECT_EQ(m_profile.paper[1], (SPaperPreset{0, 96, 100, 200}));

    m_clipboard = SSize{33, 44};
    QTest::keyClick(&m_dialog, Qt::Key_6, Qt::AltModifier);
    // The clipboard's size stays in pixels although inches are chosen.
    chooseUnit(1);
    EXPECT_EQ(tab(), 5);
    EXPECT_EQ(values(), "33 44 300");
    EXPECT_EQ(m_profile.paper[0], SPaperPreset{});
}

} // namespace
} // namespace pictarelle
