// The dialog for the properties of a layer: its name, its look and its place on the canvas.
#pragma once

#include "engine/core/blend/composite.h"
#include "ui/controls/dialog/dialog.h"

namespace pictarelle {

class CLayerData;
class CLayerPreview;
class CModeList;

// It changes nothing itself.
class TLayerInfoWindow : public TDialog {
public:
    TLayerInfoWindow(QWidget* owner, const CLayerData& layer);

    std::string name() const;
    // While a bar shows the percentage that it began with, the layer's own byte stands.
    SLayerBlend blend() const;
    bool trimToCanvas() const;
    // From where the layer lies to where it is to lie.
    SPoint moveVector() const { return m_position - m_startPosition; }
    void accept() override;

private:
    void addGeometry(const CLayerData& layer);
    TMyTrackBar& addPercentRow(const QString& label, QLineEdit& field, uint8_t value);
    void drawPreview();
    bool validate();

    SLayerBlend m_startBlend;
    SPoint m_startPosition, m_position;
    CLayerPreview* m_preview;
    QLineEdit* m_x = nullptr;
    QLineEdit* m_y = nullptr;
    QCheckBox* m_trim = nullptr;
    QLineEdit* m_name = nullptr;
    CModeList* m_mode = nullptr;
    TMyTrackBar* m_opacity = nullptr;
    QCheckBox* m_dissolve = nullptr;
    TMyTrackBar* m_density = nullptr;
};

} // namespace pictarelle
