// The colour window: a field of saturation and value, and a bar of hues.
#pragma once

#include "engine/core/raster.h"
#include "engine/workspace/changes.h"
#include "ui/controls/windows/tool_window.h"

namespace pictarelle {

class CColorMngr;
class IFrame;

class TGColWindow : public TToolWindow {
public:
    static constexpr QRect kField{50, 4, 106, 106}, kHueBar{160, 4, 14, 106};

    explicit TGColWindow(IFrame& frame);

    void placeDefault() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override { pickAt(*event); }
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class eDrag { None, Field, HueBar };

    void updateColor();
    void refreshField();
    void drawField();
    void findColorInField();
    void drawHueBar(QPainter& painter) const;
    void drawMarkers(QPainter& painter) const;

    void pickAt(const QMouseEvent& event);
    void pickFieldAt(SPoint point);
    void pickHueAt(int y);

    IFrame& m_frame;
    CColorMngr& m_colors;
    TMTC m_field;
    SPoint m_marker;
    // The field and its marker are worked out again when they are next needed.
    bool m_fieldStale = true;
    eDrag m_drag = eDrag::None;
    CSubscription m_subscription;
};

} // namespace pictarelle
