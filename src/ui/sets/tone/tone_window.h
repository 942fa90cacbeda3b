// The tool window in which the user picks, places, makes and edits screentones, and loads and saves their sets.
#pragma once

#include "engine/paint/tone/tone_attr.h"
#include "ui/sets/windows/set_grid_window.h"

namespace pictarelle {

class CToneMngr;
class CTonePanel;

class TToneWindow : public TSetGridWindow {
public:
    explicit TToneWindow(IFrame& frame);

    void drawItemPicture(QPainter& painter, const QRect& rect, int index) const override;

protected:
    void selectItem(int index) override;
    // A generated tone is set up anew; any other pattern can only be renamed.
    void editItem(int index) override;

private:
    void addMenus(CTonePanel& options);
    // For changing that tone, or without one for a new one. Nothing when it is cancelled.
    std::optional<SToneAttr> runToneDialog(const std::optional<SToneAttr>& tone);
    void createTone();
    void editTone(int index);
    void renamePattern(int index);
    void createFromPicture();
    // Ends an edit: selects the item, or for -1 says that the edit has failed.
    void finishEdit(int index);

    CToneMngr& m_tones;
    // A new tone starts from what the dialog last showed, however that was closed.
    SToneAttr m_lastToneAttr;
};

} // namespace pictarelle
