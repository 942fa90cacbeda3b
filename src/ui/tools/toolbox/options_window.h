// The option window: the variants, bars and readings of the current tool.
#pragma once

#include "engine/workspace/changes.h"
#include "ui/controls/panels/image_bar.h"
#include "ui/controls/windows/tool_window.h"
#include "ui/tools/toolbox/tool_layouts.h"

namespace pictarelle {

class CFillPanel;
class CWorkspace;
class IFrame;

class TOptWindow : public TToolWindow {
public:
    explicit TOptWindow(IFrame& frame);

    void placeDefault() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent*) override { m_dragged.reset(); }

private:
    enum class eBar { Size, Density, Angle };

    void showTool();

    int shownAngle() const;
    // Standing at its place and its present value; nothing when the tool does not show it.
    std::optional<CImageBar> bar(eBar which) const;
    QRect variantRect(int index) const;

    void drawVariants(QPainter& painter) const;
    void drawReadout(QPainter& painter) const;
    void drawBar(QPainter& painter, eBar which) const;
    void drawColorBox(QPainter& painter) const;
    void drawZoomBox(QPainter& painter) const;

    void pressBar(eBar which, QPoint point);
    void applyBar(eBar which, int value);

    IFrame& m_frame;
    CWorkspace& m_workspace;
    CFillPanel* m_panelFill;
    eTool m_tool = eTool::Pen;
    SToolLayout m_layout{};
    std::optional<eBar> m_dragged;
    CSubscription m_subscription;
};

} // namespace pictarelle
