// The base of the sixteen tool windows. The widget is the window's client area. It floats in a frame of its own, is
// a page of a dock site, or lies inside another tool window.
#pragma once

#include "engine/workspace/window_place.h"

#include <QList>
#include <QSize>
#include <QWidget>

#include <optional>

class QMenu;

namespace pictarelle {

class TToolFrame;

// The main window ends up owning it. A subclass sets its caption, menus and client size as it is built.
class TToolWindow : public QWidget {
    Q_OBJECT

public:
    enum class eHosting { Floating, Docked, Embedded };

    eToolWindow id() const { return m_id; }
    // Its own, which is hidden while it does not float. window() is whichever frame it is in.
    TToolFrame& floatingFrame() const { return *m_frame; }

    QString caption() const;
    QString tabText() const { return m_tabText.isEmpty() ? caption() : m_tabText; }
    const QList<QMenu*>& menus() const { return m_menus; }

    // Whether the user wants it shown. Its dock site, or the Tab key, may hide it all the same.
    bool isShown() const { return m_shown; }
    void setShown(bool shown);

    eHosting hosting() const { return m_hosting; }
    bool isDocked() const { return m_hosting == eHosting::Docked; }
    // Leaves its own frame for the host, which places it.
    void moveInto(QWidget& host, eHosting hosting);
    void floatAgain();

    // Takes the default place, then whatever the settings hold. It does not show the frame.
    virtual void restoreWindowState();
    // Stores whether it is shown and, while it floats, its place.
    virtual void storeWindowState();
    virtual void placeDefault() = 0;
    // Asked before the program ends; false keeps it running.
    virtual bool querySave() { return true; }
    // A key pressed while its dock site has the keyboard. Answers whether it was used.
    virtual bool handleSiteKey(QKeyEvent& event);
    // A key that neither the main window nor the drawing window took, whichever of the program's own windows has the
    // keyboard. The tool windows are asked in the order of their numbers, also while hidden, until one answers true.
    virtual bool handleKey(const QKeyEvent& /*event*/, const QWidget& /*receiver*/) { return false; }
    // The same for a key pressed with Alt.
    virtual bool handleAltKey(const QKeyEvent& /*event*/) { return false; }
    // For the set windows that can lie inside their editor's window.
    virtual void setChildMode(bool /*inside*/) {}

signals:
    void captionChanged();
    void captionDoubleClicked();
    void shownChanged();
    void hostingChanged();
    // The window asks for that client size, and a dock site grows to give it.
    void clientSizeWanted(QSize size);

protected:
    TToolWindow(eToolWindow id, QWidget& mainWindow, SWindowPlace& place);

    // The tab text is the caption unless it is given.
    void setCaption(const QString& caption, const QString& tabText = {});
    QMenu& addMenu(const QString& title);

    // A window that the user cannot size is never smaller than its client size. One that can be sized is limited by
    // setMinimumSize, and its size is stored with its place.
    void setSizeable(bool sizeable);
    void setClientSize(QSize size);
    // The client size to take when the user drags the floating frame to this one.
    virtual QSize snapClientSize(QSize size) const { return size; }

    // On the screen: the main window's area for pictures, from which default places are measured.
    QRect mainClientRect() const;
    // At which the floating frame fills the available area of the screen that it is on.
    QSize largestClientSize() const;
    // The floating frame's outer size, and its top-left corner on the screen.
    QSize frameSize() const;
    void moveFrame(QPoint corner);

private:
    eToolWindow m_id;
    SWindowPlace& m_place;
    TToolFrame* m_frame;
    QList<QMenu*> m_menus;
    QString m_tabText;
    eHosting m_hosting = eHosting::Floating;
    bool m_shown = true;
    // A stored size that was too large for the screen, and what it was cut to.
    struct SCutSize {
        QSize stored, cut;
    };
    std::optional<SCutSize> m_cutSize;
};

// On the screen: the main window's area for pictures.
QRect clientRectOf(const QWidget& mainWindow);

} // namespace pictarelle
