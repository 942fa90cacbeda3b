/*
 * Drives the environment dialog by keyboard and checks which entries it refuses and what an
 * accepted one changes. Each test opens the dialog through its action, turns to a page, types into
 * fields by their access keys and presses Enter. A refused Enter raises one message box and leaves
 * the dialog open, so a test can go on typing in the same run. The last Enter is accepted, and the
 * profile and the open picture are examined after that.
 */
#include "engine/document/paper.h"
#include "engine/workspace/settings/app_profile.h"
#include "support/temp_folder.h"
#include "ui/platform/qt_bridge.h"
#include "ui/support/dialog_keys.h"
#include "ui/support/test_program.h"

#include <QTabBar>

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::ElementsAre;

class EnvWindow : public testing::Test, public CTestProgram {
protected:
    bool use(const std::function<void(CDialogKeys)>& work) { return runDialog(*this, "actShowEnvWindow", work); }
    CAppProfile& profile() const { return workspace().profile(); }
};

// Pages count from 0. The two tests turn to each of pages 0 to 3 once, so no screenshot replaces
// another.
void turnTo(CDialogKeys keys, int page) {
    QTabBar& tabs = *keys.dialog().findChild<QTabBar*>();
    click(tabs, tabs.tabRect(page).center());
    saveShot(keys.dialog(), "env_window_" + QString::number(page));
}

TEST_F(EnvWindow, NumbersAreCheckedAndThenReachTheOpenPicture) {
    newPicture();
    run("actCreateLayerStd");
    profile().psdSaveVer = 3;
    EXPECT_TRUE(use([&](CDialogKeys keys) {
        turnTo(keys, 1);
        keys.go('P');
        keys.pick('M', "图层移动");
        turnTo(keys, 0);
        keys.go('F');
        // A blank field is reported ahead of a bad range: the first row has both, as 1 is below 2,
        // yet only the blank is named.
        const std::array<QString, 4> cases[] = {{"1", "500", "", "有空白的地方！"},
                                                {"1", "500", "50", "请把网格 设在 2 ～ 500 之间！"},
                                                {"2", "501", "50", "请把网格 设在 2 ～ 500 之间！"},
                                                {"2", "500", "51", "请把还原次数 设在 0 ～ 50 之间！"}};
        for (const auto& [x, y, undo, warning] : cases) {
            keys.type('X', x);
            keys.type('Y', y);
            keys.type('U', undo);
            keys.enter();
            EXPECT_THAT(boxes.takeTexts(), ElementsAre(warning));
        }
        // Four refusals have left the stored grid width alone.
        EXPECT_EQ(profile().gridW, 25);
        // X and Y still hold 2 and 500 from the last row, so mending the undo count is enough, and
        // the grid becomes 2 x 500.
        keys.type('U', "0");
        keys.enter();
    }));
    EXPECT_EQ(paper().state().grid.cell, (SSize{2, 500}));
    // With 0 undo steps kept, even the layer created at the start cannot be undone.
    EXPECT_FALSE(paper().canUndo());
    EXPECT_TRUE(profile().useRBtnColPicker);
    EXPECT_FALSE(profile().titleFullpath);
    EXPECT_EQ(profile().mouseMBtnFunc, 3);
    EXPECT_EQ(profile().psdSaveVer, 4);
}

TEST_F(EnvWindow, SetFilesMustExistAndHaveTheirExtension) {
    const CTempFolder folder;
    folder.write("loud.PPL", {});
    folder.write("tips.psh", {});
    const QString loud = toQString(folder.file("loud.PPL"));
    const std::string oldPalette = profile().palFile;
    EXPECT_TRUE(use([&](CDialogKeys keys) {
        turnTo(keys, 3);
        // The answer to the file chooser must be ready before the key that opens it.
        boxes.files = {folder.file("tips.psh")};
        keys.go('2');
        turnTo(keys, 2);
        keys.type('T', "");
        keys.type('P', "/nowhere/mine.ppl");
        keys.enter();
        // This file exists, so only its upper-case extension can be what is refused.
        keys.type('P', loud);
        keys.enter();
        keys.type('P', "/dev/null");
        keys.enter();
        EXPECT_THAT(boxes.takeTexts(),
                    ElementsAre("找不到/nowhere/mine.ppl ！", "不正确的副文件名！\n    path = " + loud,
                                "这是设备，不是文件！\n    path = /dev/null"));
        EXPECT_EQ(profile().palFile, oldPalette);
        // Missing just like mine.ppl, but a file named Default.ppl is accepted without having to
        // exist.
        keys.type('P', "/nowhere/Default.ppl");
        keys.enter();
    }));
    EXPECT_EQ(profile().palFile, "/nowhere/Default.ppl");
    EXPECT_EQ(profile().toneFile, "");
    EXPECT_EQ(profile().nibFile, folder.file("tips.psh"));
    EXPECT_EQ(profile().penPath, folder.path() + "/");
}

} // namespace
} // namespace pictarelle
