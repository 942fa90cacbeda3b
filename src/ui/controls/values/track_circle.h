// The round dial that stands beside an angle's field.
#pragma once

#include <QPointer>
#include <QWidget>

namespace pictarelle {

class CNumEdit;

// Angles are degrees in -180 up to, but without, 180. Zero points right, and positive angles turn clockwise.
class CTrackCircle : public QWidget {
    Q_OBJECT

public:
    explicit CTrackCircle(int diameter = 41, QWidget* parent = nullptr);

    float angle() const { return m_angle; }
    void setAngle(float degrees);
    void setCounterCW(bool counterClockwise);

    // A drag writes the field, and the field turns the needle and takes the focus.
    void bindEdit(CNumEdit& edit);

signals:
    void dragged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPointF center() const { return QRectF(rect()).center(); }

    float m_angle = 0;
    bool m_counterCW = false;
    QPointer<QWidget> m_focusControl;
};

} // namespace pictarelle
