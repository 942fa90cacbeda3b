// The colour-range dialog's view of the canvas, from which colours are picked. It shows one layer, or the picture as it
// was last composed.
#pragma once

#include "engine/events/packets/inputs.h"
#include "ui/controls/preview_frame.h"

#include <functional>

namespace pictarelle {

class CBlockVMTC;

class TPreviewLayer : public TPreviewFrame {
public:
    // The picture outlives it. `pick` gets the pixel that was clicked, with its alpha.
    TPreviewLayer(TPaper& paper, int layerIndex, std::function<void(uint32_t)> pick);

    eColorRangeSource sourceKind() const { return m_kind; }
    void setSourceKind(eColorRangeSource kind);
    // A drag moves the view, and a click picks nothing.
    void setMoveMode(bool on) { m_moveMode = on; }

    // Draws the whole canvas at the target's size.
    void buildScaledSource(CBlockVMTC& target) const;

protected:
    SSize sourceSize() const override;
    TMTC sourceImage(const SRect& area) override;

    void mousePressEvent(QMouseEvent* event) override;

private:
    TPaper& m_paper;
    int m_layerIndex;
    std::function<void(uint32_t)> m_pick;
    eColorRangeSource m_kind = eColorRangeSource::Layer;
    bool m_moveMode = false;
};

} // namespace pictarelle
