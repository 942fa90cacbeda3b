// The commands behind the main window's actions, a source file for each topic.
#pragma once

#include "ui/app/actions/action_list.h"

namespace pictarelle {

class TMainForm;

void bindClipboardCommands(CActionList& actions, TMainForm& main);
void bindDeviceCommands(CActionList& actions, TMainForm& main);
void bindDocumentCommands(CActionList& actions, TMainForm& main);
void bindEditCommands(CActionList& actions, TMainForm& main);
void bindEventCommands(CActionList& actions, TMainForm& main);
void bindFileCommands(CActionList& actions, TMainForm& main);
void bindFilterCommands(CActionList& actions, TMainForm& main);
void bindHelpCommands(CActionList& actions, TMainForm& main);
void bindLayerCommands(CActionList& actions, TMainForm& main);
void bindSelectionCommands(CActionList& actions, TMainForm& main);
void bindViewCommands(CActionList& actions, TMainForm& main);
void bindWindowCommands(CActionList& actions, TMainForm& main);

// All of the above.
void bindCommands(CActionList& actions, TMainForm& main);

} // namespace pictarelle
