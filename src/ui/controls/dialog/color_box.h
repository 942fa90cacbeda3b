// A swatch whose double click, or Space, opens the colour dialog.
#pragma once

#include <QWidget>

#include <array>
#include <optional>

namespace pictarelle {

// The colour dialog's row of colours that the user keeps at hand. White until the user adds one.
using TCustomColors = std::array<uint32_t, 16>;
inline constexpr TCustomColors kWhiteCustomColors = [] {
    TCustomColors colors{};
    colors.fill(0xFFFFFFFF);
    return colors;
}();

// The colour dialog; it also opens from within another dialog. Colours are pixels whose alpha is ignored. With
// `custom` the dialog shows those custom colours and gives back what the user made of them, and those of every other
// colour dialog are left alone.
std::optional<uint32_t> askColor(QWidget* owner, uint32_t initial, TCustomColors* custom = nullptr);

class TColorBox : public QWidget {
    Q_OBJECT

public:
    explicit TColorBox(uint32_t color = 0, QSize size = {40, 20}, QWidget* parent = nullptr);

    uint32_t color() const { return m_color; }
    void setColor(uint32_t color);
    virtual void chooseColor();
    // A single click opens the dialog instead.
    void setOpensOnClick(bool on) { m_opensOnClick = on; }
    // The dialog's custom colours are those, which must outlive the box.
    void setCustomColors(TCustomColors& colors) { m_customColors = &colors; }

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
    TCustomColors* m_customColors = nullptr;
};

} // namespace pictarelle
