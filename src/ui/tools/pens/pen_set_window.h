// The base of the two pen set windows. Each is greyed outside the pen-method mode, and either floats or lies inside the
// panel that edits its items.
#pragma once

#include "ui/sets/windows/item_list_window.h"

#include <optional>
#include <utility>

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
    // Inside the host: a stored size that the screen cut, and what it was cut to.
    std::optional<std::pair<QSize, QSize>> m_cutChildSize;
    CSubscription m_subscription;
};

} // namespace pictarelle
