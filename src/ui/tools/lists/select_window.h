// The selection window: the masks of the active picture, of which the current one is the selection.
#pragma once

#include "engine/workspace/changes.h"
#include "ui/tools/lists/row_list_window.h"

namespace pictarelle {

class TSelectWindow : public TRowListWindow {
public:
    explicit TSelectWindow(IFrame& frame);

    void placeDefault() override;

private:
    CSubscription m_subscription;
};

} // namespace pictarelle
