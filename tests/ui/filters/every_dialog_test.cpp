/*
 * Runs two tests on each filter dialog, from tables that give its caption, its rows of controls
 * and the parameters that the changed rows must amount to. The type of the parameters decides
 * which dialog is opened, and a row finds its control by label. The first test opens the dialog
 * three times, and the order matters: preview and cancel, then apply, then look at what is
 * remembered. Between the openings it compares the picture, the undo state and the event log with
 * what they were. The second test looks for access keys that lead nowhere.
 */
#include "dialog_rig.h"
#include "engine/events/event_mngr.h"
#include "engine/filters/catalogue.h"
#include "engine/filters/filter_core.h"
#include "engine/workspace/painting/resource_sets.h"
#include "support/event_logs.h"
#include "support/picture_snapshot.h"
#include "support/rasters.h"
#include "support/replays.h"
#include "ui/controls/preview_frame.h"
#include "ui/filters/base/preview_boxes.h"
#include "ui/platform/qt_bridge.h"
#include "ui/support/dialog_keys.h"

#include <QCheckBox>
#include <QPushButton>

namespace pictarelle {
namespace {

// What a row shows when the dialog is opened again after OK: the changed value if Kept, the
// initial one if Forgotten.
enum eMemory { Kept, Forgotten };

// One control, with its values in the control's own units, which the parameters need not share.
// Check boxes count as 0 and 1, and colours go in as whole numbers, which a double holds exactly.
struct SRow {
    QString label;
    double min, max; // Equal where the control has no range.
    // Where the two are equal, the row checks only what the dialog opens with.
    double initial, changed;
    eMemory memory = Kept;
};

struct SDialogCase {
    QString caption;
    std::vector<SRow> rows;
    TFilterParams params; // Of the changed rows.
};

// The midtone is stored in hundredths: the row's 0.57 is 57 here. The output black of 250 lies
// above the output white of 10 on purpose, as neither row limits the other.
SFltLevels changedLevels() {
    SFltLevels levels{.linear = false};
    levels.inputBlack[0] = 30, levels.midtone[0] = 57, levels.inputWhite[0] = 220;
    levels.outputBlack[0] = 250, levels.outputWhite[0] = 10;
    return levels;
}

// The weights lie in rows of five, so the second row's third column is 1 * 5 + 2 = 7. The other
// weights keep their defaults.
SFltCustomKernel changedKernel() {
    SFltCustomKernel kernel{.divisor = 9, .offset = -20};
    kernel.weights[7] = 5;
    return kernel;
}

// Rows are written in table order, so the scale entry clears the aspect-ratio box before it sets
// the sizes. Its picture is 200 by 150: a height of 120 % gives 180, and the horizontal flip turns
// the width of 100 into -100.
const SDialogCase kNewer[] = {
    {"明暗/对比",
     {{"明暗(&B)", -100, 100, 0, 30, Forgotten}, {"对比(&C)", -100, 100, 0, -20, Forgotten}, {"线性(&L)", 0, 1, 0, 1}},
     SFltBrightContrast{30, -20, true}},
    {"Gamma",
     {{"红(&R)", 0.5, 2, 1, 1.5, Forgotten},
      {"绿(&G)", 0.5, 2, 1, 0.625, Forgotten},
      {"蓝(&B)", 0.5, 2, 1, 2, Forgotten},
      {"与拖曳棒同步(&S)", 0, 1, 0, 1}},
     SFltGamma{1.5f, 0.625f, 2}},
    {"色相/彩度",
     {{"浓度(&M)", 0, 1, 0, 1, Forgotten},
      {"色相(&H)", -180, 180, 0, -70, Forgotten},
      {"彩度(&S)", -100, 100, 0, 40, Forgotten},
      {"亮度(&L)", -100, 100, 0, 10, Forgotten},
      {"线性(&I)", 0, 1, 0, 1}},
     SFltHueSat{-70, 40, 10, true, true}},
    {"色调分离", {{"等级(&L)", 2, 255, 4, 3}}, SFltPosterize{3}},
    {"二阶化", {{"门槛(&T)", 1, 255, 128, 90}}, SFltThreshold{90}},
    {"色阶调整",
     {{"输入黑点", 0, 254, 0, 30, Forgotten},
      {"中间调", 0.01, 1.99, 1, 0.57, Forgotten},
      {"输入白点", 1, 255, 255, 220, Forgotten},
      {"输出黑点", 0, 255, 0, 250, Forgotten},
      {"输出白点", 0, 255, 255, 10, Forgotten},
      {"线性(&L)", 0, 1, 1, 0}},
     changedLevels()},
    {"中间色",
     {{"网点(&D)", 3, 255, 8, 5},
      {"红(&R)", -999, 999, 18, 10},
      {"绿(&G)", -999, 999, 72, -40},
      {"蓝(&B)", -999, 999, 0, 45}},
     SFltHalftone{5, 10, -40, 45}},
    {"使用者自定",
     {{"第2行第3列", -999, 999, -3, 5}, {"刻度(&S)", 1, 9999, 4, 9}, {"浮雕(&O)", -9999, 9999, 0, -20}},
     changedKernel()},
    {"扩散",
     {{"半径(&R)", 1, 255, 1, 10}, {"模式", 0, 0, 0, 1}, {"放射状(&S)", 0, 1, 0, 1}},
     SFltDiffuse{.radius = 10, .mode = eDiffuseMode::Darker, .radial = true}},
    {"浮雕",
     {{"角度(&A)", -999, 999, -120, 30}, {"高度(&H)", 0.1, 100, 1, 2.5}, {"量(&M)", 1, 500, 100, 250}},
     SFltEmboss{30, 2.5f, 250}},
    {"马赛克", {{"等级(&L)", 2, 255, 2, 12}}, SFltMosaic{12}},
    {"模糊(动态)",
     {{"角度(&A)", -999, 999, 0, 35}, {"量(&M)", 1, 100, 1, 12}, {"预览(&P)", 0, 1, 0, 1}},
     SFltMotionBlur{12, 35}},
    {"杂讯", {{"量(&A)", 1, 512, 1, 60}, {"灰阶(&G)", 0, 1, 0, 1}}, SFltNoise{60, true}},
    {"自定锐利化", {{"量(&A)", 0, 1, 0.3, 0.75}}, SFltSharpenCustom{0.75f}},
    {"极座标", {{"模式", 0, 0, 0, 1}}, SFltPolar{ePolarMode::PolarToRect}},
    {"旋转", {{"角度(&A)", -999.9, 999.9, 0, 22.5}}, SFltRotate{22.5f}},
    {"放大/缩小",
     {{"固定纵横比(&C)", 0, 1, 1, 0, Forgotten},
      {"宽度(&W)", 0, 3200, 200, 100},
      {"高度(&H) %", 0, 1600, 100, 120},
      {"水平反转(&F)", 0, 1, 0, 1, Forgotten},
      {"垂直反转(&V)", 0, 1, 0, 0}},
     SFltScale{-100, 180}},
    {"渐层对应", {{"反转(&R)", 0, 1, 0, 1, Forgotten}}, SFltGradientMap{.reverse = true}},
};

// Parameters may differ from the rows in scale and order: a gamma row of 50 gives 0.75, a noise
// strength of 40 gives 80, and the contrast comes before the brightness. The centre {100, 75} of
// the zoom blur is set by no row; it is the middle of the 200 by 150 picture.
const SDialogCase kOlder[] = {
    {"色调分离", {{"等级(&L)", 2, 255, 4, 3}}, SFltPosterizeOld{3}},
    {"马赛克", {{"等级(&L)", 2, 255, 2, 9}}, SFltMosaicOld{9}},
    {"调整亮度/对比", {{"亮度(&V)", -100, 100, 0, 25}, {"对比(&C)", -100, 100, 0, -40}}, SFltContrastOld{-40, 25}},
    {"Gamma调整", {{"Gamma值(&G)", 0, 200, 100, 50}}, SFltGammaOld{0.75f}},
    {"色彩平衡",
     {{"色相", -200, 200, 0, 120}, {"饱合度", -100, 100, 0, 30}, {"亮度", -100, 100, 0, -10}},
     SFltHlsOld{120, 30, -10}},
    {"色阶调整", {{"色阶输入", 0, 255, 0, 40}, {"色阶输出", 0, 255, 0, 20}}, SFltLevelsOld{40, 128, 255, 20, 255}},
    {"杂讯窗口", {{"强度", 0, 512, 0, 40}, {"杂讯色彩", 0, 0, 0, 1}}, SFltNoiseOld{true, 80}},
    {"移动模糊", {{"数值", 1, 100, 1, 14}, {"角度", 0, 0, 0, 0.5}}, SFltMotionBlurOld{14, 0.5f}},
    {"放射状模糊", {{"数值", 1, 100, 1, 30}}, SFltZoomBlurOld{30, {100, 75}}},
};

// Colour rows are written without alpha and come back opaque: 0x00CC22 gives 0xFF00CC22. In the
// tile entry the 128 of "&B" is the alpha byte 0x80 of 0x80F0D0A0. Angles in degrees become
// radians, so a pitch of 180 is 3.14159265, and a wave phase of 6 out of 12 is half a turn. The
// seeds of 0 are replaced in expectedParams.
const SDialogCase kRendering[] = {
    {"锐利化", {{"强度", 0, 100, 30, 75}}, SFltSharpCustom{0.75f}},
    {"高斯模糊", {{"模糊强度", 0, 100, 10, 25}}, SFltGauss{2.5f}},
    {"浮雕", {{"强度", 0, 100, 10, 25}, {"角度", 0, 0, 0.7853982, -2}}, SFltRenderEmboss{-2, 2.5f}},
    {"波形",
     {{"纵波数量(&V)", 0, 50, 1, 2},
      {"横波数量(&H)", 0, 50, 1, 3},
      {"纵波强度(&X)", 0, 100, 10, 4},
      {"横波强度(&Y)", 0, 100, 10, 7},
      {"相位(&P)", 0, 12, 0, 6}},
     SFltWave{4, 7, 2, 3, 3.14159f}},
    {"扭曲",
     {{"旋转", 0, 400, 200, 225}, {"仅限中央(&C)", 0, 1, 0, 1}, {"显示原寸(&Z)", 0, 1, 0, 0}},
     SFltTwist{-1, true}},
    {"瓷砖制作",
     {{"色数(&N)", 0, 0, 0, 1},
      {"形(&S)", 0, 0, 0, 1},
      {"瓷砖宽度(&W)", 8, 512, 30, 40},
      {"&B", 0, 255, 255, 128},
      {"&3", 0, 0, 0xFF000000, 0x00CC22}},
     SFltTile{3, eTileShape::Triangle, 40, {0xFF204080, 0x80F0D0A0, 0xFF00CC22}}},
    {"云状",
     {{"对比", 0, 100, 10, 35}, {"宽度(&W)", 20, 200, 200, 130}, {"高度(&H)", 20, 150, 150, 70}},
     SFltCloud{0xFFF0D0A0, 0xFF204080, 0, {130, 70}, 35}},
    {"岩石",
     {{"对比", 0, 100, 50, 80}, {"渗透", 0, 100, 50, 20}, {"重复指定的面积(&M)", 0, 1, 1, 0, Forgotten}},
     SFltRock{{0xFFF0D0A0, 0xFF204080, 0, {200, 150}, 80}, 20}},
    {"照明",
     {{"强度", 0, 500, 300, 150},
      {"范围", 0, 500, 100, 80},
      {"明暗", -100, 100, 0, 40},
      {"色(&C)", 0, 0, 0xFFFCF9E9, 0xFF8040},
      {"色(&A)", 0, 0, 0xFFFFFEC7, 0x80A0FF}},
     SFltLighting{{SFltLight{.intensity = 150, .color = 0xFFFF8040, .range = 80}}, 40, 0xFF80A0FF}},
    {"地板",
     {{"&X", -200, 200, 0, -30},
      {"&Y", -100, 100, 0, 50},
      {"&Z", 0, 400, 10, 25},
      {"横旋转(&H)", 0, 359, 0, 90},
      {"纵旋转(&P)", 0, 359, 0, 180},
      {"画面距离(&D)", 0, 400, 100, 60},
      {"顶端高度(&T)", 0, 400, 200, 120},
      {"距离(&F)", 0, 100, 30, 10},
      {"色(&C)", 0, 0, 0xFF000000, 0xA0C0FF},
      {"浓度(&A)", 0, 100, 100, 80},
      {"处理至水平线(&E)", 0, 1, 1, 0},
      {"留下当前的图层(&B)", 0, 1, 1, 0},
      {"透明色(&O)", 0, 1, 0, 0}},
     SFltFloor{.cameraX = 170,
               .cameraY = 30,
               .cameraZ = 25,
               .heading = -1.57079633f,
               .pitch = 3.14159265f,
               .screenDistance = 60,
               .topHeight = 120,
               .density = 80,
               .farColor = 0xFFA0C0FF,
               .keepLayer = false,
               .toHorizon = false,
               .farDistance = 10}},
};

class EveryFilterDialog : public FilterDialog, public testing::WithParamInterface<SDialogCase> {
protected:
    // This hides the base's method of the same name, so the call has to be qualified.
    void open(const std::function<void(TFormFilter&)>& use) { FilterDialog::open(filterOf(GetParam().params), use); }

    // The tolerance allows for rounding of fractions such as 0.57, and is still far below the step
    // of 1 between two colours.
    static void expectValue(TFormFilter& dialog, const SRow& row, double expected) {
        EXPECT_NEAR(valueOf(dialog, row.label).read(), expected, 1e-4) << row.label.toStdString();
    }

    // A number field is asked for its limits. Any other control except a check box is tested by
    // writing past both ends: with 0 to 100, -1 must read back as 0 and 101 as 100.
    static void expectRange(TFormFilter& dialog, const SRow& row) {
        if (row.min == row.max) return;
        if (const auto* edit = qobject_cast<CNumEdit*>(&controlOf(dialog, row.label))) {
            EXPECT_FLOAT_EQ(edit->range().min, row.min) << row.label.toStdString();
            EXPECT_FLOAT_EQ(edit->range().max, row.max) << row.label.toStdString();
        } else if (!qobject_cast<QCheckBox*>(&controlOf(dialog, row.label))) {
            // The last pair puts the initial value back, so that the preview check after this
            // starts from an unchanged dialog.
            for (const auto& [written, read] :
                 {std::pair{row.min - 1, row.min}, {row.max + 1, row.max}, {row.initial, row.initial}}) {
                valueOf(dialog, row.label).write(written);
                expectValue(dialog, row, read);
            }
        }
    }

    // Used for the preview and for OK alike, so both see the same values set in the same order.
    static void changeRows(TFormFilter& dialog) {
        for (const SRow& row : GetParam().rows) valueOf(dialog, row.label).write(row.changed);
    }

    // Every preview that the dialog has must follow: its own, and the one on the layer.
    void expectChangesPreviewed(TFormFilter& dialog) {
        // Hidden preview widgets are passed over, since a grab of one would not show what the user
        // sees.
        QWidget* own = nullptr;
        for (QWidget* child : dialog.findChildren<QWidget*>())
            if (child->isVisible() && (dynamic_cast<TPreviewFrame*>(child) || qobject_cast<TPreviewBox*>(child)))
                own = child;
        // A check box with this text is the sign that the dialog can preview on the layer itself.
        const bool onLayer = std::ranges::count(dialog.findChildren<QCheckBox*>(), "预览(&P)", &QCheckBox::text) > 0;
        if (filterOf(GetParam().params) == eFilter::LevelsOld) own = nullptr; // Its box holds the histogram.
        // With neither preview the checks below would pass without testing anything. A failure
        // here leaves only this method, and the test goes on.
        ASSERT_TRUE(own || onLayer);

        const TMTC layerBefore = pixels();
        const QImage ownBefore = own ? own->grab().toImage() : QImage();
        // In the motion blur's entry the preview box is itself the last row, so this also switches
        // its layer preview on.
        changeRows(dialog);
        // Previews may come later than the change, so the event loop runs until the picture
        // differs or the wait times out.
        EXPECT_TRUE(!own || QTest::qWaitFor([&] { return own->grab().toImage() != ownBefore; }));
        EXPECT_TRUE(!onLayer || QTest::qWaitFor([&] { return !samePixels(pixels(), layerBefore); }));
        // A dialog without the preview box must leave the layer alone while it is open.
        EXPECT_TRUE(onLayer || samePixels(pixels(), layerBefore));
    }

    // What is not chosen in the dialog: the clock's seed, and the current gradation.
    TFilterParams expectedParams(const TFilterParams& shown) {
        // At most one branch below applies, as get_if gives null for any other type. The values
        // taken over from outside the table are thereby left unchecked; all others still come from
        // the table.
        TFilterParams params = GetParam().params;
        if (auto* cloud = std::get_if<SFltCloud>(&params)) cloud->seed = std::get<SFltCloud>(shown).seed;
        if (auto* rock = std::get_if<SFltRock>(&params)) rock->noise.seed = std::get<SFltRock>(shown).noise.seed;
        if (auto* map = std::get_if<SFltGradientMap>(&params))
            map->stops = program.workspace().sets().gradations.workStops();
        return params;
    }
};

TEST_P(EveryFilterDialog, PreviewsCancelsAppliesAndRemembers) {
    const SDialogCase& tested = GetParam();
    const SFilterInfo& info = filterInfo(filterOf(tested.params));
    // With an empty history, canUndo() tells later whether the dialog left a step behind.
    paper().clearAllUndo();
    const SPictureSnapshot before = snapshotOf(paper());
    const Bytes logBefore = bytesOfLog(paper().events().log());

    open([&](TFormFilter& dialog) {
        EXPECT_EQ(dialog.windowTitle(), tested.caption);
        // All initial values are read before the range check writes to any control, because one
        // control may move another.
        for (const SRow& row : tested.rows) expectValue(dialog, row, row.initial);
        for (const SRow& row : tested.rows) expectRange(dialog, row);
        expectChangesPreviewed(dialog);
        saveShot(dialog, toQString(info.action));
        click(dialog.cancelButton());
    });
    // Cancel must also take back what the preview drew on the layer, and leave neither an undo
    // step nor a byte in the log.
    EXPECT_TRUE(samePicture(paper(), before));
    EXPECT_TRUE(isInStep(paper()));
    EXPECT_FALSE(paper().canUndo());
    EXPECT_EQ(bytesOfLog(paper().events().log()), logBefore);

    const int eventsBefore = paper().events().log().eventCount();
    TFilterParams params;
    open([&](TFormFilter& dialog) {
        // Values that were cancelled are not remembered, not even those of Kept rows.
        for (const SRow& row : tested.rows) expectValue(dialog, row, row.initial);
        changeRows(dialog);
        // Copied out while the dialog exists, for the direct call of applyFilter further down.
        params = expectedParams(dialog.currentParams());
        EXPECT_TRUE(dialog.currentParams() == params);
        click(dialog.okButton());
    });
    const SPictureSnapshot applied = snapshotOf(paper());
    EXPECT_FALSE(samePicture(applied, before));
    // One event for the whole dialog: the previews on the way to OK must not be logged.
    EXPECT_EQ(paper().events().log().eventCount(), eventsBefore + 1);
    EXPECT_TRUE(replaysAlike(paper()));

    ASSERT_TRUE(paper().undo());
    // One undo must be enough to bring the earlier picture back.
    EXPECT_FALSE(paper().canUndo());
    EXPECT_TRUE(samePicture(paper(), before));
    // The same parameters without the dialog must give the same picture. For clouds and rock this
    // works because the seed was taken over from the dialog.
    ASSERT_TRUE(applyFilter(paper(), paper().getCurLayerIndex(), params));
    EXPECT_TRUE(samePicture(paper(), applied));

    open([&](TFormFilter& dialog) {
        for (const SRow& row : tested.rows) expectValue(dialog, row, row.memory == Kept ? row.changed : row.initial);
    });
    // None of the three openings may have put up a message box.
    EXPECT_EQ(program.boxes.takeTexts(), QStringList());
}

// A bar of these takes no keyboard, so the label over it has nothing to give the keyboard to.
QStringList labelsOverBars(eFilter filter) {
    // The lists are compared with their order, so the labels stand in the order in which
    // deadAccessKeys reports them.
    switch (filter) {
    case eFilter::ContrastOld: return {"亮度(&V)", "对比(&C)"};
    case eFilter::GammaOld: return {"Gamma值(&G)"};
    case eFilter::Floor: return {"画面距离(&D)", "顶端高度(&T)", "距离(&F)"};
    default: return {};
    }
}

TEST_P(EveryFilterDialog, EveryAccessKeyReachesItsControl) {
    const eFilter filter = filterOf(GetParam().params);
    open([&](TFormFilter& dialog) { EXPECT_EQ(deadAccessKeys(dialog), labelsOverBars(filter)); });
}

// GoogleTest allows only letters, digits and underscores in these names, so they come from the
// action without its first nine characters and not from the Chinese caption. They must be unique
// within a suite.
std::string nameOf(const testing::TestParamInfo<SDialogCase>& tested) {
    return std::string(filterInfo(filterOf(tested.param.params)).action.substr(std::strlen("actFilter")));
}

// GoogleTest finds this by its argument's namespace and prints the action in place of the raw
// bytes of the case.
void PrintTo(const SDialogCase& tested, std::ostream* out) {
    *out << filterInfo(filterOf(tested.params)).action;
}

INSTANTIATE_TEST_SUITE_P(Newer, EveryFilterDialog, testing::ValuesIn(kNewer), nameOf);
INSTANTIATE_TEST_SUITE_P(Older, EveryFilterDialog, testing::ValuesIn(kOlder), nameOf);
INSTANTIATE_TEST_SUITE_P(Rendering, EveryFilterDialog, testing::ValuesIn(kRendering), nameOf);
// 18 + 9 + 10 entries. A new dialog needs a table entry and a new total here.
static_assert(std::size(kNewer) + std::size(kOlder) + std::size(kRendering) == 37);

} // namespace
} // namespace pictarelle
