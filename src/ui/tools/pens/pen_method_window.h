// The pen-method window: what the dabs of the current method do, how they follow the stroke, and its name and icon.
#pragma once

#include "engine/paint/method/pen_method_rec.h"
#include "ui/tools/pens/brush_panel.h"

namespace pictarelle {

class CMethodChoice;

class TPenMethodWin : public TBrushPanel {
public:
    explicit TPenMethodWin(IFrame& frame);

    // Its entries make sets from the pens of older editions. The set window's menu has it too.
    QMenu& conversionMenu() const { return *m_conversions; }

    void placeDefault() override;
    bool handleKey(const QKeyEvent& event, const QWidget& receiver) override;
    bool handleAltKey(const QKeyEvent& event) override;

private:
    CMethodChoice& methods() const;
    // While it is, the window shows the method of the recording and not the one that it edits.
    bool showsReplay() const;
    SPenMethodRec shownMethod() const;

    void addActions();
    void fillMenus(TItemListWin* inside) override;
    void renameCurrent();
    void loadIcon();

    void addBoxes();
    // The menu opens over the box, with the current entry ticked. Answers only another entry.
    std::optional<int> popupChoices(const QRect& box, const QStringList& captions, int current);
    void popupMethodMenu();
    void popupModeMenu();
    void addToggles();
    void addStrokeBars();
    void addParamBar(int index);
    void addPressureCurve();

    QAction* m_actPenRename = nullptr;
    QAction* m_actPenLoadIcon = nullptr;
    QAction* m_actPenIconFree = nullptr;
    QMenu* m_conversions;
};

} // namespace pictarelle
