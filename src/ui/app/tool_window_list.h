// Which tool windows the program has.
#pragma once

#include <vector>

namespace pictarelle {

class IFrame;
class TToolWindow;

// The main window owns what it makes.
using TMakeToolWindow = TToolWindow* (*)(IFrame& frame);

// In the order in which the windows are made.
std::vector<TMakeToolWindow> toolWindowMakers();

} // namespace pictarelle
