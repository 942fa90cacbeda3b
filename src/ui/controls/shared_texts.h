// Words that several tool windows show.
#pragma once

#include <array>

namespace pictarelle {

// Off, then on.
inline constexpr std::array kOnOffTexts{"关", "开"};

// By tool number. They are hints: the caption, and after a bar the longer text.
inline constexpr std::array kToolCaptions{
    "以笔描绘(B)|用笔在动作图层中描绘",
    "显示旋转|旋转显示部分",
    "显示移动|移动显示位置",
    "清除动作图层",
    "填满(K)|填满动作图层",
    "放大显示|把显示窗口放大",
    "缩小显示|把显示窗口缩小",
    "将影像的一部份剪下",
    "移动图层(V)|将动作图层平行移动",
    "吸取(I)|吸取图像的颜色",
    "描绘图形(O)|沿着图形来描绘形状",
    "填满图形(P)|涂满图形内的区域",
    "描绘直线(N)|描绘直线",
    "填满选取范围",
    "描绘文字(T)|在动作图层上描绘文字",
    "选取文字(X)|在选取范围中描绘文字",
    "范围选取(M)|作出矩形．椭圆形的选取范围",
    "选取范围(L)|作出自由形状．多边形的选取范围",
    "自动选取(W)|以点选的颜色自动选取范围",
    "渐层(J)|往拖曳方向作出渐层",
    "修饰(C)|在矩形范围内修饰图像",
};

} // namespace pictarelle
