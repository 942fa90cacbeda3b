/*
 * Shows the canvas from one layer or from the composed picture, and reads a clicked pixel from the
 * same source as the view. Areas are given in canvas points for both, so the view, a pick and the
 * scaled copy agree whatever the layer's offset is.
 */
#include "ui/tools/selection/preview_layer.h"

#include "engine/document/paper.h"

#include <QMouseEvent>

namespace pictarelle {

TPreviewLayer::TPreviewLayer(TPaper& paper, int layerIndex, std::function<void(uint32_t)> pick)
    : m_paper(paper), m_layerIndex(layerIndex), m_pick(std::move(pick)) {
    setSource(paper, layerIndex);
    // Or the zoom buttons would show the view's cursor.
    for (QWidget* button : findChildren<QWidget*>()) button->setCursor(Qt::ArrowCursor);
}

void TPreviewLayer::setSourceKind(eColorRangeSource kind) {
    m_kind = kind;
    renderView();
}

SSize TPreviewLayer::sourceSize() const {
    return m_paper.canvasSize();
}

TMTC TPreviewLayer::sourceImage(const SRect& area) {
    if (m_kind == eColorRangeSource::Layer)
        return TPreviewFrame::sourceImage(m_paper.canvasToLayerRect(m_layerIndex, area));
    TMTC image(area.size());
    m_paper.compositeImage().drawRectTo(image, {}, area, 255);
    // The composed picture counts as opaque throughout, so a pick from it does not arrive with
    // alpha 0, which the dialog ignores.
    image.setAlpha(255);
    return image;
}

void TPreviewLayer::buildScaledSource(CBlockVMTC& target) const {
    const CLayerData& layer = *m_paper.getLayer(m_layerIndex);
    CBlockVMTC whole(m_paper.canvasSize());
    if (m_kind == eColorRangeSource::Layer) {
        // Starts at the layer's offset, which lines the layer up with the canvas before scaling.
        whole.copyRectFrom(layer.image, {}, rectFromPointSize(layer.offset, whole.size()));
    } else {
        whole.loadAllFrom(m_paper.compositeImage());
        whole.setAlpha(255);
    }
    whole.resampleTo(target);
}

void TPreviewLayer::mousePressEvent(QMouseEvent* event) {
    if (m_moveMode) return TPreviewFrame::mousePressEvent(event);
    const std::optional<SPoint> point = viewToLayer(event->pos());
    // Going through sourceImage gives the pick the same layer shift and alpha as the view.
    if (point && event->button() == Qt::LeftButton)
        m_pick(sourceImage(rectFromPointSize(*point, {1, 1})).getPixelClamped(0, 0));
}

} // namespace pictarelle
