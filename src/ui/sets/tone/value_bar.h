// An image bar as a widget of its own, for the tone dialog and the tone window's panel.
#pragma once

#include "engine/core/geometry.h"
#include "ui/controls/panels/image_bar.h"

#include <QWidget>

namespace pictarelle {

class CValueBar : public QWidget {
    Q_OBJECT

public:
    // It answers to these mouse buttons only.
    CValueBar(eBarKind kind, Qt::MouseButtons buttons, QWidget* parent = nullptr);

    // A value outside the range is shown at the nearer end.
    void showValue(int value, SRange range);

signals:
    // By the user.
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CImageBar m_bar;
    Qt::MouseButtons m_buttons;
    // The last press was on the track.
    bool m_dragging = false;
};

} // namespace pictarelle
