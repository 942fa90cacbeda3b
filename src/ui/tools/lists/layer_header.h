// The top of the layer window: the current layer's blend mode, its opacity and the protection of its transparency.
#pragma once

#include <QWidget>

#include <optional>

class QToolButton;

namespace pictarelle {

class CLayerData;
class CTrackBar;
class IFrame;

class CLayerHeader : public QWidget {
public:
    explicit CLayerHeader(IFrame& frame);

    QRect modeBox() const;
    void refresh();
    // Leaves the layer's opacity as it was. False when the bar was not being dragged.
    bool endDrag();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const CLayerData* currentLayer() const;
    void barMouseDown();
    void barMouseMove();
    void barMouseUp();
    void showModeMenu();

    IFrame& m_frame;
    int m_labelsRight;
    CTrackBar* m_bar;
    QToolButton* m_protect;
    // False still when the bar reports the move that a press makes.
    bool m_buttonHeld = false;
    // The layer learns of it only when the drag ends: a command run by a key meanwhile must not see an opacity that the
    // recording lacks.
    std::optional<uint8_t> m_draggedOpacity;
};

} // namespace pictarelle
