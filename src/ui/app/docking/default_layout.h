// Where the tool windows stand, and in which groups, until the user moves them.
#pragma once

class QWidget;

namespace pictarelle {

class CDockSiteMngr;
class CTwinStatus;

// Shows every tool window in its default place and group. The places are measured from the main window as it stands,
// so maximise it first and wait until it has its size.
void resetToolWindows(const QWidget& mainWindow, const CTwinStatus& status, CDockSiteMngr& sites);

} // namespace pictarelle
