// The panel below the grid of the gradation and tone windows: the current item's name, room for the set's own
// controls, and a preview. Each of the two windows derives its own.
#pragma once

#include <QWidget>

#include <optional>

namespace pictarelle {

class CSetModel;

// A subclass overrides paintEvent and mousePressEvent for its controls, and calls the base's first.
class COptionPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMinHeight = 118;
    static constexpr int kMaxHeight = 252;

    // The window places the panel; the list's width decides that of the groove and of the preview.
    void setListWidth(int width);
    QRect nameBarRect() const;
    QRect previewRect() const;

    // Called after every change of the set. Override it to bring the controls up to date as well.
    virtual void refresh();

signals:
    // The point is the middle of the bar's top edge, on the screen.
    void nameBarPressed(QPoint point);

protected:
    explicit COptionPanel(const CSetModel& model);

    // Only with a current item. The picture is kept until refresh() or a change of size. A null one shows dark grey.
    virtual QImage drawPreview(QSize size) const = 0;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void drawNameBar(QPainter& painter) const;
    void drawFramedPreview(QPainter& painter);

    const CSetModel& m_model;
    int m_listWidth = 0;
    std::optional<QImage> m_preview;
    QSize m_previewSize;
};

// The item's name, or words that say it has none.
QString nameOrUntitled(const CSetModel& model, int index);

} // namespace pictarelle
