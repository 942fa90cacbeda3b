/*
 * Runs the canvas, resolution, DPI and layer dialogs by keyboard and checks what they refuse and
 * what they change. Refused input brings a warning and keeps the dialog open, so one run can go
 * through several bad values before a good one. For changes to the picture, a snapshot taken
 * before the dialog shows that one step was recorded, or the recording is replayed and compared.
 * Where nothing should be recorded, the event count is compared instead.
 */
#include "support/replays.h"
#include "ui/controls/values/my_track_bar.h"
#include "ui/dialogs/document/layer_preview.h"
#include "ui/platform/qt_bridge.h"
#include "ui/support/canvas_test.h"
#include "ui/support/dialog_keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <gmock/gmock.h>

namespace pictarelle {
namespace {

using testing::ElementsAre;

class DocumentDialogs : public CCanvasTest {
protected:
    struct SRefusal {
        // The access key that leads to the field.
        char field;
        const char* typed;
        const char* warning;
    };

    bool use(std::string_view action, const std::function<void(CDialogKeys)>& work) {
        return runDialog(*this, action, work);
    }

    // In turn, each on top of what the earlier ones typed.
    void expectRefusals(CDialogKeys keys, std::initializer_list<SRefusal> cases) {
        for (const auto& [field, typed, warning] : cases) {
            keys.type(field, typed);
            keys.enter();
            // The texts are taken after each entry, so a case must bring exactly its own warning
            // and no second one.
            EXPECT_THAT(boxes.takeTexts(), ElementsAre(warning)) << typed;
        }
    }

    const CLayerData& layer() const { return *paper().getCurLayer(); }
};

QStringList labelsOf(const QWidget& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

void clickBox(const QWidget& dialog, const QString& caption) {
    // Matches on the beginning of the caption and clicks whichever boxes fit, so the caption
    // passed in has to be distinct.
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        if (box->text().startsWith(caption)) click(*box);
}

TEST_F(DocumentDialogs, TheCanvasGrowsAroundTheChosenAnchorWhichIsRemembered) {
    fillBox({0, 0, 4, 4});
    const SPictureSnapshot before = snapshotOf(paper());
    const int events = eventCount();
    EXPECT_TRUE(use("actEditResizePaper", [&](CDialogKeys keys) {
        saveShot(keys.dialog(), "size_window");
        EXPECT_EQ(keys.dialog().windowTitle(), "更改尺寸 - Untitled1  w 100 x h  80");
        // Chooses an anchor but leaves the size alone. Accepting that records nothing, yet the
        // next run depends on the anchor being remembered.
        keys.go('3');
        keys.enter();
    }));
    EXPECT_EQ(eventCount(), events);

    EXPECT_TRUE(use("actEditResizePaper", [&](CDialogKeys keys) {
        expectRefusals(keys, {{'H', "", "高度是必要的！"},
                              {'H', "10001", "请把高度 设在 1 ～ 10000 之间！"},
                              {'W', "0", "请把宽度 设在 1 ～ 10000 之间！"}});
        // The sign and the point are dropped, which makes this 120.
        keys.type('W', "-1.20");
        keys.type('H', "90");
        keys.enter();
    }));
    EXPECT_EQ(paper().canvasSize(), (SSize{120, 90}));
    // The canvas grew from 100 to 120 in width with its right side held, so the 20 new columns are
    // on the left and the red box now starts at x = 20.
    EXPECT_EQ(colourAt({20, 0}), kRed);
    EXPECT_EQ(colourAt({19, 0}), kWhite);
    EXPECT_TRUE(isOneRecordedStep(before));
}

TEST_F(DocumentDialogs, TheResolutionKeepsTheAspectUntilThatIsSwitchedOff) {
    newPicture({1000, 600});
    const SPictureSnapshot before = snapshotOf(paper());
    EXPECT_TRUE(use("actEditChgResoPaper", [&](CDialogKeys keys) {
        saveShot(keys.dialog(), "reso_window");
        keys.type('W', "500");
        EXPECT_EQ(keys.textOf('H'), "300");
        keys.type('H', "99999");
        // A number above the limit is cut while it is typed, whereas one that is too small is
        // refused on Enter.
        EXPECT_EQ(keys.textOf('H'), "10000");
        keys.go('P');
        keys.type('W', "200");
        EXPECT_EQ(keys.textOf('H'), "10000");
        expectRefusals(keys, {{'H', "7", "请把尺寸 设在 8 ～ 10000 之间！"}, {'H', "", "高度是必要的！"}});
        // Keeping the aspect again works the height out from the width, although the height was
        // left empty: 200 * 600 / 1000 = 120.
        keys.go('P');
        keys.enter();
    }));
    EXPECT_EQ(paper().canvasSize(), (SSize{200, 120}));
    EXPECT_TRUE(isOneRecordedStep(before));
}

TEST_F(DocumentDialogs, PercentagesAreLimitedByTheSizeThatTheyGive) {
    newPicture({1000, 100});
    EXPECT_TRUE(use("actEditChgResoPaper", [&](CDialogKeys keys) {
        // Switches the fields from pixels to percentages.
        keys.go('C');
        // 7 % is within the percentage limits, but of 1000 x 100 it gives 70 x 7, and 7 is under
        // the smallest size of 8. The upper limit of 1000 % is where the width reaches 10000.
        expectRefusals(keys, {{'W', "1", "请把宽度 设在 2% ～ 1000% 之间！"},
                              {'W', "1001", "请把宽度 设在 2% ～ 1000% 之间！"},
                              {'W', "7", "请把尺寸 设在 8 ～ 10000 之间！"},
                              {'H', "", "高度%是必要的！"}});
        keys.type('H', "25");
        keys.enter();
    }));
    EXPECT_EQ(paper().canvasSize(), (SSize{250, 25}));
}

TEST_F(DocumentDialogs, TheDpiStaysInItsRangeAndIsNoModification) {
    // Zero stands for a resolution that was never set. The dialog says so and proposes 72, padded
    // to three characters.
    paper().state().dpi = 0;
    const int events = eventCount();
    EXPECT_TRUE(use("actEditChgDPI", [&](CDialogKeys keys) {
        saveShot(keys.dialog(), "dpi_dialog");
        EXPECT_TRUE(labelsOf(keys.dialog()).contains("未定义"));
        EXPECT_EQ(keys.textOf('N'), " 72");
        expectRefusals(keys, {{'N', "71", "请把范围 设在  72 ～ 600 之间！"},
                              {'N', "601", "请把范围 设在  72 ～ 600 之间！"},
                              {'N', "", "请输入数值！"}});
        keys.type('N', "-6.00");
        keys.enter();
    }));
    EXPECT_EQ(paper().state().dpi, 600);
    // The new value is stored with the picture, but it is neither recorded as a step nor counted
    // as a change to save.
    EXPECT_EQ(eventCount(), events);
    EXPECT_FALSE(document().isModified());
}

TEST_F(DocumentDialogs, ANewLayerTakesTheChoicesAndTheDialogRemembersThem) {
    const std::string proposed = paper().layers().nextName();
    const SPictureSnapshot before = snapshotOf(paper());
    EXPECT_TRUE(use("actLayerCreate", [&](CDialogKeys keys) {
        saveShot(keys.dialog(), "new_layer_dialog");
        keys.enter();
    }));
    EXPECT_EQ(layer().name, proposed);
    // Creating the layer used up the proposed name, so the next proposal must differ.
    EXPECT_NE(paper().layers().nextName(), proposed);
    EXPECT_EQ(layer().image.pixelOrDefault(5, 5), 0x00FFFFFFU);
    EXPECT_TRUE(isOneRecordedStep(before));

    // A new layer goes directly above the current one. From layer 0 it gets index 1, below the
    // layer that was made first.
    paper().selectLayer(0);
    const QString overlay = toQString(getLayerModeName(eBlendMode::Overlay));
    EXPECT_TRUE(use("actLayerCreate", [&](CDialogKeys keys) {
        keys.type('N', "shade");
        keys.pick('C', "黒");
        keys.pick('M', overlay);
        // Choosing the mode replaces the colour picked just before with the neutral one of that
        // mode, so the order of the two picks matters.
        EXPECT_EQ(keys.textOf('C'), "中间");
        keys.go('T');
        keys.enter();
    }));
    EXPECT_EQ(layer().index, 1);
    EXPECT_EQ(layer().name, "shade");
    EXPECT_EQ(layer().blend.mode, eBlendMode::Overlay);
    EXPECT_EQ(layer().image.pixelOrDefault(5, 5), withAlpha(getLayerModeBaseColor(eBlendMode::Overlay), 255));

    EXPECT_TRUE(use("actLayerCreate", [&](CDialogKeys keys) {
        EXPECT_EQ(keys.textOf('M'), overlay);
        keys.pick('M', toQString(getLayerModeName(eBlendMode::Normal)));
        // The cast to a reference throws if the key leads to something other than a combo box,
        // which fails the test.
        EXPECT_EQ(dynamic_cast<QComboBox&>(keys.go('C')).count(), 2);
        keys.enter();
    }));
    EXPECT_EQ(colourAt({5, 5}), 0U);
    EXPECT_TRUE(replaysAlike(paper()));
}

TEST_F(DocumentDialogs, ALayerIsTurnedAndScaledWhileTheCanvasStays) {
    run("actCreateLayerStd");
    fillBox({70, 36, 10, 8});
    SPictureSnapshot before = snapshotOf(paper());
    EXPECT_TRUE(use("actLayerRotate", [&](CDialogKeys keys) {
        saveShot(keys.dialog(), "rotate_dialog");
        expectRefusals(keys, {{'D', "1-2", "因为是不正确的文字，所以数值无法读取！"},
                              {'D', "10001", "请把角度 设在 -10000 ～ 10000 之间！"}});
        // Here the sign and the point count. -270 degrees equal a quarter turn clockwise about the
        // centre (50, 40), which takes the middle of the box from (75, 40) to (50, 65).
        keys.type('D', "-270.0");
        keys.enter();
    }));
    EXPECT_EQ(colourAt({50, 65}), kRed);
    EXPECT_EQ(colourAt({75, 40}), kWhite);
    EXPECT_TRUE(isOneRecordedStep(before));

    // The turn is already recorded, so the scaling needs a snapshot of its own to count as one
    // step.
    before = snapshotOf(paper());
    EXPECT_TRUE(use("actLayerZoom", [&](CDialogKeys keys) {
        EXPECT_TRUE(keys.dialog().windowTitle().startsWith("更改图层解析度 - " + toQString(layer().name)));
        keys.type('W', "150");
        keys.enter();
    }));
    EXPECT_EQ(paper().canvasSize(), (SSize{100, 80}));
    EXPECT_TRUE(isOneRecordedStep(before));
}

TEST_F(DocumentDialogs, UntouchedPropertiesRecordNothingAndKeepTheExactOpacity) {
    // 129 is 50.6 %, shown as a whole percentage. Writing 50 back would give 130, so an untouched
    // field must leave the byte alone.
    paper().setLayerOpacity(0, 129);
    // Beyond the 2000 that the field accepts. As X is not edited, it must neither be refused nor
    // pulled into range.
    paper().offsetLayer(0, {-2500, 0});
    const int events = eventCount();
    EXPECT_TRUE(use("actLayerShowInfo", [&](CDialogKeys keys) {
        expectRefusals(keys, {{'Y', "2001", "请把显示位置 设在 -2000 ～ 2000 之间！"},
                              {'Y', "-", "显示位置(Y)的数值不正确!  (Y=-)"}});
        // An empty position is accepted and leaves the layer where it is.
        keys.type('Y', "");
        keys.enter();
    }));
    // The callback returns without Enter, so the dialog counts as cancelled and the typed name is
    // lost.
    EXPECT_FALSE(use("actLayerShowInfo", [](CDialogKeys keys) { keys.type('N', "cancelled"); }));
    EXPECT_EQ(layer().blend.opacity, 129);
    EXPECT_EQ(eventCount(), events);
}

TEST_F(DocumentDialogs, EveryPropertyReachesTheLayer) {
    run("actCreateLayerStd");
    fillBox({10, 10, 60, 40});
    // Moves the box from columns 10 to 69 to columns -10 to 49, which gives the trimming ten
    // columns to remove.
    paper().offsetLayer(1, {-20, 0});
    EXPECT_TRUE(use("actLayerShowInfo", [&](CDialogKeys keys) {
        EXPECT_TRUE(labelsOf(keys.dialog()).contains("显示位置: ( -20,    0)"));
        keys.type('N', "ink");
        keys.pick('M', toQString(getLayerModeName(eBlendMode::Multiply)));
        keys.type('B', "250");
        keys.type('B', "x");
        // The warning comes while typing, without Enter, and the field reads 100 afterwards.
        EXPECT_THAT(boxes.takeTexts(), ElementsAre("请输入正确的数值！"));
        EXPECT_EQ(keys.textOf('B'), "100");
        keys.type('B', "40");
        clickBox(keys.dialog(), "套用抖动");
        clickBox(keys.dialog(), "去除非显示");
        TMyTrackBar& bar = *keys.dialog().findChild<TMyTrackBar*>();
        drag(bar, {bar.width() - 1, 5}, {bar.mapValueToPos(80) + 1, 5});
        EXPECT_EQ(keys.textOf('O'), "80");
        keys.type('X', "-15");
        saveShot(keys.dialog(), "layer_info_window");
        keys.enter();
    }));
    EXPECT_EQ(layer().name, "ink");
    // A percentage stands for the largest byte that it is the percentage of.
    EXPECT_EQ(layer().blend, (SLayerBlend{eBlendMode::Multiply, 206, true, 104, layer().blend.random}));
    // Trimmed at the canvas's left edge, and then moved by five.
    EXPECT_EQ(alphaOf(layer().image.pixelAt(layer().offset.x + 4, 20)), 0);
    EXPECT_EQ(alphaOf(layer().image.pixelAt(layer().offset.x + 5, 20)), 255);
    EXPECT_TRUE(replaysAlike(paper()));
}

TEST(LayerPreview, AThinLayerStillShowsALine) {
    // At 625 to 1, a small preview leaves the layer less than a pixel high. It must still be drawn
    // as a line through the middle.
    const auto layer = CLayerData::create({5000, 8}, eBlendMode::Normal);
    CLayerPreview preview(*layer);
    preview.drawPreview(layer->blend);
    EXPECT_EQ(preview.grab().toImage().pixelColor(50, 50), Qt::red);
}

} // namespace
} // namespace pictarelle
