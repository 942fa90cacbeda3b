// The rows of the selection window. A click chooses a mask and a drag moves it; dragging its thumbnail onto another's
// combines the two.
#pragma once

#include "ui/tools/lists/row_list.h"

class QLabel;

namespace pictarelle {

class CMaskList : public CRowList {
public:
    // The status line names the masks that are about to be combined.
    CMaskList(IFrame& frame, QLabel& statusLine);

protected:
    int itemCount(const TPaper& paper) const override;
    int currentItem(const TPaper& paper) const override;
    void drawRow(QPainter& painter, const TPaper& paper, int index, eRowLook look) const override;
    void drawDraggedThumbnail(QPainter& painter, const TPaper& paper, int index) const override;
    void rowPress(TPaper& paper, const SHit& hit) override;
    void rowDoubleClick(TPaper& paper, const SHit&) override { openMaskInfo(paper); }
    void drop(TPaper& paper, const SDrag& drag, const SHit& target) override;
    void pointerMoved() override { update(); }

private:
    QColor thumbnailFrameColor(const TPaper& paper, int index) const;
    void offerCombining(TPaper& paper, int source, int target);
    void openMaskInfo(TPaper& paper);

    QLabel& m_statusLine;
};

} // namespace pictarelle
