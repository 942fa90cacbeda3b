/*
 * Shows a palette as a grid of plain swatches on top of the shared list view. The constructor
 * hands the base class a private colour set model, and the drawing and the menu actions reach that
 * same model through colors(). The actions hold no colours themselves: they ask the model for its
 * state and tell it to sort or to name its colours differently.
 */
#include "ui/sets/palette/palette_list_view.h"

#include "engine/workspace/sets/palette_set_model.h"
#include "ui/controls/frame.h"
#include "ui/controls/state_actions.h"
#include "ui/platform/qt_bridge.h"

#include <QAction>
#include <QPainter>

namespace pictarelle {
namespace {

// Small swatches that fill their cells.
constexpr SListViewOptions kOptions{.style = {.itemSize = 20, .frameInset = 0, .pictureInset = 0},
                                    .styleChoice = eStyleChoice::None,
                                    .canRename = false};

} // namespace

CPaletteListView::CPaletteListView(IFrame& frame)
    : CToolListView(frame, std::make_unique<CPaletteSetModel>(frame.workspace(), eSetScope::Private), kOptions) {}

CPaletteSetModel& CPaletteListView::colors() const {
    // The cast is unchecked and holds because the constructor creates the model with this very
    // type.
    return static_cast<CPaletteSetModel&>(model());
}

void CPaletteListView::addOwnActions(CStateActions& actions, QMenu& menu) {
    const QString item = model().kind().itemName;
    // Only list styles show names, and a palette is not offered those, so the menu keeps these out of sight.
    const auto addNaming = [&](const QString& caption, const QString& hint, ePalStringType type) {
        // The inner functions copy the type, since they run long after this method has returned
        // and a reference to its parameter would dangle. The last one is true while another type
        // is in use.
        QAction* action =
            actions.add({caption, caption + "|" + hint.arg(item), [this, type] { colors().setStringType(type); },
                         [this, type] { return colors().stringType() != type; }});
        action->setVisible(false);
        return action;
    };
    const auto addSort = [&](const QString& caption, const QString& hint, ePaletteOrder order) {
        // With no colour or just one there is no order to change, so the condition is false.
        return actions.add({caption, hint.arg(item), [this, order] { colors().sortColors(order); },
                            [this] { return model().count() > 1; }});
    };
    QAction* actDispStrRGB = addNaming("名称以RGB显示", "将%1的名称以RGB各值显示", ePalStringType::Rgb);
    QAction* actDispStrHSV = addNaming("名称以HSV显示", "将%1的名称以HSV各值显示", ePalStringType::Hsv);
    QAction* actDispStrHEX = addNaming("名称以16进制显示", "将%1的名称以16进制显示", ePalStringType::Hex);
    QAction* actItemSortBGR = addSort("以BGR顺序排列", "以BGR顺序排列|将%1以颜色值( B->G->R )排列", ePaletteOrder::Bgr);
    QAction* actItemSortHSV =
        addSort("以HSV顺序排列", "以HSV 顺序排列|将%1以颜色值( H->S->V )排列", ePaletteOrder::Hsv);
    actions.fill(menu, {actDispStrRGB, actDispStrHSV, actDispStrHEX, nullptr, actItemSortBGR, actItemSortHSV});
}

void CPaletteListView::drawItemImage(QPainter& painter, const QRect& rect, int index) const {
    painter.fillRect(rect, toQColor(colors().palette().colorAt(index)));
}

} // namespace pictarelle
