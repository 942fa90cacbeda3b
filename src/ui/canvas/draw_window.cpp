#include "ui/canvas/draw_window.h"

#include "engine/document/paper.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/document_list.h"
#include "engine/workspace/documents/saving.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "ui/canvas/input/input_dispatch.h"
#include "ui/canvas/view/canvas_surface.h"
#include "ui/canvas/view/canvas_view.h"
#include "ui/canvas/view/view_points.h"
#include "ui/controls/frame.h"
#include "ui/platform/qt_bridge.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QScopedValueRollback>

#include <cmath>

namespace pictarelle {
namespace {

// Takes "Size" out, and leaves the keys that close a window to the main window's actions.
void trimSystemMenu(QMenu& menu) {
    constexpr int kSizeEntry = 2;
    for (QAction* action : menu.actions()) action->setShortcuts(QList<QKeySequence>{});
    menu.removeAction(menu.actions().value(kSizeEntry));
}

} // namespace

TDrawWindow::TDrawWindow(IFrame& frame, CDocument& document)
    : m_frame(frame), m_document(document.shared_from_this()), m_view(std::make_unique<CCanvasView>(document)),
      m_input(std::make_unique<CInputDispatch>(frame, *this, *m_view)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(m_view.get());
    setFocusProxy(m_view.get());
    trimSystemMenu(*systemMenu());
    holdSystemMenu(*systemMenu());

    document.setObserver(this);
    m_subscription = frame.workspace().changes().subscribe(
        {eChange::ActiveDocument, eChange::Caption, eChange::Settings, eChange::View},
        [this](const SChange& change) { follow(change); });
    connect(&frame.notifier(), &CFrameSignals::ticked, &m_view->surface(), &CCanvasSurface::stepAnts);
    updateCaption();
    setActive(frame.workspace().activeDocument() == &document);
}

TDrawWindow::~TDrawWindow() {
    m_document->setObserver(nullptr);
    m_subscription = {};
}

TPaper& TDrawWindow::paper() const {
    return m_document->paper();
}

QWidget& TDrawWindow::surface() const {
    return m_view->surface();
}

void TDrawWindow::follow(const SChange& change) {
    const bool own = change.document == m_document.get();
    if (change.what == eChange::ActiveDocument) setActive(own);
    if (change.what == eChange::Settings) refreshViews(false);
    if (change.what == eChange::Caption && own) updateCaption();
    if (change.what == eChange::View && own) updateStatus();
}

void TDrawWindow::setActive(bool active) {
    if (active && !m_active) dropPlaybackNote();
    m_active = active;
    m_input->setActive(active);
    if (!m_document->workspace().activeDocument()) m_frame.clearPictureStatus();
    updateStatus();
}

void TDrawWindow::areaChanged(const SRect& windowArea) {
    surface().update(toQt(windowArea));
}

void TDrawWindow::canvasChanged(bool recentre) {
    const auto refresh = [this, recentre] {
        refreshViews(recentre);
        // What the view showed may have been cut away.
        if (visibleRect().isEmpty()) m_view->centreView();
    };
    QMetaObject::invokeMethod(this, refresh, Qt::QueuedConnection);
}

void TDrawWindow::updateCaption() {
    // A single "[*]" would be taken for the place of a modified mark.
    setWindowTitle(toQString(m_document->caption()).replace("[*]", "[*][*]"));
}

// How a playback has ended stays in the caption only until the window is next activated or zoomed.
void TDrawWindow::dropPlaybackNote() {
    if (!m_document->playbackMode()) m_document->updateCaption();
}

void TDrawWindow::updateStatus() {
    if (!m_active) return;
    m_frame.showZoomStatus(truncToInt(paper().view().getZoomScale() * 100));
    m_frame.showAngleStatus(paper().view().viewAngleDeg());
    m_frame.showSizeStatus(paper().canvasSize());
}

void TDrawWindow::refreshAll() {
    m_placed = m_placed || isNormal();
    cascade();
    fitWindowToPicture();
    m_view->centreView();
}

void TDrawWindow::refreshViews(bool recentre) {
    updateCaption();
    if (!recentre || !isNormal()) return m_view->relayoutView();
    fitWindowToPicture();
    m_view->centreView();
}

bool TDrawWindow::mayGiveWay() const {
    return m_document->acceptsCommands() || !isMaximized();
}

bool TDrawWindow::mayClose() {
    // A file that is read or written aside may be this picture's.
    if (m_frame.isWorkingAside() || !m_document->acceptsCommands() || m_input->isTempMode()) return false;
    cancelToolAction();
    return queryClose(*m_document);
}

void TDrawWindow::closeEvent(QCloseEvent* event) {
    const QScopedValueRollback<bool> closing(m_inCloseEvent, true);
    CDocumentList& documents = m_document->workspace().documents();
    if (documents.contains(m_document.get()) && !mayClose()) return event->ignore();
    // First, so that the window that takes this one's place chooses the next active document.
    QMdiSubWindow::closeEvent(event);
    if (documents.contains(m_document.get())) documents.close(*m_document);
}

bool TDrawWindow::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
        if (m_document->acceptsCommands()) break;
        event->accept();
        return true;
    case QEvent::WindowStateChange: {
        const Qt::WindowStates former = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        if (keepsState(former)) return true;
        // The base class first gives a restored window the geometry it had before.
        const bool handled = QMdiSubWindow::event(event);
        followWindowState(former);
        return handled;
    }
    default: break;
    }
    return QMdiSubWindow::event(event);
}

// Whatever minimises, maximises or restores the window, its buttons in the title bar or in the menu bar, its menu or
// the area, comes through here. While the window does not accept commands the state is put back before the base class
// has seen the change, so that it lays nothing out; a change of activation alone passes.
bool TDrawWindow::keepsState(Qt::WindowStates former) {
    constexpr Qt::WindowStates kPlacement = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (m_puttingStateBack) return true;
    if (m_document->acceptsCommands() || !((windowState() ^ former) & kPlacement)) return false;
    const QScopedValueRollback puttingBack(m_puttingStateBack, true);
    setWindowState(former);
    return true;
}

// Its entries are all commands to the window, so they are greyed out while it does not accept them, and given back
// the states that the base class has given them when the menu closes.
void TDrawWindow::holdSystemMenu(QMenu& menu) {
    connect(&menu, &QMenu::aboutToShow, this, [this, &menu] {
        if (m_document->acceptsCommands()) return;
        for (QAction* entry : menu.actions()) {
            m_heldEntries.emplace_back(entry, entry->isEnabled());
            entry->setEnabled(false);
        }
    });
    connect(&menu, &QMenu::aboutToHide, this, [this] {
        for (const auto& [entry, enabled] : std::exchange(m_heldEntries, {})) entry->setEnabled(enabled);
    });
}

// A change of activation comes as a change of state too. The maximised view was scrolled within its own limits, which
// can leave the picture out of sight in the smaller window. The window is laid out once the area has done with the
// change, which goes on after this event with the other windows, their frames and the menu bar; unless it has been
// placed meanwhile, as the area's arrangements do.
void TDrawWindow::followWindowState(Qt::WindowStates former) {
    rememberMaximized(former);
    if (!(former & (Qt::WindowMaximized | Qt::WindowMinimized))) return;
    const auto layOut = [this, former, restored = geometry()] {
        if (!isNormal() || geometry() != restored) return;
        if (!m_placed)
            refreshAll();
        else if (former.testFlag(Qt::WindowMaximized))
            m_view->showWholePicture();
    };
    QMetaObject::invokeMethod(this, layOut, Qt::QueuedConnection);
}

void TDrawWindow::rememberMaximized(Qt::WindowStates former) {
    bool& childWinMax = m_document->workspace().profile().childWinMax;
    if (isMaximized())
        childWinMax = true;
    else if (isNormal() && former.testFlag(Qt::WindowMaximized))
        childWinMax = false;
}

// The count is kept by the area, because all its windows share it.
void TDrawWindow::cascade() {
    constexpr const char* kNextPlace = "nextCascadePlace";
    if (!isNormal() || !mdiArea()) return;
    const int place = mdiArea()->subWindowList().size() == 1 ? 0 : mdiArea()->property(kNextPlace).toInt();
    move(kCascadeStep * place);
    mdiArea()->setProperty(kNextPlace, (place + 1) % kCascadePlaces);
}

void TDrawWindow::fitWindowToPicture() {
    constexpr QSize kRoomAround{80, 80};
    if (!isNormal() || !parentWidget()) return;
    const QSize wanted = (toQt(m_view->scaledCanvasSize()) + kRoomAround).grownBy(contentsMargins());
    resize(wanted.boundedTo(parentWidget()->size()));
    keepWindowInside();
    m_view->showWholePicture();
}

void TDrawWindow::keepWindowInside() {
    const QSize room = parentWidget()->size() - size();
    const auto pullBack = [](int at, int limit) { return at > limit ? std::max(limit, 0) : at; };
    move(pullBack(x(), room.width()), pullBack(y(), room.height()));
}

void TDrawWindow::applyZoom(int level, SPointF canvasPoint, bool refit) {
    paper().view().setZoomLevel(level);
    dropPlaybackNote();
    if (refit) fitWindowToPicture();
    const SPointF last = pointToFloat({paper().canvasSize().width, paper().canvasSize().height});
    centreOn({std::clamp(canvasPoint.x, 0.F, last.x), std::clamp(canvasPoint.y, 0.F, last.y)});
}

void TDrawWindow::zoomAt(SPoint viewPoint, bool in) {
    const CPaperView& view = paper().view();
    if (!m_document->acceptsCommands() || !(in ? view.canZoomIn() : view.canZoomOut())) return;
    const bool refit = m_frame.isKeyDown(Qt::Key_Alt) && !m_frame.isKeyDown(Qt::Key_Space);
    applyZoom(view.zoomLevel() + (in ? 1 : -1), viewToPaperF(view, viewPoint), refit);
}

void TDrawWindow::zoomAtCentre(bool in) {
    zoomAt(m_view->middle(), in);
}

void TDrawWindow::setZoomLevelCentred(int level) {
    const SSize canvas = paper().canvasSize();
    applyZoom(level, pointToFloat({canvas.width / 2, canvas.height / 2}), false);
}

void TDrawWindow::setRotation(float degrees) {
    m_view->setRotation(degrees, true);
}

void TDrawWindow::centreOn(SPointF canvasPoint) {
    m_view->centreOn(canvasPoint);
}

SEdges TDrawWindow::visibleRect() const {
    return m_view->visibleRect();
}

bool TDrawWindow::isSmoothDisplay() const {
    return m_view->smoothViewPref();
}

void TDrawWindow::setSmoothDisplay(bool on) {
    if (on == isSmoothDisplay() && on == paper().view().smoothView()) return;
    m_view->setSmoothViewPref(on);
    m_frame.setStatusText(on ? "显示反锯齿 启用" : "显示反锯齿 关闭", eStatusPanel::Hint);
}

void TDrawWindow::suspendSmoothView() {
    m_view->suspendSmoothView();
}

void TDrawWindow::restoreSmoothView() {
    m_view->restoreSmoothView();
}

SPoint TDrawWindow::toLayerPoint(QPointF viewPoint) const {
    return pictarelle::toLayerPoint(paper(), {floorToInt(viewPoint.x()), floorToInt(viewPoint.y())});
}

void TDrawWindow::setOverlay(std::function<void(QPainter&)> paint) {
    m_view->surface().setPreviewOverlay(std::move(paint));
}

bool TDrawWindow::isButtonHeld() const {
    return m_input->isButtonHeld();
}

bool TDrawWindow::takeKey(QKeyEvent& event) {
    return m_input->eventFilter(&surface(), &event);
}

bool TDrawWindow::isBusy() const {
    return m_input->isBusy();
}

bool TDrawWindow::mayRefreshWhileDragging() const {
    return m_input->mayRefreshWhileDragging();
}

void TDrawWindow::cancelToolAction() {
    m_input->endAction();
}

} // namespace pictarelle
