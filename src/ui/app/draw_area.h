// The middle of the main window, which holds a drawing window for each open picture.
#pragma once

#include "engine/workspace/changes.h"
#include "ui/app/actions/menu_list.h"

#include <QMdiArea>

namespace pictarelle {

class IFrame;
class TDrawWindow;

// It follows the workspace's documents, and tells the workspace which one the user has activated.
class TDrawArea : public QMdiArea {
public:
    explicit TDrawArea(IFrame& frame);

    // In the order of their opening.
    const std::vector<TDrawWindow*>& windows() const { return m_windows; }
    TDrawWindow* windowOf(const CDocument* document) const;
    std::vector<SMenuEntry> windowMenuEntries();

    // Asks about each picture's changes, the newest first, and closes nothing.
    bool mayCloseAll();
    // For the end of the program. It asks nothing.
    void deleteWindows();

    void cascade();
    // Side by side for Qt::Horizontal.
    void tile(Qt::Orientation direction);
    void arrangeIcons();
    void minimizeAll();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void follow(const SChange& change);
    void createDrawingWindow(CDocument& document);
    void takeActivation(QMdiSubWindow* subWindow);
    bool mayRaise(const TDrawWindow& window) const;
    void raiseWindow(TDrawWindow& window);
    // Restores a maximised window and lines up the minimised ones. Gives the room that is left above those.
    QSize prepareToArrange();

    IFrame& m_frame;
    std::vector<TDrawWindow*> m_windows;
    CSubscription m_subscription;
};

} // namespace pictarelle
