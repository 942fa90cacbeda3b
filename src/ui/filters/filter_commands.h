// The commands of the filter menu: each asks for its parameters, if it has any, and filters the current layer.
#pragma once

#include "ui/filters/base/filter_run.h"

#include <map>

namespace pictarelle {

// The dialogs remember their values for as long as this lives.
class CFilterCommands {
public:
    explicit CFilterCommands(IFrame& frame) : m_frame(frame) {}

    // The window's picture must be one that may be edited. Answers whether the filter was applied.
    bool run(TDrawWindow& window, eFilter filter);

private:
    IFrame& m_frame;
    std::map<eFilter, TRememberedValues> m_remembered;
};

} // namespace pictarelle
