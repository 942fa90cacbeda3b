/*
 * Builds a list view over a CToneSetModel of its own and draws each item as its repeated tile,
 * with a ring on those of the Tone kind.
 */
#include "ui/sets/tone/tone_list_view.h"

#include "engine/paint/tone/tone_mngr.h"
#include "engine/workspace/sets/list_set_model.h"
#include "ui/controls/frame.h"
#include "ui/sets/item_marks.h"
#include "ui/sets/tone/tone_pictures.h"

#include <QPainter>

namespace pictarelle {

CToneListView::CToneListView(IFrame& frame)
    : CToolListView(frame, std::make_unique<CToneSetModel>(frame.workspace(), eSetScope::Private)) {}

void CToneListView::drawItemImage(QPainter& painter, const QRect& rect, int index) const {
    constexpr int kRingSide = 7;
    // The cast holds because the constructor gives the base class a CToneSetModel.
    const CPatObj& pattern = *static_cast<CToneSetModel&>(model()).list().getItem(index);
    painter.drawImage(rect.topLeft(), toneThumbnail(pattern, rect.size()));
    if (pattern.kind() == ePatternKind::Tone) drawRingMark(painter, markRect(rect, kRingSide, kRingSide), Qt::black);
}

} // namespace pictarelle
