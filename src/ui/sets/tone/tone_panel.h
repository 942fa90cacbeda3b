// The option panel of the tone window, which shifts, scales and inverts the current pattern.
#pragma once

#include "engine/paint/tone/tone_mngr.h"
#include "engine/workspace/sets/list_set_model.h"
#include "ui/sets/windows/option_panel.h"

namespace pictarelle {

class CValueBar;

// What it sets does not count as a change of the set.
class CTonePanel : public COptionPanel {
public:
    explicit CTonePanel(CToneSetModel& model);

    bool isInverted() const { return placement().invert; }
    void toggleInvert();
    void refresh() override;

protected:
    QImage drawPreview(QSize size) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // All zero without a current pattern.
    SPatternPlacement placement() const;
    CValueBar* addBar(int top, std::function<void(SPatternPlacement&, int)> set);
    void applyPanelValue(const SPatternPlacement& wanted);

    CToneSetModel& m_model;
    CToneMngr& m_tones;
    CValueBar* m_barX;
    CValueBar* m_barY;
    CValueBar* m_barScale;
};

} // namespace pictarelle
