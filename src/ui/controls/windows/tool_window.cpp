/*
 * Carries a tool window between its own floating frame, a dock site and another tool window.
 * m_hosting decides what setShown() shows or hides, while m_shown keeps the user's wish through
 * each change of host. The frame holds the caption, position and size, also while it is hidden.
 * restoreWindowState() fills the frame from the stored place and storeWindowState() writes it
 * back, with m_cutSize linking the two.
 */
#include "ui/controls/windows/tool_window.h"

#include "ui/controls/windows/tool_frame.h"
#include "ui/platform/screen.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>

namespace pictarelle {

// With a central widget, the bars around it are left out; otherwise the whole widget counts.
QRect clientRectOf(const QWidget& mainWindow) {
    const auto* withBars = qobject_cast<const QMainWindow*>(&mainWindow);
    const QWidget& area = withBars && withBars->centralWidget() ? *withBars->centralWidget() : mainWindow;
    return {area.mapToGlobal(QPoint()), area.size()};
}

TToolWindow::TToolWindow(eToolWindow id, QWidget& mainWindow, SWindowPlace& place)
    : m_id(id), m_place(place), m_frame(new TToolFrame(mainWindow)) {
    m_frame->setClient(this);
    // The virtual function is called only when a drag asks for a size, not during construction, so
    // a subclass's override takes effect.
    m_frame->setSizeSnap([this](QSize size) { return snapClientSize(size); });
    connect(m_frame, &TToolFrame::captionDoubleClicked, this, &TToolWindow::captionDoubleClicked);
    connect(m_frame, &TToolFrame::closeRequested, this, [this] { setShown(false); });
}

QString TToolWindow::caption() const {
    return m_frame->windowTitle();
}

void TToolWindow::setCaption(const QString& caption, const QString& tabText) {
    if (caption == this->caption() && tabText == m_tabText) return;
    m_frame->setWindowTitle(caption);
    m_tabText = tabText;
    emit captionChanged();
}

// The first menu takes 20 pixels from the client, because setMenus() keeps the frame's size.
// Restoring the client size grows the frame instead: a client of 200 x 100 keeps that size while
// the frame goes from 206 x 122 to 206 x 142.
QMenu& TToolWindow::addMenu(const QString& title) {
    const QSize client = m_frame->clientRect().size();
    m_menus.append(new QMenu(title, this));
    m_frame->setMenus(m_menus);
    m_frame->setClientSize(client);
    return *m_menus.last();
}

void TToolWindow::setShown(bool shown) {
    m_shown = shown;
    if (m_hosting == eHosting::Embedded)
        setVisible(shown);
    else if (m_hosting == eHosting::Floating && shown)
        m_frame->showOnTop();
    else
        m_frame->hide();
    emit shownChanged();
}

void TToolWindow::moveInto(QWidget& host, eHosting hosting) {
    m_frame->hide();
    // The frame must forget the client before the new parent takes it, or its next arrange() would
    // still set the widget's geometry.
    m_frame->setClient(nullptr);
    m_hosting = hosting;
    setParent(&host);
    // setParent() has hidden the widget. An embedded one is shown again here if wanted; a docked
    // one is left to its host.
    setVisible(hosting == eHosting::Embedded && m_shown);
    emit hostingChanged();
}

void TToolWindow::floatAgain() {
    m_hosting = eHosting::Floating;
    m_frame->setClient(this);
    m_frame->growToFit();
    clampWindowToScreen(*m_frame);
    emit hostingChanged();
    // While the main window is hidden the frame stays hidden too, and m_shown keeps the wish.
    if (m_frame->parentWidget()->isVisible()) setShown(m_shown);
}

void TToolWindow::setSizeable(bool sizeable) {
    m_frame->setSizeable(sizeable);
}

void TToolWindow::setClientSize(QSize size) {
    // Set first, because growToFit() would otherwise hold the window at an older, larger minimum.
    if (!m_frame->isSizeable()) setMinimumSize(size);
    m_frame->setClientSize(size);
    // A hidden frame hears of its new size only when it is shown.
    m_frame->growToFit();
    emit clientSizeWanted(size);
}

QRect TToolWindow::mainClientRect() const {
    return clientRectOf(*m_frame->parentWidget());
}

QSize TToolWindow::largestClientSize() const {
    // Frame size less client size is the room for border, caption and menus. An area of 1920 x
    // 1040 with a menu row leaves 1914 x 998.
    return availableAreaAt(m_frame->pos()).size() - (m_frame->size() - m_frame->clientRect().size());
}

QSize TToolWindow::frameSize() const {
    return m_frame->size();
}

void TToolWindow::moveFrame(QPoint corner) {
    m_frame->move(corner);
    clampWindowToScreen(*m_frame);
}

// A stored size is cut to the screen on which the window opens, and stays in the settings until the user sizes it.
void TToolWindow::restoreWindowState() {
    // A negative value counts as not stored. placeDefault() must run before the frame is read for
    // the fallbacks.
    const auto stored = [](int value, int otherwise) { return value >= 0 ? value : otherwise; };
    placeDefault();
    const QRect desktop = screen()->virtualGeometry();
    const QPoint corner(std::min(stored(m_place.x, m_frame->x()), desktop.right()),
                        std::min(stored(m_place.y, m_frame->y()), desktop.bottom()));
    if (m_frame->isSizeable()) {
        const QSize size(stored(m_place.width, m_frame->width()), stored(m_place.height, m_frame->height()));
        m_frame->resize(size.boundedTo(availableAreaAt(corner).size()));
        m_frame->growToFit();
        // Remembers both sizes: 1600 x 1200 on an area of 1280 x 1000 is shown as 1280 x 1000, and
        // storeWindowState() writes 1600 x 1200 as long as the frame still has the cut size.
        if (m_frame->size() != size) m_cutSize = {size, m_frame->size()};
    }
    moveFrame(corner);
    m_shown = m_place.visible;
    if (m_hosting == eHosting::Embedded) setVisible(m_shown);
}

void TToolWindow::storeWindowState() {
    m_place.visible = m_shown;
    // A window that does not float keeps the place stored when it last did.
    if (m_hosting != eHosting::Floating) return;
    m_place.x = m_frame->x();
    m_place.y = m_frame->y();
    if (!m_frame->isSizeable()) return;
    const bool cut = m_cutSize && m_cutSize->cut == m_frame->size();
    const QSize size = cut ? m_cutSize->stored : m_frame->size();
    m_place.width = size.width();
    m_place.height = size.height();
}

bool TToolWindow::handleSiteKey(QKeyEvent& event) {
    // Accepted first, so that only a handler that ignores the key, as QWidget's own does, makes
    // the answer false.
    event.accept();
    keyPressEvent(&event);
    return event.isAccepted();
}

} // namespace pictarelle
