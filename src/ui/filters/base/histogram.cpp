#include "ui/filters/base/histogram.h"

#include "engine/core/drawing/lines.h"
#include "ui/controls/look/theme.h"
#include "ui/platform/qt_bridge.h"

#include <QPainter>

namespace pictarelle {

CHistogram::CHistogram(const CFlt4Core& core, eHistogramMode mode) : m_counts(countHistogram(core)) {
    setFixedSize(toQt(kHistogramImageSize));
    // Sunken: the shadow above and to the left. Drawing the bars leaves the frame alone.
    frameBorder3D(m_image, {toPixel(theme::kShadow), toPixel(Qt::white)});
    setMode(mode);
}

void CHistogram::setMode(eHistogramMode mode) {
    drawHistogram(m_image, m_counts, mode);
    update();
}

void CHistogram::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawRaster(painter, {}, m_image);
}

} // namespace pictarelle
