/*
 * Fills the sets with their built-in items and carries the form of the fixed gradation between
 * them and the profile. The constructor reads four gradation fields from the profile and
 * storeFixedToProfile writes the same four back, so a field added to one belongs in the other too.
 */
#include "engine/workspace/painting/resource_sets.h"

#include "engine/core/color.h"
#include "engine/workspace/settings/app_profile.h"

namespace pictarelle {

SResourceSets::SResourceSets(const CAppProfile& profile)
    : gradations({.shape = static_cast<eGradShape>(profile.gradType),
                  .map = static_cast<eGradMap>(profile.gradMap),
                  .repeatType = static_cast<eGradRepeatType>(profile.gradRep),
                  .count = profile.gradRepCnt}),
      palette(makeDefaultPalette()) {
    methods.addDefaults();
    shapes.addDefaults();
    tones.addDefaults();
    tones.select(0);
    gradations.addDefaults();
    gradations.select(0);
}

void SResourceSets::storeFixedToProfile(CAppProfile& profile) const {
    // Without a fixed gradation the profile keeps the values it had.
    const CGradObj* fixed = gradations.getFixed();
    if (!fixed) return;
    profile.gradType = static_cast<int>(fixed->repeat().shape);
    profile.gradMap = static_cast<int>(fixed->repeat().map);
    profile.gradRep = static_cast<int>(fixed->repeat().repeatType);
    profile.gradRepCnt = fixed->repeat().count;
}

void SResourceSets::setFixedColors(uint32_t background, uint32_t foreground) {
    CGradObj* fixed = gradations.getFixed();
    if (!fixed) return;
    fixed->setTwoColors(pixelToColor(background & kRgbMask), pixelToColor(foreground & kRgbMask));
    fixed->renewId();
    // The current gradation is fetched again only if it is the fixed one, whose colours and id
    // have just changed.
    if (gradations.isCurFixed()) gradations.getCurCopy();
}

} // namespace pictarelle
