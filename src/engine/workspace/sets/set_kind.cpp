/*
 * Keeps one constant row of words and settings per kind of set and hands it out by reference. The
 * two settings are pointers to CAppProfile members, so a row can name a setting without holding a
 * profile.
 */
#include "engine/workspace/sets/set_kind.h"

#include "engine/workspace/settings/app_profile.h"

namespace pictarelle {
namespace {

// In the order of eSetKind.
constexpr SSetKind kSetKinds[] = {
    {eSetKind::Palette, eSetFamily::Palette, eChange::Palette, "调色盘", "调色盘文件", ".ppl", "Pictarelle Palette",
     &CAppProfile::palPath, &CAppProfile::palFile},
    {eSetKind::PenMethod, eSetFamily::Pen, eChange::MethodSet, "笔刷", "笔刷集", ".pmt", "Pictarelle brush set",
     &CAppProfile::penPath, &CAppProfile::brushFile},
    {eSetKind::PenShape, eSetFamily::Pen, eChange::ShapeSet, "笔尖", "笔尖设置", ".psh", "Pen shape set",
     &CAppProfile::penPath, &CAppProfile::nibFile},
    {eSetKind::Gradation, eSetFamily::Pattern, eChange::GradationSet, "渐层", "渐层集", ".pgs",
     "Pictarelle Gradation Set", &CAppProfile::gradPath, &CAppProfile::gradFile},
    {eSetKind::Tone, eSetFamily::Pattern, eChange::ToneSet, "网点", "网点集", ".pts", "Pictarelle Tone Set",
     &CAppProfile::tonePath, &CAppProfile::toneFile},
};

} // namespace

// PenShape is 2 and gets the third row. The reference is to the same row every time, and CSetModel
// compares kinds by its address.
const SSetKind& setKind(eSetKind id) {
    return kSetKinds[static_cast<size_t>(id)];
}

} // namespace pictarelle
