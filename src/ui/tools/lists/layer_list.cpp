/*
 * Draws the rows of the layer list and turns presses, double clicks and drops on them into calls
 * on the paper. Everything right of the eye column shifts with the layer's depth. The text areas
 * are worked out in one place, textAreas(), which both the painting and the hint use, so a hint
 * appears when a name or mode is really too long for its space.
 */
#include "ui/tools/lists/layer_list.h"

#include "engine/core/drawing/checker.h"
#include "engine/document/paper.h"
#include "engine/paint/plot/plot_tables.h"
#include "ui/controls/frame.h"
#include "ui/controls/hints.h"
#include "ui/controls/look/artwork.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/platform/qt_bridge.h"

#include <QEvent>
#include <QPainter>
#include <QToolTip>

namespace pictarelle {
namespace {

constexpr int kEyeWidth = 20, kIndentStep = 10;
constexpr QRect kEyeButton{2, 2, 16, 31};
// A click that just misses the eye does nothing.
constexpr QRect kDeadBand{kEyeWidth, 0, 20, CRowList::kRowHeight};

// These count from the row's indent.
constexpr int kThumbnailLeft = 22, kRuleLeft = 57, kNameLeft = 59, kOpacityRight = 89, kModeLeft = 92;
constexpr int kRuleY = 19;
// The places of the marks, counted from the right.
constexpr int kProtectedMark = 1, kOversizeMark = 2;

// A layer at depth 2 stands 20 pixels further right than one at depth 0.
int indentOf(const CLayerData& layer) {
    return layer.depth() * kIndentStep;
}

QString opacityText(const CLayerData& layer) {
    return QString("%1%").arg(byteToPercent(layer.blend.opacity));
}

QString modeText(const CLayerData& layer) {
    return toQString(getLayerModeName(layer.blend.mode));
}

void drawColumnLine(QPainter& painter, int x) {
    painter.fillRect(x, 0, 1, CRowList::kRowHeight, theme::kShadow);
}

void drawThumbnail(QPainter& painter, const CLayerData& layer) {
    constexpr SChecker kBackdrop{{6, 6}, 0xE0E0E0, 0xC8C8C8};
    const TMTC& thumbnail = layer.thumbnail();
    // The thumbnail is copied to a raster of its own before the checker is put behind it, so the
    // layer's thumbnail keeps its transparency. If the copy fails, neither picture nor frame is
    // drawn.
    TMTC shown(thumbnail.size());
    if (!thumbnail.drawTo(shown, {}, 255)) return;
    flattenOnChecker(shown, edgesFromSize(shown.size()), {}, kBackdrop);
    // Centred in a square of kThumbnailSide, one pixel below the top of the row. A picture 3
    // pixels narrower than the square starts 1 pixel in.
    const QPoint corner(indentOf(layer) + kThumbnailLeft + (kThumbnailSide - shown.width()) / 2,
                        1 + (kThumbnailSide - shown.height()) / 2);
    drawRaster(painter, corner, shown);
    frameRect(painter, {corner, toQt(shown.size())}, theme::kInk);
}

} // namespace

int CLayerList::itemCount(const TPaper& paper) const {
    return paper.getLayerCount();
}

int CLayerList::currentItem(const TPaper& paper) const {
    return paper.getCurLayerIndex();
}

// One pixel smaller than the theme's font. Measuring for the hint has to use it as well, or the
// widths would not match the drawn text.
QFont CLayerList::detailFont() const {
    QFont detail = font();
    detail.setPixelSize(theme::kFontPixels - 1);
    return detail;
}

QPoint CLayerList::markPlace(int fromRight) const {
    constexpr int kMargin = 2, kLeastEdge = 156;
    const QSize room = art::kProtected.size() + QSize(kMargin, kMargin);
    // In a list narrower than 158 pixels the marks stop moving left, and are cut off at the edge
    // instead of sliding over the texts. In a list 200 wide they count back from 198.
    return {std::max(listWidth() - kMargin, kLeastEdge) - fromRight * room.width(), kRowHeight - room.height()};
}

CLayerList::STextAreas CLayerList::textAreas(const CLayerData& layer) const {
    const int indent = indentOf(layer), right = listWidth() - 3;
    // The oversize mark is tested first because it stands further left, so the texts have to end
    // before it whether or not the layer is also protected.
    const int lastMark = layer.isLargerThanCanvas() ? kOversizeMark : layer.lockAlpha ? kProtectedMark : 0;
    // The outer limit is needed in a narrow list, where a mark's place can lie beyond the right
    // edge.
    const int detailRight = std::min(lastMark > 0 ? markPlace(lastMark).x() - 1 : right, right);
    const auto detail = [&](int from, int to) {
        // At depth 1 the opacity runs from 67 to 99, or to the nearest mark if that comes sooner.
        // The mode asks for more than the row has, so its end is always the limit.
        return QRect(indent + from, kRuleY + 1, std::min(indent + to, detailRight) - indent - from,
                     kRowHeight - kRuleY - 2);
    };
    return {.name = {indent + kNameLeft, 2, right - indent - kNameLeft, kRuleY - 2},
            .opacity = detail(kRuleLeft, kOpacityRight),
            .mode = detail(kModeLeft, right)};
}

void CLayerList::drawMarks(QPainter& painter, const CLayerData& layer) const {
    const auto drawMark = [&](CArt mark, int fromRight) {
        // With a deep indent a mark could land on the thumbnail; it is left out when it would not
        // start to the right of the rule's left end.
        if (const QPoint place = markPlace(fromRight); place.x() > indentOf(layer) + kRuleLeft)
            mark.draw(painter, place);
    };
    if (layer.lockAlpha) drawMark(art::kProtected, kProtectedMark);
    if (layer.isLargerThanCanvas()) drawMark(art::kOversize, kOversizeMark);
}

void CLayerList::drawTexts(QPainter& painter, const CLayerData& layer, eRowLook look) const {
    constexpr QColor kRuleColor{0x77, 0x77, 0x77};
    const STextAreas areas = textAreas(layer);
    painter.setFont(nameFont(look));
    drawFitted(painter, areas.name, toQString(layer.name));
    // A list 200 wide gives a layer at depth 1 a rule of 200 - 5 - 67 = 128 pixels. With a deep
    // indent in a narrow list nothing is left to draw.
    if (const int left = indentOf(layer) + kRuleLeft, length = listWidth() - 5 - left; length > 0)
        painter.fillRect(left, kRuleY, length, 1, kRuleColor);
    painter.setFont(detailFont());
    drawFitted(painter, areas.opacity, opacityText(layer), Qt::AlignRight);
    drawFitted(painter, areas.mode, modeText(layer));
}

void CLayerList::drawRow(QPainter& painter, const TPaper& paper, int index, eRowLook look) const {
    const CLayerData& layer = *paper.getLayer(index);
    const int bodyLeft = kEyeWidth + indentOf(layer);
    // The eye column and the indent keep the normal colour, so the highlight of a row starts at
    // its own indent. Both fills come before all else in the row, as they would cover it.
    painter.fillRect(0, 0, bodyLeft, kRowHeight, rowColor(eRowLook::Normal));
    painter.fillRect(bodyLeft, 0, listWidth(), kRowHeight, rowColor(look));
    painter.setPen(theme::kInk);

    (layer.visible ? art::kVisible : art::kHidden).draw(painter, {});
    drawColumnLine(painter, kEyeWidth);
    if (layer.depth() > 0) {
        painter.setFont(font());
        // The plus sign takes only the last indent step: at depth 2 the body starts at 40 and the
        // sign stands between 31 and 39.
        painter.drawText(QRect(bodyLeft - kIndentStep + 1, 0, kIndentStep - 1, kRowHeight), Qt::AlignCenter, "+");
        drawColumnLine(painter, bodyLeft);
    }
    drawThumbnail(painter, layer);
    drawMarks(painter, layer);
    drawTexts(painter, layer, look);
}

void CLayerList::rowPress(TPaper& paper, const SHit& hit) {
    // A press on the eye changes visibility without selecting the layer or starting a drag.
    if (kEyeButton.contains(hit.inRow)) {
        paper.setVisibleOrGroup(hit.index, !paper.getLayer(hit.index)->visible);
    } else if (!kDeadBand.contains(hit.inRow)) {
        // The layer is selected before its drag begins, and only if it is not current already. The
        // drag takes along the number of rows in the layer's group.
        if (hit.index != paper.getCurLayerIndex()) paper.selectLayer(hit.index);
        beginDrag({eDragged::Rows, hit.index, paper.getGroupSize(hit.index)});
    }
}

void CLayerList::rowDoubleClick(TPaper&, const SHit& hit) {
    // Only from x = 40 on, so two quick clicks on the eye do not open the layer's information.
    if (hit.inRow.x() > kDeadBand.right()) frame().runAction("actLayerShowInfo");
}

// With groups, a drag downwards passes the place after the target: row 1 dropped on row 4 gives 5,
// while row 4 dropped on row 1 gives 1. Without groups the target's own index is passed.
void CLayerList::drop(TPaper& paper, const SDrag& drag, const SHit& target) {
    if (paper.hasGroups())
        paper.moveLayerGroup(drag.index, drag.index < target.index ? target.index + 1 : target.index, drag.count);
    else
        paper.moveLayer(drag.index, target.index);
}

// The layer whose texts are under the pointer, if one of them is cut short.
const CLayerData* CLayerList::layerNeedingHint() const {
    const std::optional<SHit> hit = pointedRow();
    // No hint during a drag, when it would get in the way of the rows.
    if (!hit || drag()) return nullptr;
    const TPaper& paper = *frame().activePaper();
    const CLayerData& layer = *paper.getLayer(hit->index);
    const STextAreas areas = textAreas(layer);
    // The name is measured in the font its row is drawn with, which depends on whether the row is
    // current.
    const QFont name = nameFont(hit->index == currentItem(paper) ? eRowLook::Current : eRowLook::Normal);
    const bool isCut = QFontMetricsF(name).horizontalAdvance(toQString(layer.name)) > areas.name.width() ||
                       QFontMetricsF(detailFont()).horizontalAdvance(modeText(layer)) > areas.mode.width();
    return isCut && hit->inRow.x() >= areas.name.left() ? &layer : nullptr;
}

// It stands below its row. Over the row it would lie under the pointer, and take the next click.
void CLayerList::updateRowHint() {
    const CLayerData* layer = layerNeedingHint();
    if (!layer) return QToolTip::hideText();
    // The hint has to be set before it is shown, since showText() below is given the text from
    // toolTip().
    setHint(*this, toolTipOnly(toQString(layer->name) + u'\n' + opacityText(*layer) + u' ' + modeText(*layer)));
    const QRect texts = rowRect(layer->index).adjusted(textAreas(*layer).name.left(), 0, 0, 0);
    // Qt hides the tip once the pointer leaves the given rectangle, here the row from the start of
    // its name.
    QToolTip::showText(mapToGlobal(texts.bottomLeft()), toolTip(), this, texts);
}

bool CLayerList::event(QEvent* event) {
    // Qt's own handling would show the tip at the pointer, so this event is used up here and the
    // rest go to the base class.
    if (event->type() != QEvent::ToolTip) return CRowList::event(event);
    updateRowHint();
    return true;
}

} // namespace pictarelle
