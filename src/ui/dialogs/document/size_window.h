// The dialog that asks for another size of the canvas, and for where the picture is to lie in it.
#pragma once

#include "engine/core/geometry.h"
#include "ui/controls/dialog/dialog.h"

namespace pictarelle {

class TSizeWindow : public TDialog {
public:
    static constexpr int kCentreAnchor = 4;

    // Anchors are those of anchorOffset.
    TSizeWindow(QWidget* owner, const QString& name, SSize present, int anchor);

    SSize newSize() const;
    int anchor() const;
    void accept() override;

private:
    bool validate();

    CSpinEdit* m_width;
    CSpinEdit* m_height;
    CRadioGroup* m_posGroup;
};

} // namespace pictarelle
