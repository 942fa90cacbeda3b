// The base of the two pen set windows. Each is greyed outside the pen-method mode, and either floats or lies inside the
// panel that edits its items.
#pragma once

#include "ui/sets/windows/item_list_window.h"

namespace pictarelle {

class TBrushPanel;
struct SListWindowMode;

class TPenSetWin : public TItemListWin {
public:
    void placeDefault() override;
    void restoreWindowState() override;
    void storeWindowState() override;
    void setChildMode(bool inside) override;

protected:
    // The host has been made before. The mode is the settings' own.
    TPenSetWin(IFrame& frame, eToolWindow id, std::unique_ptr<CSetModel> model, const QString& caption,
               eToolWindow host, SListWindowMode& mode);

    TBrushPanel& host() const { return m_host; }
    void onSetChanged(int onlyIndex) override;

private:
    void placeAbove(const QWidget& window);
    void showPenMode();

    TBrushPanel& m_host;
    SListWindowMode& m_mode;
    int m_revealedIndex = -1;
    CSubscription m_subscription;
};

} // namespace pictarelle
