/*
 * Shows the placement of the current pattern as three bars and an invert tick, and changes it in
 * place. A bar or the tick takes a copy from placement(), alters one value and hands it to
 * applyPanelValue(), which stores it and brings the working copy up to date. refresh() sets the
 * bars from the current pattern, and painting adds the labels and figures around them.
 */
#include "ui/sets/tone/tone_panel.h"

#include "engine/workspace/workspace.h"
#include "engine/workspace/workspace_prompts.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/controls/panels/toggles.h"
#include "ui/sets/tone/tone_pictures.h"
#include "ui/sets/tone/value_bar.h"

#include <QMouseEvent>
#include <QPainter>

namespace pictarelle {
namespace {

constexpr int kBarLeft = 36, kFirstBarTop = 25, kBarPitch = 14;
constexpr int kFullScale = 100, kLargestScale = 200;
constexpr QRect kInvertArea{7, 70, 33, 9};

} // namespace

CTonePanel::CTonePanel(CToneSetModel& model)
    : COptionPanel(model), m_model(model), m_tones(model.list()),
      m_barX(addBar(kFirstBarTop, [](SPatternPlacement& to, int x) { to.offset.x = x; })),
      m_barY(addBar(kFirstBarTop + kBarPitch, [](SPatternPlacement& to, int y) { to.offset.y = y; })),
      m_barScale(addBar(kFirstBarTop + 2 * kBarPitch, [](SPatternPlacement& to, int scale) { to.scale = scale; })) {}

CValueBar* CTonePanel::addBar(int top, std::function<void(SPatternPlacement&, int)> set) {
    auto* bar = new CValueBar(eBarKind::Short, Qt::LeftButton, this);
    bar->move(kBarLeft, top);
    // The signal comes only from the user's own presses and drags, so showValue() in refresh()
    // does not lead back here.
    connect(bar, &CValueBar::valueChanged, this, [this, set = std::move(set)](int value) {
        SPatternPlacement wanted = placement();
        set(wanted, value);
        applyPanelValue(wanted);
    });
    return bar;
}

SPatternPlacement CTonePanel::placement() const {
    return m_tones.hasCur() ? m_tones.getCur()->placement() : SPatternPlacement{.scale = 0};
}

void CTonePanel::toggleInvert() {
    SPatternPlacement wanted = placement();
    wanted.invert = !wanted.invert;
    applyPanelValue(wanted);
}

void CTonePanel::applyPanelValue(const SPatternPlacement& wanted) {
    if (!m_tones.hasCur()) return;
    SPatternPlacement& current = m_tones.getCur()->placement();
    // Stores the new placement and keeps the old scale, which tells whether the working copy has
    // to be made anew or only refreshed.
    const int oldScale = std::exchange(current, wanted).scale;
    if (wanted.scale == oldScale) {
        m_tones.refreshWorkCopy();
    } else {
        const CBusyCursor busy(m_model.workspace().prompts());
        // Without a working copy the pens would paint solid, so a scale at which none can be made is not taken.
        if (!m_tones.makeWorkCopy()) {
            // Only the scale goes back; the rest of the wanted placement stays. The copy is then
            // made again at the old scale.
            current.scale = oldScale;
            m_tones.makeWorkCopy();
        }
    }
    m_model.notify(m_tones.curIndex());
}

void CTonePanel::refresh() {
    COptionPanel::refresh();
    const CPatObj* pattern = m_tones.getCur();
    // Without a pattern, the tile of 1 by 1 gives both offset bars the range 0 to 0.
    const SSize tile = pattern ? pattern->getTileSize() : SSize{1, 1};
    const SRange scales = pattern ? pattern->getPreviewScale() : SRange{};
    m_barX->showValue(placement().offset.x, {0, tile.width - 1});
    m_barY->showValue(placement().offset.y, {0, tile.height - 1});
    // The range takes in 100 and does not go beyond 200: a pattern that allows 120 to 150 gets 100
    // to 150, and one that allows 50 to 400 gets 50 to 200.
    m_barScale->showValue(placement().scale,
                          {std::min(scales.low, kFullScale), std::clamp(scales.high, kFullScale, kLargestScale)});
}

QImage CTonePanel::drawPreview(QSize size) const {
    return m_tones.workCopy() ? tonePreview(*m_tones.workCopy(), size) : QImage();
}

void CTonePanel::paintEvent(QPaintEvent* event) {
    COptionPanel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(theme::kInk);
    const auto drawRow = [&painter](const QWidget& bar, const QString& label, const QString& value) {
        constexpr QPoint kLabelOffset{-33, 0}, kValueOffset{72, 0};
        drawLabel(painter, bar.pos() + kLabelOffset, label);
        drawLabel(painter, bar.pos() + kValueOffset, value);
    };
    const SPatternPlacement shown = placement();
    drawRow(*m_barX, "移动X", QString::asprintf("%3d", shown.offset.x));
    drawRow(*m_barY, "移动Y", QString::asprintf("%3d", shown.offset.y));
    drawRow(*m_barScale, "缩放", QString::asprintf("%3d%%", shown.scale));
    drawCheckLabel(painter, kInvertArea.topLeft(), "反转", {.ticked = shown.invert});
}

void CTonePanel::mousePressEvent(QMouseEvent* event) {
    COptionPanel::mousePressEvent(event);
    // The tick is painted and is not a widget, so its clicks are picked out here.
    if (event->button() == Qt::LeftButton && kInvertArea.contains(event->pos())) toggleInvert();
}

} // namespace pictarelle
