// A framed bar with triangular knobs that hold integers. The left button drags a knob; the others step it.
#pragma once

#include "ui/controls/values/my_track.h"

#include <optional>
#include <vector>

namespace pictarelle {

// Without a map range a knob's value is its pixel column, so such a bar needs a fixed width.
class TMyTrackBar : public TMyTrack {
    Q_OBJECT

public:
    explicit TMyTrackBar(QSize size = {150, 14}, QWidget* parent = nullptr);

    void setKnobCount(int count);
    void setKnobRange(int index, int min, int max);
    // Spreads the values over the bar's width, and gives every knob that range.
    void setMapRange(int min, int max);
    int getKnobValue(int index = 0) const { return m_knobs[index].value; }
    void setKnobValue(int value, int index = 0);
    // Puts the knob halfway between its neighbours, if there is room.
    void centreKnob(int index);
    // The knob being dragged, or -1.
    int dragIndex() const { return m_dragIndex; }

    // While locked, as at first, a dragged knob cannot reach its neighbours.
    void setTrackLocked(bool locked) { m_trackLocked = locked; }
    void setRightInc(int step) { m_rightInc = step; }

    int posToMapValue(int x) const;
    int mapValueToPos(int value) const;

    void fillImage(const QColor& color) { fillRamp(color, color); }
    void fillRamp(const QColor& left, const QColor& right);
    void setRampStops(const QGradientStops& stops);
    // Marks that hang from the upper edge and cut the bar into that many parts.
    void drawTicks(int parts, int length);

    QSize sizeHint() const override { return m_wantedSize; }
    QSize minimumSizeHint() const override { return m_wantedSize; }

signals:
    // A knob's value was set, by anyone.
    void valueSet();
    // The user changed a knob's value.
    void edited();

protected:
    bool takeHold(const QMouseEvent& press) override;
    void dragTo(QPoint point) override;
    void letGo() override { m_dragIndex = -1; }
    void paintEvent(QPaintEvent* event) override;

private:
    struct SKnob {
        int min, max, value;
    };

    int nearestKnob(int x) const;
    int clampToKnob(int index, int value) const;
    bool staysInOrder(int index, int value) const;
    // The value must lie in the knob's range.
    void editKnob(int index, int value);

    QSize m_wantedSize;
    std::vector<SKnob> m_knobs;
    std::optional<std::pair<int, int>> m_map;
    int m_dragIndex = -1;
    int m_rightInc = 1;
    bool m_trackLocked = true;
    QGradientStops m_ramp;
    int m_tickParts = 0, m_tickLength = 0;
};

} // namespace pictarelle
