/*
 * Looks up the category and flags of an undo kind in a table of runs. A row names only the last
 * kind of its run, so the table depends on the order of the values in eUndoKind.
 * CUndoData::isCounted is one reader of the result.
 */
#include "engine/document/undo/undo_kind.h"

#include <algorithm>

namespace pictarelle {
namespace {

using Info = SUndoKindInfo;
using Kind = eUndoKind;
using Category = eUndoCategory;

constexpr uint16_t kLook = Info::kKeepFlowImage;
constexpr uint16_t kCounted = Info::kCounted;
constexpr uint16_t kOutline = Info::kMasks | Info::kAnts;
// Masks can change without any repainting of the picture; kMaskOnly adds the ants for changes that
// also alter the outline.
constexpr uint16_t kMaskLook = Info::kMasks | Info::kKeepFlowImage | Info::kRedrawNothing;
constexpr uint16_t kMaskOnly = kMaskLook | Info::kAnts;

// Each row holds for the kinds after the previous row's, up to and including its own.
struct SKindRun {
    eUndoKind last;
    SUndoKindInfo info;
};

// Rows must stay in ascending order of their last kind, because the lookup is a binary search. A
// kind inserted into the enum joins the run of the next row without notice, so check that its
// category and flags suit it, or give it a row of its own.
constexpr SKindRun kKindRuns[] = {
    {Kind::Filter, {Category::Pixels, kCounted}},
    {Kind::RotateVisible180, {Category::Transform, 0}},
    {Kind::Alpha, {Category::Alpha, kCounted}},
    {Kind::PaperColor, {Category::Attribute, kLook}},
    {Kind::Opacity, {Category::Attribute, kLook | Info::kRedrawContent}},
    {Kind::GroupOpacity, {Category::Attribute, kLook}},
    {Kind::BlendMode, {Category::Attribute, kLook | Info::kRedrawContent}},
    {Kind::Visible, {Category::Attribute, kLook | Info::kRedrawContent | Info::kKeepCurrentLayer}},
    {Kind::Offset, {Category::Attribute, kLook}},
    {Kind::OffsetWithMask, {Category::Attribute, kLook | kOutline}},
    {Kind::LockAlpha, {Category::Attribute, kLook | Info::kRedrawNothing}},
    {Kind::PasteAsLayer, {Category::Structure, kCounted}},
    {Kind::MoveLayer, {Category::Structure, 0}},
    {Kind::MergeVisible, {Category::Structure, kCounted}},
    {Kind::OffsetGrow, {Category::Structure, kCounted | Info::kWholePicture}},
    {Kind::OffsetGrowWithMask, {Category::Structure, kCounted | Info::kWholePicture | kOutline}},
    {Kind::DeleteGroupHead, {Category::Structure, kCounted}},
    {Kind::MergeGroup, {Category::Structure, kCounted | Info::kWholePicture}},
    {Kind::DeleteGroup, {Category::Structure, kCounted}},
    {Kind::MoveGroup, {Category::Structure, 0}},
    {Kind::OffsetGroup, {Category::Structure, kCounted | Info::kWholePicture}},
    {Kind::OffsetGroupWithMask, {Category::Structure, kCounted | Info::kWholePicture | kOutline}},
    {Kind::InvertVisible, {Category::Structure, 0}},
    {Kind::GroupVisible, {Category::Structure, kLook | Info::kKeepCurrentLayer}},
    {Kind::RotateCanvas, {Category::Structure, Info::kWholePicture}},
    {Kind::ResizeCanvas, {Category::Structure, kCounted | Info::kWholePicture | Info::kCanvasSize | kOutline}},
    {Kind::ReplaceMask, {Category::Masks, kCounted | kMaskOnly}},
    {Kind::OffsetMask, {Category::Masks, kMaskOnly}},
    {Kind::SelectionFlags, {Category::Masks, kMaskLook}},
    {Kind::CombineMasks, {Category::Masks, kCounted | kMaskOnly}},
    {Kind::MaskName, {Category::Masks, kMaskLook}},
};

} // namespace

SUndoKindInfo undoKindInfo(eUndoKind kind) {
    // Finds the first row whose last kind is not below the given one: a kind after Filter, up to
    // RotateVisible180, gets the second row. The result is followed without a check for the end,
    // so the last row must name the highest kind that is ever passed in.
    return std::ranges::lower_bound(kKindRuns, kind, {}, &SKindRun::last)->info;
}

} // namespace pictarelle
