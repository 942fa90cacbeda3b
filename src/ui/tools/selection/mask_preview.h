// The colour-range dialog's small picture of what its colours would select. It takes no notice of the selection.
#pragma once

#include "engine/core/blocks/layer_blocks.h"
#include "engine/events/packets/inputs.h"

#include <QWidget>

#include <functional>

namespace pictarelle {

enum class eMaskDisplay { Greys, OnWhite, OnBlack };

class CMaskPreview : public QWidget {
public:
    // `pick` gets the source's pixel that was clicked, with its alpha.
    CMaskPreview(SSize canvasSize, std::function<void(uint32_t)> pick);

    // The canvas in small, for the owner to draw.
    CBlockVMTC& source() { return m_source; }
    QRect imageRect() const;

    void rebuildMask(std::span<const SColorRangeEntry> entries);
    // On top of the colours that the mask has already.
    void apply(std::span<const SColorRangeEntry> entries);
    void setDisplay(eMaskDisplay display);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TTC renderMaskView() const;

    std::function<void(uint32_t)> m_pick;
    CBlockVMTC m_source;
    TChannel m_mask;
    eMaskDisplay m_display = eMaskDisplay::Greys;
};

} // namespace pictarelle
