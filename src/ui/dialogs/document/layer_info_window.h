// The dialog for the properties of a layer: its name, its look and its place on the canvas.
#pragma once

#include "engine/core/blend/composite.h"
#include "ui/controls/dialog/dialog.h"
#include "ui/dialogs/document/placement.h"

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
    const CPlacementFields& placement() const { return m_placement; }
    void accept() override;

private:
    TMyTrackBar& addPercentRow(const QString& label, QLineEdit& field, uint8_t value);
    void drawPreview();

    SLayerBlend m_startBlend;
    CLayerPreview* m_pboxPreview;
    CPlacementFields m_placement;
    QLineEdit* m_editName = nullptr;
    CModeList* m_comboBoxMode = nullptr;
    TMyTrackBar* m_opacity = nullptr;
    QCheckBox* m_ckboxDitherEnable = nullptr;
    TMyTrackBar* m_density = nullptr;
};

} // namespace pictarelle
