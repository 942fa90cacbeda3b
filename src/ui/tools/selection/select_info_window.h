// The dialog for the properties of a mask: its name and its place on the canvas.
#pragma once

#include "ui/controls/dialog/dialog.h"
#include "ui/dialogs/document/placement.h"

namespace pictarelle {

class CMaskData;

// Stands for a mask without image wherever masks are shown in small.
inline constexpr uint32_t kEmptyMaskColor = 0xFF808080;

// It changes nothing itself.
class TSelectInfoWindow : public TDialog {
public:
    TSelectInfoWindow(QWidget* owner, const CMaskData& mask, SSize canvasSize);

    std::string name() const;
    const CPlacementFields& placement() const { return m_placement; }
    void accept() override;

private:
    CPlacementFields m_placement;
    QLineEdit* m_editName;
};

} // namespace pictarelle
