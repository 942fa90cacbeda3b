// The palette of tool buttons. A button that stands for several variants offers them in a picker.
#pragma once

#include "engine/workspace/changes.h"
#include "engine/workspace/tools/tool_table.h"
#include "ui/controls/windows/tool_window.h"
#include "ui/tools/resting_pointer.h"

namespace pictarelle {

class CToolBox;
class IFrame;

class TToolsWindow : public TToolWindow {
public:
    explicit TToolsWindow(IFrame& frame);

    // Empty for a tool without a button.
    static QRect buttonRect(eTool tool);

    void placeDefault() override;
    bool handleKey(const QKeyEvent& event, const QWidget& receiver) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    static std::optional<eTool> toolAtPoint(QPoint point);
    bool zoomsAtOnce(eTool tool) const;
    void clickButton(eTool tool);
    void rightClickButton(eTool tool);
    void popupOnClick(eTool tool);
    void autoPopupTick();
    void runVariantsPopup(eTool tool);

    IFrame& m_frame;
    CToolBox& m_tools;
    CRestingPointer m_rest;
    CSubscription m_subscription;
};

} // namespace pictarelle
