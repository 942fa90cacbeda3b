#include "ui/app/draw_area.h"

#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/document_list.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "ui/canvas/draw_window.h"
#include "ui/controls/frame.h"
#include "ui/controls/look/theme.h"
#include "ui/platform/qt_bridge.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace pictarelle {

TDrawArea::TDrawArea(IFrame& frame) : m_frame(frame) {
    using enum eChange;
    setBackground(theme::kShadow);
    m_subscription = frame.workspace().changes().subscribe({DocumentOpened, DocumentClosed, ActiveDocument, Raise},
                                                           [this](const SChange& change) { follow(change); });
    connect(this, &QMdiArea::subWindowActivated, this, &TDrawArea::takeActivation);
}

TDrawWindow* TDrawArea::windowOf(const CDocument* document) const {
    for (TDrawWindow* window : m_windows)
        if (&window->document() == document) return window;
    return nullptr;
}

void TDrawArea::follow(const SChange& change) {
    if (change.what == eChange::DocumentOpened) return createDrawingWindow(*change.document);
    TDrawWindow* window = windowOf(change.document);
    if (!window) return;
    if (change.what == eChange::DocumentClosed) {
        std::erase(m_windows, window);
        window->close();
        // A window that closes itself is deleted once its close has returned. One whose picture has been closed for
        // it, for its file to be read again, goes at once, and the picture with it, before the new one is read.
        if (!window->isInCloseEvent()) delete window;
    } else if (change.what == eChange::Raise) {
        raiseWindow(*window);
    } else if (currentSubWindow() != window) {
        setActiveSubWindow(window);
    }
}

void TDrawArea::createDrawingWindow(CDocument& document) {
    auto* window = new TDrawWindow(m_frame, document);
    m_windows.push_back(window);
    addSubWindow(window);
    if (m_windows.size() == 1 && m_frame.workspace().profile().childWinMax)
        window->showMaximized();
    else
        window->show();
    window->refreshAll();
}

// The area reports no window while a tool window has the keyboard, but the picture stays the active one.
void TDrawArea::takeActivation(QMdiSubWindow* subWindow) {
    const auto found = std::ranges::find(m_windows, subWindow);
    if (found == m_windows.end()) return;
    if (!m_frame.isSemiModalActive()) return m_frame.workspace().documents().setActive(&(*found)->document());
    // A click moves the keyboard even though the run swallows it.
    if (*found != m_frame.activeChild())
        QTimer::singleShot(0, this, [this] { setActiveSubWindow(m_frame.activeChild()); });
}

// A picture that does not accept commands holds its window's state. Another window is not brought up over it while it
// is maximised, for the area would restore it, and it is not itself restored from an icon.
bool TDrawArea::mayRaise(const TDrawWindow& window) const {
    const TDrawWindow* active = m_frame.activeChild();
    if (active && active != &window && !active->mayGiveWay()) return false;
    return window.document().acceptsCommands() || !window.isMinimized();
}

void TDrawArea::raiseWindow(TDrawWindow& window) {
    if (!mayRaise(window)) return;
    m_frame.workspace().documents().setActive(&window.document());
    if (window.isMinimized()) window.showNormal();
    window.setFocus();
}

std::vector<SMenuEntry> TDrawArea::windowMenuEntries() {
    std::vector<SMenuEntry> entries;
    for (TDrawWindow* window : m_windows) {
        const auto choose = [this, chosen = QPointer(window)] {
            if (chosen) raiseWindow(*chosen);
        };
        entries.push_back({toQString(window->document().caption()), choose, window == m_frame.activeChild()});
    }
    return entries;
}

bool TDrawArea::mayCloseAll() {
    // Such a picture would refuse in its turn, after the others had been raised over it and asked.
    const auto accepts = [](const TDrawWindow* window) { return window->document().acceptsCommands(); };
    if (!std::ranges::all_of(m_windows, accepts)) return false;
    const std::vector<QPointer<TDrawWindow>> asked(m_windows.rbegin(), m_windows.rend());
    for (const QPointer<TDrawWindow>& window : asked) {
        if (!window) continue;
        if (window->document().isModified()) raiseWindow(*window);
        if (!window->mayClose()) return false;
    }
    return true;
}

void TDrawArea::deleteWindows() {
    m_subscription = {};
    m_windows.clear();
    // Those that have been closed may still be waiting for their deletion.
    qDeleteAll(findChildren<QMdiSubWindow*>());
}

QSize TDrawArea::prepareToArrange() {
    for (TDrawWindow* window : m_windows)
        if (window->isMaximized()) window->showNormal();
    arrangeIcons();

    QSize room = viewport()->size();
    for (const TDrawWindow* window : m_windows)
        if (window->isMinimized()) room.setHeight(std::min(room.height(), window->y()));
    return room;
}

// The area's own cascade would shrink every window to its smallest size.
void TDrawArea::cascade() {
    constexpr double kShareOfRoom = 2. / 3;
    const QSize size = prepareToArrange() * kShareOfRoom;
    int count = 0;
    for (QMdiSubWindow* window : subWindowList(StackingOrder))
        if (!window->isMinimized())
            window->setGeometry({count++ % TDrawWindow::kCascadePlaces * TDrawWindow::kCascadeStep, size});
}

void TDrawArea::tile(Qt::Orientation direction) {
    const QSize room = prepareToArrange();
    std::vector<TDrawWindow*> tiled = m_windows;
    std::erase_if(tiled, std::mem_fn(&QWidget::isMinimized));

    const bool sideBySide = direction == Qt::Horizontal;
    const int count = static_cast<int>(tiled.size()), length = sideBySide ? room.width() : room.height();
    for (int i = 0; i < count; ++i) {
        const int start = length * i / count, extent = length * (i + 1) / count - start;
        tiled[i]->setGeometry(sideBySide ? QRect(start, 0, extent, room.height())
                                         : QRect(0, start, room.width(), extent));
    }
}

// In rows from the bottom left corner.
void TDrawArea::arrangeIcons() {
    QPoint corner(0, viewport()->height());
    for (TDrawWindow* window : m_windows) {
        if (!window->isMinimized()) continue;
        if (corner.x() > 0 && corner.x() + window->width() > viewport()->width())
            corner = {0, corner.y() - window->height()};
        window->move(corner.x(), corner.y() - window->height());
        corner.rx() += window->width();
    }
}

// Minimising a window activates another, which the area would maximise in the place of a maximised one.
void TDrawArea::minimizeAll() {
    setOption(DontMaximizeSubWindowOnActivation);
    for (TDrawWindow* window : m_windows) window->showMinimized();
    setOption(DontMaximizeSubWindowOnActivation, false);
    arrangeIcons();
}

void TDrawArea::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !viewport()->childAt(event->pos())) m_frame.runAction("actFileOpen");
}

} // namespace pictarelle
