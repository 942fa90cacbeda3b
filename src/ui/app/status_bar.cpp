#include "ui/app/status_bar.h"

#include "ui/controls/look/theme.h"

#include <QLabel>
#include <QMouseEvent>

namespace pictarelle {

TStatusBar::TStatusBar(std::function<void(eStatusPanel, QPoint)> onClick) : m_onClick(std::move(onClick)) {
    constexpr std::array kWidths{50, 50, 100};
    // A pixel smaller than the other texts, so that the widest values fit: an angle such as "-179.9°" after its
    // full-width space, and "w10000 x h10000".
    constexpr int kNumberPixels = theme::kFontPixels - 1;
    QFont numbers = font();
    numbers.setPixelSize(kNumberPixels);
    for (size_t i = 0; i < m_panels.size(); ++i) {
        QLabel* label = m_panels[i] = new QLabel;
        label->setTextFormat(Qt::PlainText);
        if (i < kWidths.size()) {
            label->setFont(numbers);
            label->setFrameStyle(QFrame::StyledPanel);
            label->setAlignment(Qt::AlignCenter);
            label->setFixedWidth(kWidths[i]);
            addWidget(label);
        } else {
            // A long hint must not widen the window.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            addWidget(label, 1);
        }
    }
}

void TStatusBar::mousePressEvent(QMouseEvent* event) {
    constexpr int kBelowEdge = 2;
    if (event->button() != Qt::LeftButton) return;
    for (size_t i = 0; i < m_panels.size(); ++i) {
        const QRect bounds = m_panels[i]->geometry();
        if (bounds.contains(event->pos()))
            m_onClick(static_cast<eStatusPanel>(i), mapToGlobal(QPoint(bounds.center().x(), kBelowEdge)));
    }
}

} // namespace pictarelle
