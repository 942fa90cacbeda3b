// The histogram of the part of the layer that a filter will change, as it was before any preview.
#pragma once

#include "engine/filters/preview/histogram.h"

#include <QWidget>

namespace pictarelle {

// A slider of this length, centred below the histogram, has one position for each of its columns.
inline constexpr int kHistogramLevels = 256;

class CHistogram : public QWidget {
public:
    CHistogram(const CFlt4Core& core, eHistogramMode mode);

    const SHistogram& counts() const { return m_counts; }
    void setMode(eHistogramMode mode);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SHistogram m_counts;
    TMTC m_image{kHistogramImageSize};
};

} // namespace pictarelle
