// The rows of the layer window. A click chooses, shows or hides a layer; a drag moves it together with its group.
#pragma once

#include "ui/tools/lists/row_list.h"

namespace pictarelle {

class CLayerData;

class CLayerList : public CRowList {
public:
    explicit CLayerList(IFrame& frame) : CRowList(frame) {}

protected:
    int itemCount(const TPaper& paper) const override;
    int currentItem(const TPaper& paper) const override;
    void drawRow(QPainter& painter, const TPaper& paper, int index, eRowLook look) const override;
    void rowPress(TPaper& paper, const SHit& hit) override;
    void rowDoubleClick(TPaper& paper, const SHit& hit) override;
    void drop(TPaper& paper, const SDrag& drag, const SHit& target) override;

    bool event(QEvent* event) override;

private:
    struct STextAreas {
        QRect name, opacity, mode;
    };

    QFont detailFont() const;
    QPoint markPlace(int fromRight) const;
    STextAreas textAreas(const CLayerData& layer) const;
    void drawMarks(QPainter& painter, const CLayerData& layer) const;
    void drawTexts(QPainter& painter, const CLayerData& layer, eRowLook look) const;
    const CLayerData* layerNeedingHint() const;
    void updateRowHint();
};

} // namespace pictarelle
