// The slider that stands beside a numeric field. It holds knob positions only; the field holds the value.
#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

namespace pictarelle {

class CNumEdit;

enum class eTrackBarType {
    Inner,        // one knob over the bar
    Outer,        // one knob below the bar
    Small,        // one low knob below the bar
    LevelsInput,  // black point, middle and white point
    LevelsOutput, // black and white
    VerticalRight,
};

// The values that a knob's travel stands for.
struct SValueScale {
    float min, max;
    // When given, it lies at the middle of the travel, and each half is linear.
    std::optional<float> center;
};

// Positions count pixels from the bar's left end, or from its lower end when it is vertical.
class CTrackBar : public QWidget {
    Q_OBJECT

public:
    // The size is the bar's; the widget is larger by the room its knobs need. A layout may lengthen the bar.
    explicit CTrackBar(eTrackBarType type = eTrackBarType::Inner, QSize barSize = {150, 9}, QWidget* parent = nullptr);

    QRect barRect() const;
    int maxPosition() const;
    int count() const { return static_cast<int>(m_knobs.size()); }
    // The knob last pressed, or -1.
    int curIndex() const { return m_curIndex; }
    int knobAt(QPoint point) const;

    int knobPos(int index = 0) const { return m_knobs[index].position; }
    // As a drag does: clamped to the knob's travel.
    void setKnobPos(int position, int index = 0);
    // Also keeps the middle knob of a levels input between the outer ones, and with a limit those in order.
    void setKnobPosLimited(int position, int index = 0);
    void setLimit(bool limit) { m_limit = limit; }

    int valueToPos(float value, const SValueScale& scale, int index = 0) const;
    float posToValue(const SValueScale& scale, int index = 0) const;
    int setPosFromValue(float value, const SValueScale& scale, int index = 0);
    void setPosFromEdit(const CNumEdit& edit, int index = 0, std::optional<float> center = {});
    float setEditFromPos(CNumEdit& edit, int index = 0, std::optional<float> center = {}) const;

    // The widget that takes the keyboard, with its text selected, when the knob is pressed.
    void setKnobFocus(QWidget* widget, int index = 0) { m_knobs[index].focus = widget; }
    // The field that a right click beside the knob steps.
    void linkEdit(CNumEdit* edit, int index = 0);
    CNumEdit* linkedEdit(int index = 0) const;
    // The usual wiring: a drag writes the field, and the field moves the knob and takes the focus.
    void bindEdit(CNumEdit& edit, int index = 0, std::optional<float> center = {});

    // The number of equal parts between tick marks.
    void setPartition(int parts);
    // Shades the bar from its low end to its high end.
    void fillRamp(const QColor& low, const QColor& high);
    void fillGreyRamp(int start, int span);
    void fillRedRamp(int start, int green, int blue, int span);
    void fillGreenRamp(int red, int start, int blue, int span);
    void fillBlueRamp(int red, int green, int start, int span);

    QSize sizeHint() const override { return m_wantedSize; }
    QSize minimumSizeHint() const override { return m_wantedSize; }

signals:
    // With the left button. A press moves the knob, so knobDragged comes first.
    void knobPressed(int index);
    void knobDragged(int index);
    void knobReleased(int index);
    // The bar has a new length, and the knobs need placing again.
    void travelChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct SKnob {
        QColor color;
        int position = 0, min = 0, max = 0;
        QPointer<QWidget> focus;
        QPointer<QWidget> edit;
    };

    bool isVertical() const { return m_type == eTrackBarType::VerticalRight; }
    int positionAt(QPoint point) const;
    void resetTravel();
    void updateMiddleRange();
    void stepLinkedEdit(QPoint point, bool tenfold);
    void drawBar(QPainter& painter) const;
    void drawKnob(QPainter& painter, const SKnob& knob) const;

    eTrackBarType m_type;
    QSize m_wantedSize;
    std::vector<SKnob> m_knobs;
    int m_curIndex = -1;
    int m_partition = 1;
    bool m_limit = false;
    QColor m_rampLow, m_rampHigh;
};

} // namespace pictarelle
