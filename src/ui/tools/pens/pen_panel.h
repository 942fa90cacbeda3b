// The base of the pen window, the pen-method window and the pen-shape window: a panel of drawn elements that shows the
// pen. It belongs to one of the two pen modes. In the other it is greyed, and takes only a double click to switch back.
#pragma once

#include "engine/core/geometry.h"
#include "engine/workspace/changes.h"
#include "ui/controls/panels/image_bar.h"
#include "ui/controls/windows/tool_window.h"
#include "ui/tools/resting_pointer.h"

#include <QTimer>

#include <functional>
#include <vector>

namespace pictarelle {

class CCurrentPen;
class CWorkspace;
class IFrame;

struct SPanelPress {
    QPoint point;
    Qt::MouseButton button;
};

// Rectangles and points are measured from the panel's origin. Any of the functions may be missing.
struct SPanelElement {
    QRect rect = {};
    std::function<void(QPainter&)> draw = {};
    // While this is false the element is drawn, but the pointer goes past it.
    std::function<bool()> enabled = {};
    std::function<QString()> hint = {};
    std::function<void(const SPanelPress&)> press = {};
    // Without it a double click is one more press.
    std::function<void()> doubleClick = {};
    // It runs when the pointer rests on the element, or on a press if the user has turned that off.
    std::function<void()> openPicker = {};
    Qt::CursorShape cursor = Qt::ArrowCursor;
};

struct SPanelToggle {
    CArt image;
    QPoint position;
    std::function<bool()> isOn;
    std::function<void()> invert;
    QString hint;
    std::function<bool()> enabled = {};
};

struct SPanelBar {
    eBarKind kind;
    QPoint position;
    // Gives the bar its range and its value.
    std::function<void(CImageBar&)> load;
    // Takes the value under the pointer.
    std::function<void(int)> set;
    // For the two buttons, with -1 or +1. Without it they set the neighbouring value.
    std::function<void(int)> step = {};
    // The same, again and again while a button is held.
    std::function<void(int)> repeat = {};
    std::function<bool()> enabled = {};
    std::function<QString()> hint = {};
    // Draws the texts that go with the bar, while it is enabled.
    std::function<void(QPainter&, const CImageBar&)> drawTexts = {};
    // Other bars follow a drag only while the pointer stays on them.
    bool followsAnywhere = false;
};

// For SPanelBar::load.
std::function<void(CImageBar&)> barShowing(SRange range, std::function<int()> value);

class TPenPanel : public TToolWindow {
public:
    bool isGreyed() const;
    // Where the elements' origin lies in the widget.
    QPoint origin() const { return m_origin; }

protected:
    TPenPanel(IFrame& frame, eToolWindow id);

    IFrame& frame() const { return m_frame; }
    CWorkspace& workspace() const;
    CCurrentPen& pen() const;
    // Of the active picture; 1 without one.
    float zoom() const;

    // Elements are drawn in the order in which they were added, and the first under the pointer has the input.
    void addElement(SPanelElement element) { m_elements.push_back(std::move(element)); }
    void addToggle(const SPanelToggle& toggle);
    void addBar(const SPanelBar& bar);
    void setOrigin(QPoint origin);
    // What the panel is veiled with while it is greyed.
    void setGreyVeil(QColor veil) { m_veil = veil; }

    // For an element's press: `follow` is given every further point until the release.
    void startDrag(std::function<void(QPoint)> follow) { m_follow = std::move(follow); }
    // Shows the pictures in a row beside the rectangle, and answers which was chosen.
    std::optional<int> runPicker(const QRect& beside, const std::vector<QPixmap>& pictures,
                                 std::optional<int> current = {});
    // Not while the panel is greyed, nor with Ctrl or Shift.
    bool takesKey(const QKeyEvent& event) const;
    // A key must not change the pen in the middle of a stroke.
    bool isStrokeOpen() const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent*) override { endPress(); }

private:
    const SPanelElement* elementAt(QPoint widgetPoint) const;
    void pressBar(const SPanelBar& bar, QPoint point);
    void startRepeat(std::function<void()> repeat);
    void endPress();
    void updateHint(QPoint widgetPoint);
    void checkAutoPopup();

    IFrame& m_frame;
    std::vector<SPanelElement> m_elements;
    QPoint m_origin;
    QColor m_veil;
    std::function<void(QPoint)> m_follow;
    std::function<void()> m_repeat;
    QTimer m_repeatTimer;
    CRestingPointer m_rest;
    CSubscription m_subscription;
};

// The keys A, S, D, F and G stand for five slots; E and R for a step back and a step on.
std::optional<int> slotOfKey(int key);
std::optional<int> stepOfKey(int key);

// The hints of the switches that the pen window and the pen-method window both have.
inline constexpr const char* kSizeByPressureHint = "启用笔压尺寸|对应笔压与大小变化";
inline constexpr const char* kOpacityByPressureHint = "笔刷透明度|对笔刷透明度的更改";
inline constexpr const char* kUseToneHint = "启用网点|启用画面网点的功能";
inline constexpr const char* kUseGradationHint = "启用渐层|启用渐层的功能";

} // namespace pictarelle
