#include "ui/filters/base/histogram.h"

#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/platform/qt_bridge.h"

#include <QPainter>

namespace pictarelle {

CHistogram::CHistogram(const CFlt4Core& core, eHistogramMode mode) : m_counts(countHistogram(core)) {
    setFixedSize(toQt(kHistogramImageSize));
    setMode(mode);
}

void CHistogram::setMode(eHistogramMode mode) {
    drawHistogram(m_image, m_counts, mode);
    update();
}

void CHistogram::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawRaster(painter, {}, m_image);
    frameRect(painter, rect(), theme::kShadow);
}

} // namespace pictarelle
