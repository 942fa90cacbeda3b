// What a filter's dialog is given, and what it gives back.
#pragma once

#include "engine/filters/filter_params.h"

#include <optional>
#include <vector>

namespace pictarelle {

class CFlt4Core;
class IFrame;
class TDrawWindow;

// What one dialog's controls held when it was last accepted; empty until then.
using TRememberedValues = std::vector<double>;

struct SFilterRun {
    IFrame& frame;
    TDrawWindow& window;
    CFlt4Core& core; // Valid.
    TRememberedValues& remembered;
};

// Nothing after Cancel.
using TAcceptedParams = std::optional<TFilterParams>;

} // namespace pictarelle
