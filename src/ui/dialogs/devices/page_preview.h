// The page in the print dialog, with the copies of the picture on it. Dragging moves them.
#pragma once

#include "ui/platform/printer.h"

#include <QImage>
#include <QWidget>

namespace pictarelle {

class CPagePreview : public QWidget {
public:
    explicit CPagePreview(const TMTC& picture);

    const SPrintLayout& printLayout() const { return m_layout; }
    // Sizes are in printer pixels. The first copy's corner stays where it is.
    void setPage(QSize pageSize, QSize copySize, int loopX, int loopY);
    void centrePicture();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QTransform pageToPreview() const;

    QImage m_picture;
    QSize m_pageSize{1, 1};
    SPrintLayout m_layout;
    // From the pointer to the first copy's corner during a drag, in printer pixels.
    QPoint m_grip;
};

} // namespace pictarelle
