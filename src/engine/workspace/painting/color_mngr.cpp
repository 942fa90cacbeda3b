/*
 * Reads and writes both colours in the stroke, and keeps beside them an HSV value and a hue that
 * pixels alone could not hold exactly. The setters come together in setColor, which stores the
 * colour and then calls notify to bring HSV and hue up to date before the change is posted. The
 * source of a change decides which of the two are worked out anew.
 */
#include "engine/workspace/painting/color_mngr.h"

#include "engine/paint/stroke/stroke.h"
#include "engine/workspace/changes.h"
#include "engine/workspace/settings/app_profile.h"

namespace pictarelle {

CColorMngr::CColorMngr(CChangeNotifier& changes, TStroke& stroke, const CAppProfile& profile)
    : m_changes(changes), m_stroke(stroke), m_hsv(pixelToHsv(profile.fgCol)), m_hue(m_hsv.hue) {
    m_stroke.assignColor(profile.fgCol);
    m_stroke.setSubColor(profile.bgCol);
}

void CColorMngr::saveToProfile(CAppProfile& profile) const {
    profile.fgCol = foreground();
    profile.bgCol = background();
}

uint32_t CColorMngr::foreground() const {
    return m_stroke.color();
}

uint32_t CColorMngr::background() const {
    return m_stroke.subColor();
}

uint32_t CColorMngr::pureHueColor() const {
    return hsvToPixel({m_hue, kFullComponent, kFullComponent});
}

bool CColorMngr::setForeground(uint32_t color, eColorSource source) {
    return setColor(color, source, true);
}

bool CColorMngr::setBackground(uint32_t color, eColorSource source) {
    return setColor(color, source, false);
}

bool CColorMngr::setForegroundHsv(const SHsvColor& hsv, eColorSource source) {
    // Set first because notify leaves m_hsv alone for the Hsv source. For another source it is
    // worked out again from the pixel.
    m_hsv = hsv;
    return setForeground(hsvToPixel(hsv), source);
}

// Only the hue of `hsv` is used; m_hsv follows from `color`.
bool CColorMngr::setHsvColor(const SHsvColor& hsv, uint32_t color) {
    m_hue = hsv.hue;
    return setForeground(color, eColorSource::HueBar);
}

void CColorMngr::swapColors() {
    const uint32_t former = foreground();
    m_stroke.assignColor(background());
    m_stroke.setSubColor(former);
    // One foreground post stands for both colours, after both are stored, since notify reads the
    // new foreground.
    notify(eColorSource::General, true);
}

bool CColorMngr::setColor(uint32_t color, eColorSource source, bool isForeground) {
    // 0xFF102030 and 0x00102030 count as equal. For a source other than General an equal colour is
    // still stored and posted, but the result is false.
    const bool changed = ((color ^ (isForeground ? foreground() : background())) & kRgbMask) != 0;
    if (!changed && source == eColorSource::General) return false;
    if (isForeground)
        m_stroke.assignColor(color);
    else
        m_stroke.setSubColor(color);
    notify(source, isForeground);
    return changed;
}

void CColorMngr::notify(eColorSource source, bool isForeground) {
    if (source != eColorSource::Hsv) m_hsv = pixelToHsv(foreground());
    // The colour window's own controls keep its hue, which a dark or pale colour would only roughly give back.
    if (source != eColorSource::HueBar && source != eColorSource::Field) m_hue = m_hsv.hue;
    m_lastSource = source;
    m_changes.post(isForeground ? eChange::Foreground : eChange::Background);
}

// From 10 to 20 with n = 4, step 1 gives 10 + 10 / 4 = 12; from 20 to 10 it gives 18, as the
// division truncates towards zero. `n` must not be 0.
uint32_t lerpColour(uint32_t from, uint32_t to, int n, int i) {
    const auto channel = [&](int first, int last) { return static_cast<uint8_t>(first + i * (last - first) / n); };
    return makeRgb(channel(redOf(from), redOf(to)), channel(greenOf(from), greenOf(to)),
                   channel(blueOf(from), blueOf(to)));
}

} // namespace pictarelle
