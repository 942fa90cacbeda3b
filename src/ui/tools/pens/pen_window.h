// The pen window: the five slots of the pen-setting mode, and the settings of the pen type in the current one.
#pragma once

#include "ui/tools/pens/pen_panel.h"

namespace pictarelle {

class CPenSlots;
class TStroke;
struct SPenQuantity;

class TPenWindow2 : public TPenPanel {
public:
    explicit TPenWindow2(IFrame& frame);

    void placeDefault() override;
    bool handleKey(const QKeyEvent& event, const QWidget& receiver) override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // One of the stroke's switches.
    struct SSwitch;

    CPenSlots& penSlots() const;
    // During a playback this is not the stroke that is edited.
    const TStroke& shownStroke() const;
    // The caption tells of the last edit.
    void showMessage(const QString& message);
    void selectPenTool();

    void addSlot(int slot);
    void drawSlot(QPainter& painter, int slot) const;
    void openSlotPicker(int slot);
    void addSettingMarks();
    void addSaveButton();
    void drawSizePreview(QPainter& painter) const;
    void addSizePreview();
    void editAirbrushMap();
    void addSwitch(const SSwitch& setting);
    // Which quantity the bar stands for depends on the pen type; null disables it.
    void addQuantityBar(eBarKind kind, QPoint position, const SPenQuantity* (*quantityOf)(const TStroke&));
    void addWidthBar();
    void addOpacityBar();
    void addPressureCurve();

    bool m_savePressed = false;
    CSubscription m_subscription;
};

} // namespace pictarelle
