// The window in which one picture is shown and edited. It follows its document by itself: whatever a command changes
// is repainted, and a canvas of another size is laid out anew, without the command's caller asking for it.
#pragma once

#include "engine/core/geometry.h"
#include "engine/document/paper_observer.h"
#include "engine/workspace/changes.h"

#include <QMdiSubWindow>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace pictarelle {

class CCanvasView;
class CInputDispatch;
class IFrame;
class TPaper;

// It is active for as long as its document is the workspace's active one, and deletes itself when it is closed.
class TDrawWindow : public QMdiSubWindow, private IPaperObserver {
public:
    // Each window of a cascade lies one step from the one before, until the places begin again.
    static constexpr QPoint kCascadeStep{24, 24};
    static constexpr int kCascadePlaces = 7;

    TDrawWindow(IFrame& frame, CDocument& document);
    ~TDrawWindow() override;

    CDocument& document() const { return *m_document; }
    TPaper& paper() const;
    // The widget that shows the picture and takes the input. View points are in its coordinates.
    QWidget& surface() const;

    // Another window may come in front of this one, which the area would restore: not while it keeps its state.
    bool mayGiveWay() const;

    // Offers to save changes. Closing the window asks this, and then closes the document.
    bool mayClose();
    // While its close event runs, which closes its document.
    bool isInCloseEvent() const { return m_inCloseEvent; }

    // For a window that has just been shown: fits it to the picture at the next place of the cascade, and centres it.
    void refreshAll();
    // Lays the view out again. With `recentre`, a normal window is first fitted to the picture and scrolled to it.
    void refreshViews(bool recentre);
    // Gives the window the size that fits the picture at its zoom, and scrolls it to show as much of the picture as it
    // can, wherever the view was. Does nothing to a window that is maximised or minimised.
    void fitWindowToPicture();

    // Every change of the view is posted as eChange::View, and can be read from paper().view().
    void zoomAt(SPoint viewPoint, bool in);
    void zoomAtCentre(bool in);
    // These put the middle of the picture in the middle of the view.
    void setZoomLevelCentred(int level);
    void zoomResetCentred() { setZoomLevelCentred(0); }
    // About the middle of the view. A whole number of turns gives the scrolled view back.
    void setRotation(float degrees);
    // Scrolls, rotated or not, so that the point lies in the middle of the view.
    void centreOn(SPointF canvasPoint);
    // The part of the canvas that the view shows, or of a rotated view its bounds.
    SEdges visibleRect() const;

    bool isSmoothDisplay() const;
    void setSmoothDisplay(bool on);
    // The view is drawn quickly between these two, for the length of a drag.
    void suspendSmoothView();
    void restoreSmoothView();

    // The pixel of the current layer's image that lies under a view point.
    SPoint toLayerPoint(QPointF viewPoint) const;
    // Painted over the picture and under the selection's outline, in canvas coordinates and clipped to the canvas.
    // Set it again to have it repainted; an empty function removes it.
    void setOverlay(std::function<void(QPainter&)> paint);

    // The keys that work wherever the focus is. False when the key is not one of them.
    bool windowShortcut(const QKeyEvent& event);
    // A key for the tool, as if the picture had the keyboard. Answers whether it was used.
    bool takeKey(QKeyEvent& event);
    bool isButtonHeld() const;
    // A button is held, or a tool is in the middle of an action that a change of tool would cut short.
    bool isBusy() const;
    bool mayRefreshWhileDragging() const;
    // Ends whatever the tool is doing. The window does this itself when the tool changes or it loses the keyboard.
    void cancelToolAction();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void areaChanged(const SRect& windowArea) override;
    void canvasChanged(bool recentre) override;

    void follow(const SChange& change);
    void setActive(bool active);
    void updateCaption();
    void dropPlaybackNote();
    void updateStatus();
    bool keepsState(Qt::WindowStates former);
    void holdSystemMenu(QMenu& menu);
    void followWindowState(Qt::WindowStates former);
    void rememberMaximized(Qt::WindowStates former);
    bool isNormal() const { return !isMaximized() && !isMinimized(); }
    void cascade();
    void keepWindowInside();
    void applyZoom(int level, SPointF canvasPoint, bool refit);

    IFrame& m_frame;
    std::shared_ptr<CDocument> m_document;
    std::unique_ptr<CCanvasView> m_view;
    std::unique_ptr<CInputDispatch> m_input;
    CSubscription m_subscription;
    bool m_active = false;
    // Set once the window has been laid out as a normal window. One that opened maximised has nowhere to come back to
    // until then, so its first restore places it as a new window.
    bool m_placed = false;
    bool m_puttingStateBack = false;
    bool m_inCloseEvent = false;
    // What the entries of the window's menu were before they were greyed out for the time that it is open.
    std::vector<std::pair<QAction*, bool>> m_heldEntries;
};

} // namespace pictarelle
