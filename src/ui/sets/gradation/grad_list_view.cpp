/*
 * Paints the cells of a private set of gradations: chequers first, then the picture, then at most
 * one mark.
 */
#include "ui/sets/gradation/grad_list_view.h"

#include "engine/paint/gradation/grad_mngr.h"
#include "engine/workspace/sets/list_set_model.h"
#include "ui/controls/frame.h"
#include "ui/sets/gradation/grad_pictures.h"
#include "ui/sets/item_marks.h"

#include <QPainter>

namespace pictarelle {

CGradListView::CGradListView(IFrame& frame)
    : CToolListView(frame, std::make_unique<CGradSetModel>(frame.workspace(), eSetScope::Private)) {}

CGradMngr& CGradListView::gradations() const {
    // The cast relies on the constructor, which gives the base class a CGradSetModel.
    return static_cast<CGradSetModel&>(model()).list();
}

void CGradListView::drawItemImage(QPainter& painter, const QRect& rect, int index) const {
    constexpr int kMarkSide = 8, kRingSide = 7, kSquareShift = 2;
    drawChequers(painter, rect, rect.topLeft());
    const CGradObj& gradation = *gradations().getItem(index);
    // A gradation with settings of its own is pictured from the whole object, others from their
    // stops alone.
    const bool hasOwnForm = gradation.repeat().ownSettings;
    const QImage picture =
        hasOwnForm ? gradationThumbnail(gradation, rect.size()) : gradationStrip(gradation.stops(), rect.size());
    if (picture.isNull()) return;

    painter.drawImage(rect.topLeft(), picture);
    // The fixed entry is tested first, so it gets the two-colour mark even if it has its own
    // settings.
    if (gradations().isFixedIndex(index))
        drawTwoColorsMark(painter, markRect(rect, kMarkSide, kMarkSide), kSquareShift);
    else if (hasOwnForm)
        drawRingMark(painter, markRect(rect, kMarkSide, kRingSide), Qt::black);
}

} // namespace pictarelle
