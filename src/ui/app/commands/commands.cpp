/*
 * Binds the commands of all topics, one call for each; the actions must already be in the list,
 * and the main form's workspace must exist, as some of these functions ask for it while binding.
 */
#include "ui/app/commands/commands.h"

namespace pictarelle {

void bindCommands(CActionList& actions, TMainForm& main) {
    bindClipboardCommands(actions, main);
    bindDeviceCommands(actions, main);
    bindDocumentCommands(actions, main);
    bindEditCommands(actions, main);
    bindEventCommands(actions, main);
    bindFileCommands(actions, main);
    bindFilterCommands(actions, main);
    bindHelpCommands(actions, main);
    bindLayerCommands(actions, main);
    bindSelectionCommands(actions, main);
    bindViewCommands(actions, main);
    bindWindowCommands(actions, main);
}

} // namespace pictarelle
