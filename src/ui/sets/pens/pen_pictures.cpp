#include "ui/sets/pens/pen_pictures.h"

#include "engine/paint/method/pen_method.h"
#include "engine/paint/pen/pen_render.h"
#include "engine/paint/plot/plot_chain.h"
#include "ui/controls/look/artwork.h"
#include "ui/platform/qt_bridge.h"

#include <QPainter>

namespace pictarelle {
namespace {

constexpr uint32_t kDabGround = 0xFFD8D8D8;
constexpr float kOffCenter = 0.33F;
constexpr float kLargestRadius = 400;

void drawStretched(QPainter& painter, const QRect& rect, const QImage& image) {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect, image);
    painter.restore();
}

// An icon is never drawn at less than its own size; a smaller picture is reduced from that.
qreal scalingFor(const QPainter& painter, const QRect& rect) {
    return std::max(1.0, painter.device()->devicePixelRatio() * rect.width() / CPenMethodObj::kSmallIconBox);
}

// The sizes that the renderer can draw the shape at: radii, or an image tip's percentages.
float drawableSize(const CPenShapeObj& shape, float size) {
    if (!shape.isImageTip()) return std::min(size, kLargestRadius);
    return clampFloat(size, static_cast<float>(shape.sizeRange().low), static_cast<float>(shape.sizeRange().high));
}

} // namespace

void drawMethodIcon(QPainter& painter, const QRect& rect, const TMTC* icon, const SPenMode& mode) {
    if (icon && icon->isValid()) return drawStretched(painter, rect, opaqueImage(*icon));
    const std::optional<SPenModeIcon> builtIn = getPenModeIcon(mode);
    if (!builtIn) return;
    const auto sheet = builtIn->sheet == SPenModeIcon::eSheet::PenBar ? builtinBarImage : builtinImage;
    drawStretched(painter, rect, sheet(builtIn->index)->pixmap(scalingFor(painter, rect)).toImage());
}

void drawShapeDabs(QPainter& painter, const QRect& rect, const CPenShapeObj& shape, std::span<const SShownDab> dabs,
                   bool useProfile) {
    // At the screen's own resolution, but a dab that is too large for the renderer is drawn smaller and stretched.
    auto resolution = static_cast<float>(painter.device()->devicePixelRatio());
    for (const SShownDab& dab : dabs)
        if (const float size = shape.getRadius() * dab.scale; size > 0)
            resolution = std::min(resolution, drawableSize(shape, size * resolution) / size);

    TMTC image(fromQt((rect.size() * resolution).expandedTo({1, 1})));
    if (!image.isValid()) return;
    image.fillAll(kDabGround);

    CPenRender render;
    render.attachShape(shape, kAllShapeParts);
    render.tip().setUseProfile(useProfile);
    const SPoint middle{image.width() / 2, image.height() / 2};
    const SPointF center{static_cast<float>(middle.x) + kOffCenter, static_cast<float>(middle.y) + kOffCenter};
    for (const SShownDab& dab : dabs)
        render.drawDab(image, CPlotChain{}, {center, drawableSize(shape, shape.getRadius() * dab.scale * resolution)},
                       dab.color);
    drawStretched(painter, rect, opaqueImage(image));
}

void drawShapeItem(QPainter& painter, const QRect& rect, const CPenShapeObj& shape) {
    constexpr SShownDab kOwnSize[] = {{}};
    drawShapeDabs(painter, rect, shape, kOwnSize, true);
}

} // namespace pictarelle
