// The numbers of a stroke that the pen window sets on even scales, and which of them each of its bars stands for.
#pragma once

namespace pictarelle {

class TStroke;

// Every number is in the unit that the texts show.
struct SPenQuantity {
    float (*get)(const TStroke&);
    // It clamps.
    void (*set)(TStroke&, float);
    // For a click on a bar's button, and for every repeat while it is held.
    float step, repeatStep;
    // Formats for the value: the caption's message after an edit, and the hint.
    const char* message;
    const char* hint;
};

// A bar's whole track covers 0 to this, though the spacing can be stepped beyond it.
inline constexpr int kQuantityFullScale = 100;

// The airbrush, the fingertip, darken and lighten: they have a spacing and a falloff of the user's choice.
bool isAirbrushLike(const TStroke& stroke);

// Null when the stroke's pen type has no use for the bar.
const SPenQuantity* quantityOfMinBar(const TStroke& stroke);
const SPenQuantity* quantityOfBarA(const TStroke& stroke);
const SPenQuantity* quantityOfBarB(const TStroke& stroke);
const SPenQuantity* quantityOfBarC(const TStroke& stroke);

} // namespace pictarelle
