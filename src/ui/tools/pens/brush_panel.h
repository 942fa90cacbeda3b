// The base of the two panels of the pen-method mode. Each has a set window, which in child mode lies inside it above
// the elements and lends it its menus.
#pragma once

#include "ui/controls/state_actions.h"
#include "ui/tools/pens/pen_panel.h"

namespace pictarelle {

class CPenShapeObj;
class TItemListWin;

class TBrushPanel : public TPenPanel {
public:
    // The set window calls this once. From then on the panel follows its child mode, its size and whether it is shown.
    void setSetWindow(TItemListWin& list);

protected:
    // The size is the client size without the set window.
    TBrushPanel(IFrame& frame, eToolWindow id, QSize ownSize);

    CStateActions& stateActions() { return m_actions; }
    TItemListWin* setWindow() const { return m_list; }
    // The menus are empty when this is called, and those left empty are hidden. `inside` is the set window while it is
    // shown in the panel.
    virtual void fillMenus(TItemListWin* inside) = 0;

    // During a playback this is not the shape that is edited.
    const CPenShapeObj& shownShape() const;
    // For the size of the shape, without its texts.
    SPanelBar sizeBar(QPoint position);

    void resizeEvent(QResizeEvent*) override { fitList(); }

private:
    TItemListWin* listInside() const;
    void followList();
    void fitList();
    void fitExtent();
    void addSeparator();
    void dragSeparator(int y);
    void stepSize(int direction);

    QSize m_ownSize;
    CStateActions m_actions;
    TItemListWin* m_list = nullptr;
    // In the widget: where the pointer would be if the separator had followed it exactly.
    int m_separatorGrip = 0;
};

// One line, in the middle of the box's height, and cut short with an ellipsis.
void drawBoxText(QPainter& painter, const QRect& box, const QString& text, Qt::Alignment alignment = Qt::AlignLeft);
// In a box of that width to the left of the bar, and to its right.
void drawBarLabel(QPainter& painter, const CImageBar& bar, int width, const QString& text);
void drawBarValue(QPainter& painter, const CImageBar& bar, int width, const QString& text);

} // namespace pictarelle
