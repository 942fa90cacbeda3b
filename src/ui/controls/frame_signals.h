// What the main window tells the other windows, beyond the workspace's changes.
#pragma once

#include <QObject>
#include <QPoint>

namespace pictarelle {

enum class eStatusPanel { Zoom, Angle, Size, Hint };

class CFrameSignals : public QObject {
    Q_OBJECT

signals:
    // Once: every tool window exists and is in its place, and the files of the command line are about to be opened.
    void started();
    // Every 30 ms.
    void ticked();
    // The 文件 menu is about to open: what it shows that is slow to learn may be asked again.
    void fileMenuOpening();
    // A key went down or up, or the program lost the keyboard.
    void keysHeldChanged();
    // With the left button, while a picture is open. The point, on the screen, is where a picker for the panel opens.
    void statusPanelClicked(eStatusPanel panel, QPoint point);

    // Twice a second at most, while the active picture plays back or once it has been left alone that long: the time
    // to redraw what is too slow to follow every change.
    void refreshDue();

    // The text tool was clicked in the active drawing window, on this pixel of the current layer's image.
    void textToolClicked(QPoint origin);
    // The stylus has been turned over and the pen is to be the eraser, or the pen from before is to come back.
    void eraserChanged(bool erasing);
};

} // namespace pictarelle
