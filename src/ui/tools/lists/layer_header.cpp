/*
 * Shows and edits the current layer's blend mode, opacity and transparency lock. What is shown is
 * read from the layer in refresh() and when painting, except during a drag of the opacity bar:
 * then the dragged value is kept here, and the layer gets it on release. Changes to mode and
 * opacity go through the active paper, each after asking the frame whether the layer can be
 * edited.
 */
#include "ui/tools/lists/layer_header.h"

#include "engine/core/blend/mode_order.h"
#include "engine/document/paper.h"
#include "engine/paint/plot/plot_tables.h"
#include "ui/controls/frame.h"
#include "ui/controls/hints.h"
#include "ui/controls/look/artwork.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/controls/values/track_bar.h"
#include "ui/platform/qt_bridge.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace pictarelle {
namespace {

constexpr int kHeight = 50, kLabelsLeft = 3, kGap = 5;
constexpr int kBoxTop = 3, kBarTop = 32, kLineHeight = 18, kBoxWidth = 101;
constexpr SValueScale kOpacities{0, 255, {}};
constexpr const char *kModeLabel = "模式", *kOpacityLabel = "不透明";
// The positions in the menu at which a family of modes begins.
constexpr std::array kModeFamilies{1, 5, 7, 12, 16, 18};

// Each entry carries its position in the menu, not the mode itself, and showModeMenu() turns it
// back into a mode. The separator test is a binary search, so the list of family starts must stay
// in ascending order.
void buildModeMenu(QMenu& menu, eBlendMode current) {
    for (int position = 0; position < kBlendModeCount; ++position) {
        if (std::ranges::binary_search(kModeFamilies, position)) menu.addSeparator();
        QAction* entry = menu.addAction(toQString(getLayerModeName(layerModeAtMenuPos(position))));
        entry->setData(position);
        // Only the current mode is made checkable, so it alone can show a mark.
        entry->setCheckable(position == layerModeMenuPos(current));
        entry->setChecked(entry->isCheckable());
    }
}

} // namespace

// The width of the opacity label sets where the boxes begin. It has to be measured before
// modeBox() is used, which the bar and the button are placed by.
CLayerHeader::CLayerHeader(IFrame& frame)
    : m_frame(frame), m_labelsRight(kLabelsLeft + fontMetrics().horizontalAdvance(kOpacityLabel)),
      m_bar(new CTrackBar(eTrackBarType::Small, {kBoxWidth, 1}, this)), m_protect(new QToolButton(this)) {
    constexpr QSize kButtonSize{23, 22};
    setFixedHeight(kHeight);

    // The bar's drawn part, not its widget's edge, is lined up with the left of the mode box.
    m_bar->move(QPoint(modeBox().left(), kBarTop) - m_bar->barRect().topLeft());
    m_bar->setKnobPos(m_bar->maxPosition());
    connect(m_bar, &CTrackBar::knobPressed, this, &CLayerHeader::barMouseDown);
    connect(m_bar, &CTrackBar::knobDragged, this, &CLayerHeader::barMouseMove);
    connect(m_bar, &CTrackBar::knobReleased, this, &CLayerHeader::barMouseUp);

    m_protect->setGeometry({QPoint(modeBox().right() + kGap, 1), kButtonSize});
    m_protect->setIcon(art::kProtectAlpha.icon());
    m_protect->setCheckable(true);
    m_protect->setAutoRaise(true);
    // A click must not take the keyboard focus away from where it is.
    m_protect->setFocusPolicy(Qt::NoFocus);
    setHint(*m_protect, "保护图层遮罩|保护图层遮罩(Alpha信息)");
    // Qt has already toggled the button when this runs. The refresh sets it to the layer's real
    // state, which matters if the action changed nothing. Setting it by code does not send this
    // signal again.
    connect(m_protect, &QToolButton::clicked, this, [this] {
        m_frame.runAction("actProtectLayerMask");
        refresh();
    });
}

QRect CLayerHeader::modeBox() const {
    return {m_labelsRight + kGap, kBoxTop, kBoxWidth, kLineHeight};
}

// Null when no picture is active, so callers have to test it or ask canEditLayer() first.
const CLayerData* CLayerHeader::currentLayer() const {
    const TPaper* paper = m_frame.activePaper();
    return paper ? paper->getCurLayer() : nullptr;
}

void CLayerHeader::refresh() {
    if (!isVisible()) return;
    const CLayerData* layer = currentLayer();
    setEnabled(layer != nullptr);
    m_protect->setChecked(layer && layer->lockAlpha);
    // During a drag the knob is left alone, or any refresh would pull it back to the opacity the
    // layer still has. Without a layer it stands at the maximum.
    if (!m_draggedOpacity) m_bar->setPosFromValue(layer ? layer->blend.opacity : kOpacities.max, kOpacities);
    update();
}

void CLayerHeader::showEvent(QShowEvent*) {
    refresh();
}

void CLayerHeader::paintEvent(QPaintEvent*) {
    constexpr int kBarLineTop = 27, kTextIndent = 4;
    const CLayerData* layer = currentLayer();
    const QColor ink = layer ? theme::kInk : theme::kShadow;
    const QRect label(kLabelsLeft, 0, m_labelsRight - kLabelsLeft, kLineHeight);
    QPainter painter(this);
    painter.setPen(ink);
    painter.drawText(label.translated(0, kBoxTop), Qt::AlignCenter, kModeLabel);
    painter.drawText(label.translated(0, kBarLineTop), Qt::AlignCenter | Qt::TextDontClip, kOpacityLabel);

    painter.fillRect(modeBox(), Qt::white);
    frameRect(painter, modeBox(), ink);
    if (layer)
        painter.drawText(modeBox().adjusted(kTextIndent, 0, 0, 0), Qt::AlignVCenter,
                         toQString(getLayerModeName(layer->blend.mode)));

    // The dragged value goes before the layer's, so the number follows the knob. With neither, 255
    // reads as 100%.
    const int percent = byteToPercent(m_draggedOpacity.value_or(layer ? layer->blend.opacity : 255));
    const QRect value(m_bar->geometry().right() + 2, kBarLineTop, fontMetrics().horizontalAdvance("100%"), kLineHeight);
    painter.drawText(value, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, QString("%1%").arg(percent));
}

void CLayerHeader::barMouseDown() {
    // The 0 only marks that a drag has begun; barMouseMove() replaces it at once with the knob's
    // value. If the layer cannot be edited, the mark stays empty and the refresh returns the knob.
    if (m_frame.canEditLayer()) m_draggedOpacity = 0;
    m_buttonHeld = true;
    barMouseMove();
}

// The knob springs back from a drag that is refused or has been ended.
void CLayerHeader::barMouseMove() {
    if (m_draggedOpacity) m_draggedOpacity = static_cast<uint8_t>(m_bar->posToValue(kOpacities));
    // The move that comes ahead of barMouseDown() must not refresh, because that would put the
    // knob back before the pressed position has been read.
    if (m_buttonHeld) refresh();
}

void CLayerHeader::barMouseUp() {
    m_buttonHeld = false;
    // The value is taken out first, so that the refresh below follows the layer again. It is empty
    // after a refused or ended drag, and then the layer is left as it is; an opacity of 0 is a
    // real value and is set.
    const std::optional<uint8_t> opacity = std::exchange(m_draggedOpacity, std::nullopt);
    if (opacity && m_frame.canEditLayer()) m_frame.activePaper()->setLayerOpacity(currentLayer()->index, *opacity);
    refresh();
}

bool CLayerHeader::endDrag() {
    // Cleared before the refresh, which moves the knob only when no drag is on. The button still
    // counts as held, so later moves of the same press bring the knob back too.
    if (!std::exchange(m_draggedOpacity, std::nullopt)) return false;
    refresh();
    return true;
}

void CLayerHeader::mousePressEvent(QMouseEvent* event) {
    if (modeBox().contains(event->pos()) && m_frame.canEditLayer()) showModeMenu();
}

void CLayerHeader::showModeMenu() {
    QMenu menu(&m_frame.mainWidget());
    // The caller has made sure that there is a layer to edit.
    buildModeMenu(menu, currentLayer()->blend.mode);
    const QAction* chosen = menu.exec(mapToGlobal(modeBox().topLeft()));
    // The picture may have been closed while the menu was open.
    if (!chosen || !m_frame.canEditLayer()) return;
    // The layer is asked for again and not kept from before the menu, which lets other events run
    // while it is open. Choosing the mode the layer already has sends no command.
    const eBlendMode mode = layerModeAtMenuPos(chosen->data().toInt());
    if (mode != currentLayer()->blend.mode) m_frame.activePaper()->setLayerBlendMode(currentLayer()->index, mode);
}

} // namespace pictarelle
