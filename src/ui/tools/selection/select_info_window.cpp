/*
 * Shows a mask's thumbnail, placement fields and name, which the caller reads after acceptance.
 */
#include "ui/tools/selection/select_info_window.h"

#include "engine/document/masks/mask_data.h"
#include "ui/dialogs/document/typed_name.h"
#include "ui/platform/qt_bridge.h"

namespace pictarelle {
namespace {

// The preview's image is filled before the fields are built around it; a mask without image gets
// plain grey.
CPlacementFields addPlacement(CFormGrid& form, const CMaskData& mask, SSize canvasSize) {
    const SPlacement placement{canvasSize, mask.image.size(), mask.offset};
    auto& preview = *new CPlacementPreview(placement);
    TTC& image = preview.image();
    if (mask.isAllocated())
        mask.image.drawScaledTo(image, {.source = mask.image.getBounds(), .target = image.getBounds()});
    else
        image.fillAll(kEmptyMaskColor);
    return {form, preview, placement};
}

} // namespace

// m_placement is declared before m_editName, so its rows enter the form first, though the focus
// goes to the name.
TSelectInfoWindow::TSelectInfoWindow(QWidget* owner, const CMaskData& mask, SSize canvasSize)
    : TDialog("选取范围设置选项", owner), m_placement(addPlacement(form(), mask, canvasSize)),
      m_editName(&form().addText("名称(&N)", toQString(mask.name))) {
    m_editName->setFocus();
    m_editName->selectAll();
}

std::string TSelectInfoWindow::name() const {
    return typedName(*m_editName);
}

void TSelectInfoWindow::accept() {
    // A position that fails the check keeps the dialog open.
    if (m_placement.validatePosition()) TDialog::accept();
}

} // namespace pictarelle
