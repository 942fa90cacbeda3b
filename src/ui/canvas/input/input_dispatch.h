// Turns the mouse, the stylus, the wheel and the keys of a drawing window into calls of the current tool's handler.
#pragma once

#include "engine/workspace/changes.h"
#include "ui/canvas/input/temp_modes.h"

#include <QObject>

#include <memory>

class QMouseEvent;
class QTabletEvent;
class QWheelEvent;

namespace pictarelle {

class CAppProfile;
class TDrawWindow;
struct SToolHandlers;

class CInputDispatch : public QObject, public IToolHost {
public:
    CInputDispatch(IFrame& frame, TDrawWindow& window, CCanvasView& view);
    ~CInputDispatch() override;

    // The modes are shared, so only the active window takes input.
    void setActive(bool active);
    bool mayRefreshWhileDragging() const;
    // A button is held, a temporary mode is on, or the tool is in the middle of an action.
    bool isBusy() const;

    IFrame& frame() const override { return m_frame; }
    CDocument& document() const override;
    CCanvasView& view() const override { return m_view; }
    void zoomAt(SPoint point, bool in) override;
    SHeldKeys keys() const override;
    bool isButtonHeld() const override { return m_heldButton != Qt::NoButton; }
    bool isStylusDown() const override { return m_stylusDown; }
    void autoScrollAt(SPoint point) override;
    bool enterTempMode(SToolMode mode) override;
    bool isTempMode() const override { return m_savedMode.has_value(); }
    void endAction() override;

    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    CModeMngr& modes() const;
    const CAppProfile& profile() const;
    CToolHandler& handler() const;
    void follow(const SChange& change);
    // Even an inactive window must know the stylus that is about to activate it from a mouse.
    void noteStylus(const QEvent& event);
    bool dispatch(QEvent& event);

    void mousePress(const QMouseEvent& event);
    void mouseDoubleClick(const QMouseEvent& event);
    void mouseMove(const QMouseEvent& event);
    void mouseRelease(const QMouseEvent& event);
    void stylus(const QTabletEvent& event);
    bool wheel(const QWheelEvent& event);

    SPoint trackMouse(QPointF position);
    bool mouseWorkAllowed() const;
    void tryTempModeOnPress(SPoint point);
    void restoreTempMode();
    SPoint autoScrollDelta(SPoint point) const;
    void endAutoScroll();
    SPointerState pointerState() const;
    void setCursorForTool();

    IFrame& m_frame;
    TDrawWindow& m_window;
    CCanvasView& m_view;
    std::unique_ptr<SToolHandlers> m_handlers;
    CSubscription m_subscription;

    bool m_active = false;
    Qt::MouseButton m_heldButton = Qt::NoButton;
    bool m_pickedOnPress = false; // The mouse is ignored until its button is up.
    bool m_deactivating = false;
    std::optional<SToolMode> m_savedMode;
    SPoint m_mousePos;
    std::optional<TToolCursor> m_cursor;
    int m_wheelRest = 0;

    bool m_stylusDown = false;
    bool m_autoScrolled = false;
    // A stylus cannot be put back into the view as a mouse is, so its positions are shifted by the scrolling instead.
    SPoint m_tabletShift;
};

} // namespace pictarelle
