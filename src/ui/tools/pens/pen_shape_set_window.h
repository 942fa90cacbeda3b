// The window of the pen-shape set: a dab of each shape, after one of the current method's own.
#pragma once

#include "ui/tools/pens/pen_set_window.h"

namespace pictarelle {

class CShapeChoice;

class TPenShpListWin : public TPenSetWin {
public:
    explicit TPenShpListWin(IFrame& frame);

    int itemCount() const override;
    int currentIndex() const override;
    void drawItemPicture(QPainter& painter, const QRect& rect, int index) const override;

private:
    CShapeChoice& shapes() const;

    bool setCurrentIndex(int index) override;
    bool doItemSave() override;
    bool doItemAppend() override;
    bool doItemDuplicate() override;
    bool doItemDelete() override;
    bool doFileAppend() override;
    void doFileEdit() override;
    bool isActionEnabled(eItemAction id) const override;
};

} // namespace pictarelle
