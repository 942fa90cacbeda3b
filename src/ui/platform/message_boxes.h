// Every message box of the program. Texts are plain, with '\r' or '\n' between lines. A box without an owner belongs to
// the active window, else to the main window.
#pragma once

#include "engine/workspace/workspace_prompts.h"

#include <QString>

class QWidget;

namespace pictarelle {

enum class eConfirmButtons { YesNo, OkCancel };

void warningBox(const QString& text, QWidget* owner, const QString& caption = {});
inline void showWarning(const QString& text) {
    warningBox(text, nullptr);
}
void infoBox(const QString& text);

// Closing the box answers Cancel.
eAnswer askYesNoCancel(const QString& text);
// True for Yes or OK.
bool confirmBox(const QString& text, eConfirmButtons buttons = eConfirmButtons::YesNo);

} // namespace pictarelle
