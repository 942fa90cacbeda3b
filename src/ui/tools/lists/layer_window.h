// The layer window: the layers of the active picture, the settings of the current one, and the memory in use.
#pragma once

#include "engine/workspace/changes.h"
#include "ui/tools/lists/row_list_window.h"

namespace pictarelle {

class CLayerHeader;
struct SMemorySize;

class TLayerWindow2 : public TRowListWindow {
public:
    explicit TLayerWindow2(IFrame& frame);

    CLayerHeader& header() const { return *m_header; }

    void placeDefault() override;

protected:
    bool cancelDrag() override;
    void showEvent(QShowEvent* event) override;

private:
    void addMenus();
    void follow(const SChange& change);
    void refreshAll();
    void refreshLayer(int index);
    void updateMemoryUse();
    void showMemoryUse(const SMemorySize& memory);

    CLayerHeader* m_header;
    CSubscription m_subscription;
};

} // namespace pictarelle
