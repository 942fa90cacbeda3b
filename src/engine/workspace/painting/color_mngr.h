// The drawing colour and the background colour. They are kept in the current stroke, and changed only through here.
#pragma once

#include "engine/core/color.h"

namespace pictarelle {

class CAppProfile;
class CChangeNotifier;
class TStroke;

enum class eColorSource {
    General, // The only one whose setting of an unchanged colour is not passed on, which ends the echo of edit boxes.
    RgbBar,
    Hsv,
    Frame, // A playback, or new settings.
    HueBar,
    Field, // The colour window's field of saturation and value.
};

// Colours are pixels whose top byte is carried along but never compared. The setters tell whether the colour changed.
class CColorMngr {
public:
    CColorMngr(CChangeNotifier& changes, TStroke& stroke, const CAppProfile& profile);
    void saveToProfile(CAppProfile& profile) const;

    uint32_t foreground() const;
    uint32_t background() const;
    // Of the drawing colour. What was set through eColorSource::Hsv is kept as it came, also for a grey.
    const SHsvColor& hsv() const { return m_hsv; }
    // What the colour window's hue bar and field stand at, in 16.16 degrees, and that hue at its purest.
    int32_t hue() const { return m_hue; }
    uint32_t pureHueColor() const;
    // Who made the latest change.
    eColorSource lastSource() const { return m_lastSource; }

    bool setForeground(uint32_t color, eColorSource source = eColorSource::General);
    bool setBackground(uint32_t color, eColorSource source = eColorSource::General);
    bool setForegroundHsv(const SHsvColor& hsv, eColorSource source = eColorSource::Hsv);
    // For the hue bar, which chooses the hue and works out the colour itself.
    bool setHsvColor(const SHsvColor& hsv, uint32_t color);
    void reapplyForeground(eColorSource source) { setForeground(foreground(), source); }
    void swapColors();

    // Which box of the two-colour swatch shows the drawing colour. Flip it before the swap that redraws the swatches.
    bool drawBoxLowerRight = true;

private:
    bool setColor(uint32_t color, eColorSource source, bool isForeground);
    void notify(eColorSource source, bool isForeground);

    CChangeNotifier& m_changes;
    TStroke& m_stroke;
    SHsvColor m_hsv;
    int32_t m_hue = 0;
    eColorSource m_lastSource = eColorSource::General;
};

// Step `i` of `n` from one colour to the other, each channel truncated; the top byte is 0.
uint32_t lerpColour(uint32_t from, uint32_t to, int n, int i);

} // namespace pictarelle
