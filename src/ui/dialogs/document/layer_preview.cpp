#include "ui/dialogs/document/layer_preview.h"

#include "engine/core/blend/plots.h"
#include "engine/core/drawing/checker.h"
#include "engine/core/drawing/lines.h"
#include "engine/document/layers/layer_data.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/platform/qt_bridge.h"

#include <QPainter>

namespace pictarelle {
namespace {

constexpr int kBoxSide = 100;
constexpr SChecker kChecker{{8, 8}, 0xE0E0E0, 0xC8C8C8};
constexpr uint32_t kCanvasFrameColor = 0xFF0000;

SSize previewSize(SSize image) {
    const int longer = std::max(image.width, image.height);
    return {std::max(1, image.width * kBoxSide / longer), std::max(1, image.height * kBoxSide / longer)};
}

SRect canvasFrame(const CLayerData& layer) {
    const float scale = float{kBoxSide} / static_cast<float>(std::max(layer.image.width(), layer.image.height()));
    const auto scaled = [scale](int length) { return truncToInt(static_cast<float>(length) * scale); };
    return {scaled(layer.offset.x), scaled(layer.offset.y), std::max(1, scaled(layer.canvasSize.width)),
            std::max(1, scaled(layer.canvasSize.height))};
}

} // namespace

CLayerPreview::CLayerPreview(const CLayerData& layer)
    : m_scaled(previewSize(layer.imageSize())), m_shown(m_scaled.size()), m_canvasFrame(canvasFrame(layer)) {
    setFixedSize(kBoxSide + 2, kBoxSide + 2);
    layer.image.drawScaledTo(m_scaled, {.source = layer.imageRect(), .target = m_scaled.getBounds()});
}

void CLayerPreview::drawPreview(const SLayerBlend& look) {
    const SRect all = m_shown.getBounds();
    fillChecker(m_shown, all, kChecker);
    SSpray spray{look.random, look.density};
    if (look.dissolve)
        m_scaled.combineRectTo(m_shown, {}, all, look.opacity, plotSpray(spray, plotColorKeepAlpha));
    else
        m_scaled.combineRectTo(m_shown, {}, all, look.opacity, plotColorKeepAlpha);
    frameRect(m_shown, m_canvasFrame, kCanvasFrameColor);
    update();
}

void CLayerPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPoint at((width() - m_shown.width()) / 2, (height() - m_shown.height()) / 2);
    drawRaster(painter, at, m_shown);
    frameRect(painter, QRect(at, toQt(m_shown.size())).adjusted(-1, -1, 1, 1), theme::kInk);
}

} // namespace pictarelle
