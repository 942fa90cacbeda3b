// A swatch whose double click, or Space, opens the colour dialog.
#pragma once

#include <QWidget>

#include <optional>

namespace pictarelle {

// The colour dialog; it also opens from within another dialog. Colours are pixels whose alpha is ignored.
std::optional<uint32_t> askColor(QWidget* owner, uint32_t initial);

class TColorBox : public QWidget {
    Q_OBJECT

public:
    explicit TColorBox(uint32_t color = 0, QSize size = {40, 20}, QWidget* parent = nullptr);

    uint32_t color() const { return m_color; }
    void setColor(uint32_t color);
    virtual void chooseColor();
    // A single click opens the dialog instead.
    void setOpensOnClick(bool on) { m_opensOnClick = on; }

signals:
    void colorChanged(uint32_t color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    uint32_t m_color;
    bool m_opensOnClick = false;
};

} // namespace pictarelle
