// The frame of every dialog and message box of the program: a caption with a close box, and no buttons to minimise or
// maximise it, as a dialog is neither left lying about nor made to fill the screen.
#pragma once

#include <Qt>

namespace pictarelle {

inline constexpr Qt::WindowFlags kDialogFrame =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

} // namespace pictarelle
