// The dialog that makes a selection from colours. Each click on a preview adds the colours near the clicked one, or
// takes them away.
#pragma once

#include "engine/events/packets/inputs.h"
#include "ui/controls/dialog/dialog.h"
#include "ui/tools/selection/mask_preview.h"

#include <QTimer>

namespace pictarelle {

class IFrame;
class TPaper;
class TPreviewLayer;

// What the dialog remembers from one run to the next.
struct SColorRangeChoices {
    int range = 50;
    eMaskDisplay display = eMaskDisplay::Greys;
    eColorRangeSource source = eColorRangeSource::Layer;
};

// It changes nothing itself.
class TFormColorMask : public TDialog {
public:
    TFormColorMask(IFrame& frame, TPaper& paper, int layerIndex, const SColorRangeChoices& choices);

    SColorRangeChoices choices() const;
    SColorRangePacket getResult() const;

    TPreviewLayer& layerPreview() const { return *m_layerPreview; }
    CMaskPreview& maskPreview() const { return *m_maskPreview; }

private:
    // In the order of their buttons.
    enum class eMode { New, Add, Remove, Move };

    void addPreviews(const SColorRangeChoices& choices);
    void addControls();
    void showSource();
    eMode mode() const;
    void showMode();
    void pick(uint32_t pixel);
    void appendColor(uint32_t color, bool include);
    void resetColors();
    void resetAll();
    void rangeEditChanged();

    IFrame& m_frame;
    std::vector<SColorRangeEntry> m_colors;
    QTimer m_rangePause;
    TPreviewLayer* m_layerPreview;
    CMaskPreview* m_maskPreview;
    QComboBox* m_source = nullptr;
    QComboBox* m_display = nullptr;
    CRadioGroup* m_modes = nullptr;
    QLabel* m_modeText = nullptr;
    TColorBox* m_swatch = nullptr;
    CNumEdit* m_range = nullptr;
};

// Runs the dialog for a picture that may be edited. Answers whether it was accepted and the command succeeded.
bool selectColorRangeCommand(IFrame& frame, TPaper& paper, int layerIndex, SColorRangeChoices& choices);

} // namespace pictarelle
