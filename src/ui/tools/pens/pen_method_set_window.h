// The window of the pen-method set: a grid of the methods' icons.
#pragma once

#include "ui/tools/pens/pen_set_window.h"

namespace pictarelle {

class CMethodChoice;

class TPenMtdListWin : public TPenSetWin {
public:
    explicit TPenMtdListWin(IFrame& frame);

    void drawItemPicture(QPainter& painter, const QRect& rect, int index) const override;
    QString hintForItem(int index) const override;

private:
    CMethodChoice& methods() const;

    bool setCurrentIndex(int index) override;
    // Its icons have one size only.
    void doViewUnit(eUnitSize) override {}
    bool doItemSave() override;
    bool doItemAppend() override;
    bool doItemDuplicate() override;
    bool doItemDelete() override;
    bool doFileLoad() override { return loadSet(eSetLoad::Replace); }
    bool doFileAppend() override { return loadSet(eSetLoad::Append); }
    void doFileEdit() override;
    bool isActionEnabled(eItemAction id) const override;

    bool loadSet(eSetLoad mode);
};

} // namespace pictarelle
