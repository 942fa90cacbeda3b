/*
 * Constant tables, indexed by the values of the enums, answer what a tool stands for and what a
 * group of modes allows. Lookups by tool or group use at(), which throws for a value beyond the
 * table.
 */
#include "engine/workspace/tools/tool_table.h"

#include <algorithm>
#include <array>

namespace pictarelle {
namespace {

struct SToolRow {
    // A row has room for four modes. The table is constexpr, so a fifth would write past the array
    // during constant evaluation and fail to compile.
    constexpr SToolRow(char letter, std::string_view text, std::initializer_list<SToolMode> modes)
        : key(letter), caption(text), variantCount(modes.size()) {
        std::copy(modes.begin(), modes.end(), variants.begin());
    }

    char key;
    std::string_view caption;
    size_t variantCount;
    std::array<SToolMode, 4> variants;
};

constexpr char kNoKey = 0;

// In the order of eTool.
constexpr std::array<SToolRow, kToolCount> kTools{{
    {'B', "以笔描绘(B)|用笔在动作图层中描绘", {SToolMode(eToolGroup::Pen, 0)}},
    {kNoKey, "显示旋转|旋转显示部分", {eViewMode::Rotate}},
    {kNoKey, "显示移动|移动显示位置", {eViewMode::Move}},
    {kNoKey, "清除动作图层", {eLayerFillMode::Clear}},
    {'K', "填满(K)|填满动作图层", {eLayerFillMode::Flood}},
    {kNoKey, "放大显示|把显示窗口放大", {eZoomMode::In}},
    {kNoKey, "缩小显示|把显示窗口缩小", {eZoomMode::Out}},
    {kNoKey, "将影像的一部份剪下", {eDragMode::Cut}},
    {'V', "移动图层(V)|将动作图层平行移动", {eDragMode::Layer, eDragMode::Both}},
    {'I', "吸取(I)|吸取图像的颜色", {SToolMode(eToolGroup::Picker, 0)}},
    {'O', "描绘图形(O)|沿着图形来描绘形状", {eDrawMode::Box, eDrawMode::Polygon, eDrawMode::Ellipse}},
    {'P', "填满图形(P)|涂满图形内的区域", {eFillMode::Box, eFillMode::Polygon, eFillMode::Ellipse, eFillMode::Free}},
    {'N', "描绘直线(N)|描绘直线", {eDrawMode::Line, eDrawMode::Polyline}},
    {kNoKey, "填满选取范围", {eFillMode::Free}},
    {'T', "描绘文字(T)|在动作图层上描绘文字", {eTextMode::Paint}},
    {'X', "选取文字(X)|在选取范围中描绘文字", {eTextMode::Selection}},
    {'M', "范围选取(M)|作出矩形．椭圆形的选取范围", {eSelectMode::Box, eSelectMode::Ellipse}},
    {'L', "选取范围(L)|作出自由形状．多边形的选取范围", {eSelectMode::Free, eSelectMode::Polygon}},
    {'W', "自动选取(W)|以点选的颜色自动选取范围", {eLayerFillMode::Wand}},
    {'J', "渐层(J)|往拖曳方向作出渐层", {eDragMode::Gradation}},
    {'C', "修饰(C)|在矩形范围内修饰图像", {eDragMode::Crop}},
}};

// In the order of eToolGroup. Each number must match the group's enum, as CModeMngr refuses
// sub-modes from that number on: Drag runs from Layer, 0, to BothByKeys, 8, which makes 9. A tenth
// would also need wider rows in kToolsShown.
constexpr std::array<int, kToolGroupCount> kSubModeCounts{1, 2, 1, 3, 4, 9, 5, 4, 4, 2};

const SToolRow& rowOf(eTool tool) {
    return kTools.at(static_cast<size_t>(tool));
}

} // namespace

std::span<const SToolMode> toolVariants(eTool tool) {
    // The span covers only the places in use and points into the constant table, so it stays
    // valid.
    return {rowOf(tool).variants.data(), rowOf(tool).variantCount};
}

std::string_view toolCaption(eTool tool) {
    return rowOf(tool).caption;
}

std::optional<eTool> toolOfKey(char32_t key) {
    // The comparison is exact: 'B' gives Pen, 'b' gives nothing. Without the test for kNoKey, a
    // key of 0 would find RotateView, the first row that has no letter.
    for (size_t i = 0; i < kTools.size(); ++i)
        if (kTools[i].key != kNoKey && static_cast<char32_t>(kTools[i].key) == key) return static_cast<eTool>(i);
    return std::nullopt;
}

int subModeCount(eToolGroup group) {
    return kSubModeCounts.at(static_cast<size_t>(group));
}

bool groupEditsPicture(eToolGroup group) {
    // Defined by exclusion, so Select counts as editing, and so would a newly added group.
    return group != eToolGroup::Zoom && group != eToolGroup::Picker && group != eToolGroup::View;
}

} // namespace pictarelle
