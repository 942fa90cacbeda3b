// The colours and the font that make every window look alike, whatever the desktop's theme.
#pragma once

#include <QColor>

namespace pictarelle {

namespace theme {

inline constexpr QColor kFace{0xEE, 0xF1, 0xF5};    // windows and panels
inline constexpr QColor kInk{0x2D, 0x34, 0x40};     // text and frames
inline constexpr QColor kShadow{0x98, 0xA2, 0xB0};  // faint frames, and what is disabled
inline constexpr QColor kStrip{0xD5, 0xDB, 0xE4};   // caption strips and tabs at the back
inline constexpr QColor kAccent{0x3D, 0x85, 0xD8};  // what is selected
inline constexpr QColor kPressed{0xBC, 0xD7, 0xF5}; // a button that is down
inline constexpr int kFontPixels = 12;
// How much of the face colour veils a value control that is disabled.
inline constexpr int kDisabledVeil = 128;

} // namespace theme

// Gives the application its style, palette, font and icon.
void applyTheme();

// The colour at a coverage of 0..255.
QColor withCoverage(QColor color, int coverage);

} // namespace pictarelle
