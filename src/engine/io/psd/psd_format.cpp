/*
 * Translates blend modes to PSD keys and back through one table, so both directions agree. Each
 * search is linear and falls back to Normal when nothing matches.
 */
#include "engine/io/psd/psd_format.h"

namespace pictarelle {
namespace {

// A key goes with the mode that has its formula: our Dodge darkens and our Burn lightens.
constexpr std::pair<eBlendMode, uint32_t> kBlendKeys[] = {
    {eBlendMode::Multiply, psdKey("mul ")},    {eBlendMode::Add, psdKey("lddg")},
    {eBlendMode::Subtract, psdKey("fsub")},    {eBlendMode::Normal, psdKey("norm")},
    {eBlendMode::Screen, psdKey("scrn")},      {eBlendMode::Overlay, psdKey("over")},
    {eBlendMode::HardLight, psdKey("hLit")},   {eBlendMode::SoftLight, psdKey("sLit")},
    {eBlendMode::Difference, psdKey("diff")},  {eBlendMode::Exclusion, psdKey("smud")},
    {eBlendMode::Darken, psdKey("dark")},      {eBlendMode::Lighten, psdKey("lite")},
    {eBlendMode::Dodge, psdKey("idiv")},       {eBlendMode::Burn, psdKey("div ")},
    {eBlendMode::Hue, psdKey("hue ")},         {eBlendMode::Saturation, psdKey("sat ")},
    {eBlendMode::Color, psdKey("colr")},       {eBlendMode::Luminosity, psdKey("lum ")},
    {eBlendMode::NegSubtract, psdKey("lbrn")}, {eBlendMode::LinearLight, psdKey("lLit")},
    {eBlendMode::VividLight, psdKey("vLit")},  {eBlendMode::PinLight, psdKey("pLit")},
};
// A mode added without a row stops the build here, instead of being written as Normal unnoticed.
static_assert(std::size(kBlendKeys) == kBlendModeCount);

} // namespace

uint32_t psdBlendKey(eBlendMode mode) {
    for (const auto& [known, key] : kBlendKeys)
        if (known == mode) return key;
    // This ends after one more call because the table has a row for Normal; without that row it
    // would recurse forever.
    return psdBlendKey(eBlendMode::Normal);
}

eBlendMode psdBlendMode(uint32_t key) {
    for (const auto& [mode, known] : kBlendKeys)
        if (known == key) return mode;
    // The dissolve key has no row and so lands here too; the reader keeps it in a flag of the
    // layer.
    return eBlendMode::Normal;
}

} // namespace pictarelle
