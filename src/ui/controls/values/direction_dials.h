// The dials of the motion-blur, emboss and lighting dialogs. A direction is in radians: 0 points right, pi/2 down.
#pragma once

#include "ui/controls/values/my_track.h"

namespace pictarelle {

// An axis through a ring, turned by dragging anywhere on it.
class TMyTrackDirection : public TMyTrack {
    Q_OBJECT

public:
    explicit TMyTrackDirection(QSize size, QWidget* parent = nullptr);

    float direction() const { return m_direction; }
    void setDirection(float radians);

signals:
    // By anyone.
    void directionSet();

protected:
    bool takeHold(const QMouseEvent&) override { return true; }
    void dragTo(QPoint point) override { directionFromPoint(point); }
    virtual void directionFromPoint(QPoint point);
    void paintEvent(QPaintEvent* event) override;

    QPointF center() const { return QRectF(rect()).center(); }

private:
    float m_direction = 0;
};

// A short needle, turned by the handle at its end.
class TMyTrackDirection2 : public TMyTrackDirection {
    Q_OBJECT

public:
    using TMyTrackDirection::TMyTrackDirection;

    void setHandleLocked(bool locked) { m_locked = locked; }

protected:
    bool takeHold(const QMouseEvent& press) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF handle() const;

    bool m_locked = false;
};

// A light seen from the side: its height on a scale, its direction, its cone, and how far it reaches.
class TMyTrackDirection3 : public TMyTrackDirection {
    Q_OBJECT

public:
    enum class eHandle { None, Direction, Distance, Spread };

    // A locked handle is neither drawn nor pressable.
    struct SLocks {
        bool distance = false, direction = false, spread = false;
    };

    // The greatest distance is the value at the top of the scale.
    TMyTrackDirection3(QSize size, int maxDistance, QWidget* parent = nullptr);

    int distance() const { return m_distance; }
    int spreadPercent() const { return m_spreadPercent; }
    eHandle heldHandle() const { return m_held; }

    void setLightPosition(int distance, int spreadPercent, float direction);
    // Light type 0 fades with the square of a cosine, 1 and 2 with a cosine.
    void setLightReach(int range, int intensityPercent, const QColor& color, int lightType);
    void setHandleLocks(SLocks locks);

protected:
    bool takeHold(const QMouseEvent& press) override;
    void directionFromPoint(QPoint point) override;
    void letGo() override { m_held = eHandle::None; }
    void paintEvent(QPaintEvent* event) override;

private:
    int scaleLength() const;
    QPointF lightPoint() const;
    QPointF arrowHandle() const;
    QPointF spreadHandle() const;
    void spreadFromPoint(QPoint point);
    void drawScale(QPainter& painter) const;
    void drawArrow(QPainter& painter) const;

    int m_maxDistance;
    int m_distance = 0;
    int m_spreadPercent = 0;
    qreal m_reachRadius = 0, m_fullLightRadius = 0;
    SLocks m_locks;
    eHandle m_held = eHandle::None;
};

} // namespace pictarelle
