// The pictures of a set's items, each drawn when it is first shown and kept until it is out of date.
#pragma once

#include <QHash>
#include <QPixmap>

#include <functional>

namespace pictarelle {

class CThumbnailCache {
public:
    // Draws item `index` into the rectangle, on a transparent ground.
    using TDrawItem = std::function<void(QPainter& painter, const QRect& rect, int index)>;

    explicit CThumbnailCache(TDrawItem drawItem) : m_drawItem(std::move(drawItem)) {}

    void draw(QPainter& painter, const QRect& rect, int index);
    // Forgets one picture, or for -1 all of them.
    void forget(int index);

private:
    TDrawItem m_drawItem;
    QHash<int, QPixmap> m_pictures;
};

// The grey chequers that show through whatever is transparent, with a dark square at the origin.
void drawChequers(QPainter& painter, const QRect& rect, QPoint origin);

} // namespace pictarelle
