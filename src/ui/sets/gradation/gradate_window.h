// The tool window in which the user picks, shapes, makes and edits gradations, and loads and saves their sets.
#pragma once

#include "ui/sets/windows/set_grid_window.h"

namespace pictarelle {

class CColorSlotGroup;
class CGradMngr;

class TGradateWindow : public TSetGridWindow {
public:
    explicit TGradateWindow(IFrame& frame);

    void drawItemPicture(QPainter& painter, const QRect& rect, int index) const override;

protected:
    void editItem(int index) override;

private:
    void addMenus();
    void showFixedColors();
    std::optional<CColorSlotGroup> runEditor(const CColorSlotGroup* source);
    void createItem();
    void openSet(eSetLoad mode);

    CGradMngr& m_gradations;
    CSubscription m_colorSubscription;
};

} // namespace pictarelle
